// The letter quiz as a child plays it: questions, right and wrong taps, the result screen.
#include "frame/LanguageSetting.h"
#include "platform/headless/Headless.h"
#include "learning/LetterTables.h"
#include "quiz/Scoreboard.h"
#include "quiz/TebakHijaiyah.h"
#include "tests/support/HandOff.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace qa;
using qa::test::Harness;

namespace {

// Looks through both language tables, so callers need not know which language is on. A text found
// in neither ends the test at FAIL, which throws; the return after it only satisfies the compiler.
std::string keyOf(const std::string& question)
{
    for (const auto* table : {&TebakHijaiyah::kListSoal, &TebakHijaiyah::kListSoalEnglish})
        for (const auto& row : *table)
            if (question == row[0]) return row[1];
    FAIL("no row asks " << question);
    return "";
}

// Takes the last text drawn under that name, or an empty string when none was drawn, so that
// back() is never called on an empty list.
std::string shownQuestion(const Harness& h)
{
    auto texts = h.texts("stringSoal");
    return texts.empty() ? "" : texts.back();
}

// Key "a" gives "b" and any other key gives "a", so the result always differs from the right key
// and is one of the quiz's cards.
std::string wrongKey(const std::string& key) { return key == "a" ? "b" : "a"; }

// Answers every question; before question n, taps `wrongBefore(n)` wrong answers.
template <class F> std::vector<std::string> playRun(Harness& h, F wrongBefore)
{
    std::vector<std::string> asked;
    for (int n = 1; n <= 20; ++n) {
        // Read before any tap, because the right answer must be looked up for the question that
        // the wrong taps leave standing.
        std::string q = shownQuestion(h);
        asked.push_back(q);
        // Called once per question, since the callback may keep a running total of its own.
        int wrongs = wrongBefore(n);
        for (int w = 0; w < wrongs; ++w) {
            h.tap(wrongKey(keyOf(q)));
            h.wait(1.2);  // the wrong clip and the half-second pause
        }
        h.tap(keyOf(q));
        h.wait(3.5);  // praise, half a second, the next question, half a second
    }
    return asked;
}

}  // namespace

TEST_CASE("a full letter quiz run asks every question once and ends on the stars")
{
    Harness h;
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    int wrong = 0;
    // Three wrong taps before questions 4, 8, 12, 16 and 20 make 15 in all. The lambda adds them
    // to `wrong` by reference, so the total is complete only after playRun returns.
    auto asked = playRun(h, [&](int n) { int w = n % 4 == 0 ? 3 : 0; wrong += w; return w; });
    CHECK(h.scene() == "Scoreboard");
    // Twenty questions were asked, so twenty different texts mean that none came twice.
    CHECK(std::set<std::string>(asked.begin(), asked.end()).size() == 20);
    CHECK(asked.front() != "Ta");
    // "Ta" is the table's first row: kept from opening the quiz, it must still turn up later.
    CHECK(std::find(asked.begin(), asked.end(), "Ta") != asked.end());
    qa::test::checkHandOff({Scoreboard::QUIZ, "kuis huruf", 20, wrong, 20});
    auto logs = h.logs();
    // The count compares whole lines, so "Soal ke: 10" is not taken for "Soal ke: 1".
    CHECK(std::count(logs.begin(), logs.end(), "Soal ke: 1") == 1);
    CHECK(std::count(logs.begin(), logs.end(), "Soal ke: 20") == 1);
    CHECK(std::count(logs.begin(), logs.end(), "Soal ke: 21") == 0);

    SUBCASE("fifteen wrong taps give two stars; reload plays the quiz again from the start")
    {
        h.wait(0.5);
        // An x of -200 is where a star not won stays; the third is still there while the second
        // has left it.
        CHECK(h.find("star_3")->worldPosition().x == -200);  // 15 wrong of 20: two stars
        CHECK(h.find("star_2")->worldPosition().x != -200);
        h.tap("buttonReload");
        h.waitFor("kuis huruf");
        h.frame();
        CHECK(h.texts("scoreBenar").back() == "0");
    }
}

TEST_CASE("wrong answers count every tap but leave the question standing")
{
    Harness h;
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    std::string q = shownQuestion(h);
    // Six taps in three pairs, of which three count. The wait after each pair has to outlast the
    // feedback, or the next pair's first tap would be ignored as well.
    for (int i = 0; i < 3; ++i) {
        h.tap(wrongKey(keyOf(q)));
        h.tap(wrongKey(keyOf(q)));  // during the feedback: ignored, not counted
        h.wait(1.2);
    }
    CHECK(h.texts("scoreSalah").back() == "3");
    CHECK(shownQuestion(h) == q);
    auto clips = h.clips();
    CHECK(std::count(clips.begin(), clips.end(), "audio/ui/wrong.ogg") == 3);
    h.tap(keyOf(q));
    h.wait(3.5);
    CHECK(h.texts("scoreBenar").back() == "1");
    CHECK(shownQuestion(h) != q);
}

TEST_CASE("only a release over an answer answers")
{
    Harness h;
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    std::string q = shownQuestion(h);
    Vec2 answer = h.centreOf(keyOf(q));
    // The two halves of a tap are tried apart: first pressed on the answer and released elsewhere,
    // then the other way round. Only the second may move the quiz on.
    h.press(answer);
    h.release({20, 400});
    // As long as a right answer needs to bring the next question, so a wrongly accepted one would
    // show by now.
    h.wait(3.5);
    CHECK(shownQuestion(h) == q);
    h.press({20, 400});
    h.release(answer);
    h.wait(3.5);
    CHECK(shownQuestion(h) != q);
    CHECK(h.texts("scoreBenar").back() == "1");
}

TEST_CASE("the question label: size by length, language by the app setting")
{
    SUBCASE("longer than three characters is drawn at 80, otherwise at 100")
    {
        Harness h;
        REQUIRE(h.open("kuis huruf"));
        h.frame();
        auto* quiz = h.get("quiz").script<TebakHijaiyah>();
        // "Kha" has exactly three characters and so tests the edge of the rule; "Syin", with four,
        // is the shortest length that gets the smaller size.
        for (auto [text, size] : {std::pair{"Syin", 80.f}, std::pair{"Kha", 100.f}}) {
            quiz->stringSoal = text;
            h.frame();
            auto& drawn = h.renderer.frameTexts;
            auto it = std::find_if(drawn.begin(), drawn.end(), [&](const TextDraw& d) { return d.text == text; });
            REQUIRE(it != drawn.end());
            CHECK(it->fontPixels == size);
            CHECK(it->box == Rect{370, 130, 200, 300});
        }
    }
    SUBCASE("in English the texts and the praise are English, the keys the same")
    {
        Harness h;
        LanguageSetting::language = "English";
        REQUIRE(h.open("kuis huruf"));
        h.frame();
        auto* quiz = h.get("quiz").script<TebakHijaiyah>();
        // Entry 1 is the row whose Indonesian text is "Syin"; only its text changes with the
        // language, and the key stays "b".
        CHECK(quiz->soal[1].isisoal == "Sheen");
        CHECK(quiz->soal[1].jawaban == "b");
        std::string q = shownQuestion(h);
        h.tap(keyOf(q));
        // Long enough for the praise to start, short enough that it is still the latest clip.
        h.wait(0.1);
        CHECK(h.clips().back().find("praise_en_") != std::string::npos);
    }
}

TEST_CASE("in English the quiz asks for each letter by the name its English letter page shows")
{
    const auto& pages = LetterPageTables::get();
    for (int row = 0; row < TebakHijaiyah::kRows; ++row) {
        const std::string letter = TebakHijaiyah::kLetterOfRow[std::size_t(row)];
        auto at = std::find(pages.hijaiyahList.begin(), pages.hijaiyahList.end(), letter);
        // Must stop the test here, as the position found is used below as an index into the list
        // of English names.
        REQUIRE(at != pages.hijaiyahList.end());
        CAPTURE(letter);
        CHECK(TebakHijaiyah::kListSoalEnglish[std::size_t(row)][0] ==
              pages.hijaiyahEnglish[std::size_t(at - pages.hijaiyahList.begin())]);
        CHECK(std::string(TebakHijaiyah::kListSoalEnglish[std::size_t(row)][1]) == TebakHijaiyah::kListSoal[std::size_t(row)][1]);
    }
    // The letter the Indonesian rows call Kha is Haa' in English, never the English page's Kha';
    // ta and tho are asked by two names.
    CHECK(TebakHijaiyah::kListSoal[2][0] == std::string("Kha"));
    CHECK(TebakHijaiyah::kListSoalEnglish[2][0] == std::string("Haa'"));
    CHECK(TebakHijaiyah::kListSoalEnglish[0][0] == std::string("Taa'"));
    CHECK(TebakHijaiyah::kListSoalEnglish[16][0] == std::string("Toa"));
}

TEST_CASE("in Indonesian the quiz asks its own twenty texts, ro as \"Ro\" (its letter page says \"Ro'\")")
{
    const char* want[][2] = {{"Ta", "c"},   {"Syin", "b"},  {"Kha", "d"},  {"Ro", "b"},   {"Jim", "a"},
                             {"Fa", "b"},   {"Nun", "c"},   {"Ya", "d"},   {"Sin", "d"},  {"Shod", "a"},
                             {"Mim", "c"},  {"Lam", "b"},   {"Qof", "c"},  {"Tsa", "b"},  {"Dzal", "b"},
                             {"Zai", "d"},  {"Tho", "c"},   {"'Ain", "d"}, {"Ghoin", "a"}, {"Wawu", "c"}};
    for (int row = 0; row < TebakHijaiyah::kRows; ++row) {
        CAPTURE(row);
        // One side is made a std::string so that == compares the characters; `want` holds plain
        // pointers, and two of those would compare by address.
        CHECK(std::string(TebakHijaiyah::kListSoal[std::size_t(row)][0]) == want[row][0]);
        CHECK(std::string(TebakHijaiyah::kListSoal[std::size_t(row)][1]) == want[row][1]);
    }
    // As the child sees it: page 4 shows "Ro" (two characters, the large size).
    Harness h;
    LanguageSetting::language = "Indonesia";
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    auto* quiz = h.get("quiz").script<TebakHijaiyah>();
    CHECK(quiz->soal[3].isisoal == "Ro");
}

TEST_CASE("a wrong card gets a clear cross until the next try, a right answer is counted as its star lands")
{
    Harness h;
    h.engine->seed(5);
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    const std::string key = keyOf(shownQuestion(h));
    Object& cross = h.get("feedback_cross");
    // At rest the cross is parked at x -200; the checks below follow it to the tapped card and
    // back.
    CHECK(cross.worldPosition().x == -200);

    h.tap(wrongKey(key));
    h.frames(12);
    const Vec3 card = h.get("card_" + wrongKey(key)).worldPosition();
    CHECK(std::hypot(cross.worldPosition().x - card.x, cross.worldPosition().y - card.y) < 0.2f);
    CHECK(cross.localScale.x > 0.5f);
    auto* quiz = h.get("quiz").script<TebakHijaiyah>();
    while (quiz->boolPauseButton && h.now() < 10) h.frame();
    // The loop above ends as soon as the pause flag clears; one more frame lets the cross be put
    // away.
    h.frame();
    CHECK(cross.worldPosition().x == -200);

    // The right answer: the count shows 1 when the star reaches it, long before the praise ends.
    h.tap(key);
    double landed = -1;
    const double tapped = h.now();
    // Runs until the quiz's own count rises, noting on the way the first frame whose label reads
    // "1". Ten seconds is the limit should the count never come.
    while (quiz->scoreBenar == 0 && h.now() < tapped + 10) {
        h.frame();
        if (landed < 0 && !h.texts("scoreBenar").empty() && h.texts("scoreBenar").back() == "1") landed = h.now();
    }
    REQUIRE(landed > 0);
    CHECK(landed - tapped < 0.8);
    // The loop has just ended on the count, so this difference is the time from the label's change
    // to the count's.
    CHECK(h.now() - landed > 0.5);  // the Part's count itself still comes after the praise and half a second
}

TEST_CASE("the first question is never the first entry")
{
    // With an even pick among twenty entries, "Ta" would open about seven of these 150 runs. Each
    // seed needs a new harness, seeded before the scene opens.
    for (unsigned seed = 0; seed < 150; ++seed) {
        Harness h;
        h.engine->seed(seed);
        REQUIRE(h.open("kuis huruf"));
        h.frame();
        CHECK(shownQuestion(h) != "Ta");
    }
}

TEST_CASE("leaving the quiz by the back button discards the run")
{
    Harness h;
    REQUIRE(h.open("kuis huruf"));
    h.frame();
    std::string q = shownQuestion(h);
    // One right answer first, so that there is a score to discard; without it the zero below would
    // prove nothing.
    h.tap(keyOf(q));
    h.wait(3.5);
    h.tap("button_corner_back");
    h.waitFor("menu kuis");
    CHECK(Scoreboard::previousScene == "");
    CHECK(Scoreboard::scoreBenar == 0);
}

TEST_CASE("a quiz scene with fewer entries than questions ends after its last fresh entry")
{
    Harness h(qa::test::fixtureAssets());
    // A bare result scene with no scripts, so the totals the quiz hands over can be read
    // afterwards as it left them.
    h.assets.addScene("Scoreboard", R"({"objects": [{"name": "x"}]})");
    // Three entries, page 2 missing, no praise clips: three questions, then the result.
    h.assets.addScene("short quiz", R"({"objects": [
      {"name": "p1", "position": [0, 0]}, {"name": "p3", "position": [0, 0]},
      {"name": "a", "position": [-4, 0], "collider": {"box": [2, 2]}},
      {"name": "b", "position": [-1, 0], "collider": {"box": [2, 2]}},
      {"name": "c", "position": [2, 0], "collider": {"box": [2, 2]}},
      {"name": "d", "position": [5, 0], "collider": {"box": [2, 2]}},
      {"name": "quiz", "audio": "audio/click.ogg", "scripts": [{"class": "TebakHijaiyah",
        "soalHijaiyahNamePrefix": "p", "soal": [{}, {}, {}], "audioClipDefault": "audio/click.ogg",
        "audioJawabanSalah": "audio/click.ogg"}]}]})");
    REQUIRE(h.open("short quiz"));
    h.frame();
    for (int i = 0; i < 3; ++i) {
        // The scene's entries are empty, yet keyOf finds each question, so the texts come from the
        // quiz's own tables.
        h.tap(keyOf(shownQuestion(h)));
        h.wait(1.5);
    }
    h.frame();
    CHECK(h.scene() == "Scoreboard");
    // The total follows the three entries, not the usual twenty, and the entry whose page is
    // missing still counts.
    CHECK(Scoreboard::totalSoal == 3);
    CHECK(Scoreboard::scoreBenar == 3);
    auto logs = h.logs();
    CHECK(std::find(logs.begin(), logs.end(), "quiz page p2 is missing") != logs.end());
}
