// The harakat, tajwid and surah quizzes as a child plays them, through their shipped screens.
#include "frame/LanguageSetting.h"
#include "quiz/Scoreboard.h"
#include "quiz/TebakHarokat.h"
#include "quiz/TebakSurat.h"
#include "quiz/TebakTajwid.h"
#include "tests/support/HandOff.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace qa;
using qa::test::Harness;

namespace {

// Finds the first text of the current frame that matches exactly, or gives nullptr. The pointer
// leads into the renderer's own list, so use it before drawing another frame and look the text up
// again afterwards.
const TextDraw* drawn(const Harness& h, const std::string& text)
{
    auto& texts = h.renderer.frameTexts;
    auto it = std::find_if(texts.begin(), texts.end(), [&](const TextDraw& d) { return d.text == text; });
    return it == texts.end() ? nullptr : &*it;
}

// Objects out of view are parked at x = -200, so any other x counts as in view. The name must
// exist in the scene, as the found object is used at once.
bool inView(Harness& h, const std::string& name) { return h.find(name)->worldPosition().x != -200; }

// The one question page in view, by its 1-based number.
int pageInView(Harness& h, int pages)
{
    // 0 means no page found yet, and is also the result when none is in view; real pages start at
    // 1.
    int shown = 0;
    for (int n = 1; n <= pages; ++n)
        if (inView(h, "soal" + std::to_string(n))) {
            // Fails when a second page turns up. The scan goes through all the pages rather than
            // stopping at the first hit, or two pages in view at once would go unnoticed.
            CHECK(shown == 0);
            shown = n;
        }
    return shown;
}

// "a" gives "b" and any other key gives "a", so the result is a real card and a wrong one.
std::string otherThan(const std::string& key) { return key == "a" ? "b" : "a"; }

}  // namespace

TEST_CASE("the harakat quiz asks down its table, the girl on questions 11 to 15")
{
    for (const char* language : {"Indonesia", "English"}) {
        CAPTURE(language);
        Harness h;
        LanguageSetting::language = language;
        h.openIn("kuis harakat", language);
        // Made a std::string so that the characters are compared and not two pointers. The
        // reference binds to the chosen table without copying it.
        const auto& table = std::string(language) == "Indonesia" ? TebakHarokat::kListSoal : TebakHarokat::kListSoalEnglish;
        auto startLogs = h.logs();
        CHECK(std::find(startLogs.begin(), startLogs.end(), language) != startLogs.end());
        int wrong = 0;
        for (int n = 1; n <= 20; ++n) {
            CAPTURE(n);
            // Question n is row n - 1, with no shuffling: question 1 reads row 0 and question 20
            // reads row 19. The page in view must carry the same n.
            const auto& [text, key] = table[std::size_t(n - 1)];
            REQUIRE(h.texts("stringSoal").back() == text);
            CHECK(pageInView(h, 20) == n);
            // Both ends count, so the girl has five questions, and exactly one of the two bubbles
            // is in view on each.
            bool girl = n >= 11 && n <= 15;
            CHECK(inView(h, "bubble_cewek") == girl);
            CHECK(inView(h, "bubble_cowok") == !girl);
            const TextDraw* label = drawn(h, text);
            REQUIRE(label);
            // The middle of the label's box is compared, x plus half the width, so the check holds
            // whatever width the box has.
            CHECK(label->box.x + label->box.w / 2 == (girl ? 800 : 470));  // centred on the bubble
            CHECK(label->fontPixels == (std::string(text).size() > 4 ? 60.f : 100.f));
            // 14 lies inside the girl's stretch, so this also shows that a wrong tap does not
            // bring the boy's bubble back. It is the one wrong answer of the run, which the
            // hand-off below must report.
            if (n == 14) {  // a wrong tap leaves the girl asking the same question
                h.tap(otherThan(key));
                h.wait(1.2);
                ++wrong;
                CHECK(h.texts("stringSoal").back() == text);
                CHECK(inView(h, "bubble_cewek"));
            }
            h.tap(key);
            h.wait(3.5);
        }
        h.frame();
        CHECK(h.scene() == "Scoreboard");
        qa::test::checkHandOff({Scoreboard::QUIZ, "kuis harakat", 20, wrong, 20});
        auto logs = h.logs();
        CHECK(std::count(logs.begin(), logs.end(), "Soal ke: 20") == 1);
        CHECK(std::count(logs.begin(), logs.end(), "Soal ke: 21") == 0);
    }
}

TEST_CASE("harakat question sizes: four characters at 100, longer at 60")
{
    Harness h;
    h.openIn("kuis harakat");
    auto* quiz = h.get("quiz").script<TebakHarokat>();
    // Ta and Tsan, with two and four characters, keep 100. The others have six to nine and drop to
    // 60.
    for (auto [text, size] : {std::pair{"Tsan", 100.f}, std::pair{"Yukabbiru", 60.f}, std::pair{"Awalam", 60.f},
                              std::pair{"Yakuunu", 60.f}, std::pair{"Bashiiri", 60.f}, std::pair{"Ta", 100.f}}) {
        CAPTURE(text);
        quiz->stringSoal = text;
        h.frame();
        const TextDraw* label = drawn(h, text);
        REQUIRE(label);
        CHECK(label->fontPixels == size);
    }
}

TEST_CASE("the surah quiz puts the right name at the right letter and the wrong ones in column order")
{
    using Labels = std::array<std::string, 4>;
    // The key is the question's index from 0 and the letter of the right answer; the labels are
    // those at a, b, c and d. For {1, "c"} the right name, An-Nas, stands third, and Al-Fatihah,
    // Al-Maidah and At-Taubah fill a, b and d in that order. With "a" it stands first and the same
    // three follow.
    const std::map<std::pair<int, std::string>, Labels> cases = {
        {{1, "c"}, {"QS Al-Fatihah ayat 4", "QS Al-Maidah ayat 4", "QS An-Nas ayat 4", "QS At-Taubah ayat 4"}},
        {{1, "a"}, {"QS An-Nas ayat 4", "QS Al-Fatihah ayat 4", "QS Al-Maidah ayat 4", "QS At-Taubah ayat 4"}},
        {{1, "d"}, {"QS Al-Fatihah ayat 4", "QS Al-Maidah ayat 4", "QS At-Taubah ayat 4", "QS An-Nas ayat 4"}},
        {{2, "b"}, {"QS Al-Fatihah ayat 3", "QS Al-Quraisy ayat 3", "QS An-Nas ayat 3", "QS At-Taubah ayat 3"}},
        {{2, "a"}, {"QS Al-Quraisy ayat 3", "QS Al-Fatihah ayat 3", "QS An-Nas ayat 3", "QS At-Taubah ayat 3"}},
    };
    std::set<std::pair<int, std::string>> seen;
    // Each seed gives one opening question and one right letter. New seeds are tried until all
    // five cases have come up, or 120 have been used.
    for (unsigned seed = 0; seed < 120 && seen.size() < cases.size(); ++seed) {
        Harness h;
        h.engine->seed(seed);
        h.openIn("kuis surat");
        auto* quiz = h.get("quiz").script<TebakSurat>();
        int k = quiz->nomorCurrentSoal;
        // Entry 0 may not open the quiz, which is why the cases above start at 1.
        CHECK(k != 0);
        // Pictures are numbered from 1 and the questions from 0, so question 1 shows ayat_2.png,
        // while the log line below keeps the number from 0.
        CHECK(h.get("pic_soal").sprite->sprite == "sprites/kuis_surat/ayat_" + std::to_string(k + 1) + ".png");
        CHECK(h.logs().back() == "Soal ke: " + std::to_string(k));
        auto it = cases.find({k, quiz->jawabanBenar});
        // Some pairs are not listed, such as question 1 with the answer at "b"; they are passed
        // over.
        if (it == cases.end()) continue;
        seen.insert(it->first);
        for (int j = 0; j < 4; ++j) {
            const TextDraw* label = drawn(h, it->second[std::size_t(j)]);
            REQUIRE(label);
            // centred on the middle of its (x, y, 200, 300) place
            CHECK(label->fontPixels == TebakSurat::kOptionFontSize);
            CHECK(label->box.x + label->box.w / 2 == TebakSurat::kPilihanGandaPosition[std::size_t(j)][0] + 100);
            CHECK(label->box.y + label->box.h / 2 == TebakSurat::kPilihanGandaPosition[std::size_t(j)][1] + 150);
        }
    }
    // Without this the test could pass with some cases not reached, as the label checks run only
    // for a pair that came up.
    CHECK(seen.size() == cases.size());
}

TEST_CASE("in English the surah quiz names the verse in English, in one form on all four options")
{
    Harness h;
    LanguageSetting::language = "English";  // as the screens before the quiz left it
    h.openIn("kuis surat", "English");
    auto* quiz = h.get("quiz").script<TebakSurat>();
    // Two outcomes are enough because the first question is 1 or 2, not 0: question 1 is about
    // verse 4 and question 2 about verse 3.
    const std::string verse = quiz->nomorCurrentSoal == 1 ? " verse 4" : " verse 3";
    for (int j = 0; j < 4; ++j) {
        // The script is asked for the text it means to show at place j, and that same text must
        // then be found on the screen.
        std::string text = quiz->optionText(quiz->nomorCurrentSoal, j, quiz->jawabanBenar);
        CAPTURE(text);
        CHECK(drawn(h, text));
        CHECK(text.starts_with("QS "));
        CHECK(text.ends_with(verse));
        CHECK(text.find("ayat") == std::string::npos);
    }
}

TEST_CASE("a surah quiz run: three silent questions, a wrong try, then the stars")
{
    Harness h;
    LanguageSetting::language = "English";
    h.openIn("kuis surat", "English");
    auto* quiz = h.get("quiz").script<TebakSurat>();
    std::set<int> asked;
    for (int n = 1; n <= 3; ++n) {
        // Noted before the right answer is tapped, since that moves the quiz on to another
        // question.
        asked.insert(quiz->nomorCurrentSoal);
        std::string picture = h.get("pic_soal").sprite->sprite;
        auto labels = h.texts("pilihan_a");
        if (n == 2) {
            h.tap(otherThan(quiz->jawabanBenar));
            h.wait(1.2);
            CHECK(h.get("pic_soal").sprite->sprite == picture);
            // The whole lists are compared, not just their last entries, so a label that changed
            // and changed back would show up too if it was recorded.
            CHECK(h.texts("pilihan_a") == labels);
        }
        h.tap(quiz->jawabanBenar);
        h.wait(3.5);
    }
    h.frame();
    // Entry 0 does get asked, though it may not come first.
    CHECK(asked == std::set<int>{0, 1, 2});
    CHECK(h.scene() == "Scoreboard");
    CHECK(Scoreboard::scoreBenar == 3);
    CHECK(Scoreboard::totalSoal == 3);
    CHECK(Scoreboard::scoreSalah == 1);
    auto clips = h.clips();
    CHECK(std::none_of(clips.begin(), clips.end(), [](const std::string& c) { return c.find("praise_id") != std::string::npos; }));
    // One English praise for each of the three right answers, and none for the wrong try.
    CHECK(std::count_if(clips.begin(), clips.end(), [](const std::string& c) { return c.find("praise_en") != std::string::npos; }) == 3);
}

TEST_CASE("the tajwid quiz asks each of its 18 pages once and draws only the two counts")
{
    Harness h;
    h.openIn("kuis tajwid");
    std::vector<int> asked;
    for (int n = 1; n <= 18; ++n) {
        int page = pageInView(h, 18);
        // The page number less 1 indexes the answer table below, so a 0 for no page must stop the
        // test here.
        REQUIRE(page >= 1);
        asked.push_back(page);
        // Finding no character other than a digit means that the text is a bare number, so any
        // word drawn on the screen would fail.
        for (const TextDraw& d : h.renderer.frameTexts) CHECK(d.text.find_first_not_of("0123456789") == std::string::npos);
        // The pages come in shuffled order, so the key is looked up by the page in view and not by
        // n.
        h.tap(TebakTajwid::kListSoal[std::size_t(page - 1)]);
        h.wait(3.5);
    }
    h.frame();
    CHECK(asked.front() != 1);
    CHECK(std::set<int>(asked.begin(), asked.end()).size() == 18);
    CHECK(h.scene() == "Scoreboard");
    CHECK(Scoreboard::scoreBenar == 18);
    CHECK(Scoreboard::totalSoal == 18);
    CHECK(h.texts("stringSoal").empty());
}

TEST_CASE("the surah quiz's options read at a child's size, each on one line inside its card, at every shape")
{
    for (Size size : {Size{1280, 800}, Size{1024, 768}, Size{2400, 1080}})
        for (const char* language : {"Indonesia", "English"}) {
            CAPTURE(size.w);
            CAPTURE(std::string(language));
            Harness h(qa::test::shippedAssets(), size);
            // The checks below read pixels, so the frames have to be really drawn and not just
            // recorded as text entries.
            h.drawForReal();
            LanguageSetting::language = language;
            h.openIn("kuis surat", language);
            h.frames(2);
            const float ppu = h.engine->camera().pixelsPerUnit();
            // Worked back, the size must be at least 16 x 1150 / 500 = 36.8. It does not depend on
            // the window, so one shape is enough to check it.
            if (size.w == 1280) CHECK(TebakSurat::kOptionFontSize * 500.0f / 1150.0f >= 16);

            const Picture shot = h.picture();
            const int w = shot.size.w, ht = shot.size.h;
            for (const char* answer : {"a", "b", "c", "d"}) {
                CAPTURE(answer);
                // The card's face (its sprite less the soft edge) on the screen, and the text's ink
                // (near black) in the band of rows the card spans and across the gap to its neighbour.
                const Object& card = h.get(std::string("kartu_") + answer);
                const Vec2 c = h.engine->camera().worldToScreen(card.worldPosition());
                // Half sizes of the face: 184 / 80 = 2.3 units across and 42 / 80 = 0.525 units
                // down, turned into pixels. The search reaches 2.55 units to each side, so that
                // ink running over the edge is found.
                const float hw = 184 / 80.0f * ppu, hh = 42 / 80.0f * ppu, reach = hw + 0.25f * ppu;
                // The bounds start inside out, so the first dark pixel sets all four. If there is
                // none, right stays at -1 and the REQUIRE below stops the test.
                int left = w, right = -1, top = ht, bottom = -1;
                for (int y = std::max(0, int(c.y - hh)); y < std::min(ht, int(c.y + hh)); ++y)
                    for (int x = std::max(0, int(c.x - reach)); x < std::min(w, int(c.x + reach)); ++x) {
                        const std::uint8_t* p = shot.rgb.data() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
                        // Ink needs all three channels at 70 or less; one brighter channel is
                        // enough to skip the pixel.
                        if (p[0] > 70 || p[1] > 70 || p[2] > 70) continue;
                        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                    }
                REQUIRE(right > left);
                CHECK(left > c.x - hw);
                CHECK(right < c.x + hw);
                // one line: no taller than a line of the drawn size
                CHECK(bottom - top < TebakSurat::kOptionFontSize * ppu / 80 * 1.2f);
            }
        }
}
