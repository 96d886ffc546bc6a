// The result screen: stars from the hand-off, captions in the app language, the cheer.
#include "frame/LanguageSetting.h"
#include "quiz/Scoreboard.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

// Each row is played on a fresh screen. After a quiz the wrong taps are weighed against the total:
// up to half gives three stars, more than half but fewer than the total gives two, and as many as
// the total gives one. After a game only the matches count: 16 or more give three, 11 to 15 two, 1
// to 10 one. Nothing right gives none in both modes.
TEST_CASE("stars follow the wrong taps after a quiz and the matches after a game")
{
    struct Case { Scoreboard::Mode mode; int benar, salah, total, stars; };
    // The rows sit on both sides of each limit: of 20 questions 10 wrong taps still earn three
    // stars and 11 earn two, of 18 the step lies between 9 and 10. The puzzle row with 99 wrong
    // taps shows that a game ignores them, and those with a total of 0 that it needs no total.
    const Case cases[] = {
        {Scoreboard::QUIZ, 20, 10, 20, 3}, {Scoreboard::QUIZ, 20, 11, 20, 2}, {Scoreboard::QUIZ, 20, 19, 20, 2},
        {Scoreboard::QUIZ, 20, 20, 20, 1}, {Scoreboard::QUIZ, 18, 9, 18, 3}, {Scoreboard::QUIZ, 18, 10, 18, 2},
        {Scoreboard::QUIZ, 18, 18, 18, 1}, {Scoreboard::QUIZ, 3, 1, 3, 3}, {Scoreboard::QUIZ, 3, 2, 3, 2},
        {Scoreboard::QUIZ, 3, 3, 3, 1}, {Scoreboard::QUIZ, 0, 0, 0, 0},
        {Scoreboard::PUZZLE, 16, 99, 20, 3}, {Scoreboard::PUZZLE, 15, 0, 20, 2}, {Scoreboard::PUZZLE, 11, 0, 0, 2},
        {Scoreboard::PUZZLE, 10, 0, 0, 1}, {Scoreboard::PUZZLE, 1, 0, 0, 1}, {Scoreboard::PUZZLE, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CAPTURE(c.mode); CAPTURE(c.benar); CAPTURE(c.salah); CAPTURE(c.total);
        Harness h;
        // The hand-off lives in statics, so it is written after the harness is built, whose
        // constructor calls resetAppValues(), and before the screen opens.
        Scoreboard::mode = c.mode;
        Scoreboard::scoreBenar = c.benar;
        Scoreboard::scoreSalah = c.salah;
        Scoreboard::totalSoal = c.total;
        REQUIRE(h.open("Scoreboard"));
        h.frame();
        // Stars 1 to n stand in view, the others are moved out: never a gap.
        for (int i = 1; i <= 3; ++i)
            CHECK((h.get("star_" + std::to_string(i)).worldPosition().x != -200) == (i <= c.stars));
    }
}

// An unknown language ("Klingon") falls back to English. The wrong-count text is empty after each
// game, and the caption of the right count depends on the screen the result came from.
TEST_CASE("captions in the app language, the cheer, and the game's own wrong-count text")
{
    struct Case { const char* language; Scoreboard::Mode mode; const char* benar; const char* salah;
                  // Rows that name no screen come from the letter quiz, even the puzzle-mode ones,
                  // which therefore keep the general "Jawaban Benar" caption.
                  const char* from = "kuis huruf"; };
    const Case cases[] = {
        {"Indonesia", Scoreboard::QUIZ, "Jawaban Benar: 20", "Jawaban Salah: 4"},
        {"English", Scoreboard::QUIZ, "Correct Answer: 20", "Wrong Answer  : 4"},
        {"Klingon", Scoreboard::QUIZ, "Correct Answer: 20", "Wrong Answer  : 4"},
        {"Indonesia", Scoreboard::PUZZLE, "Jawaban Benar: 20", ""},
        {"English", Scoreboard::PUZZLE, "Correct Answer: 20", ""},
        // A game says what it counts: the memory game pairs, the puzzle letters.
        {"Indonesia", Scoreboard::PUZZLE, "Pasangan: 20", "", "puzzle memory"},
        {"English", Scoreboard::PUZZLE, "Pairs: 20", "", "puzzle memory"},
        {"Indonesia", Scoreboard::PUZZLE, "Huruf: 20", "", "puzzle"},
        {"English", Scoreboard::PUZZLE, "Letters: 20", "", "puzzle"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.language); CAPTURE(c.mode); CAPTURE(c.from);
        Harness h;
        h.prefs.set("language", c.language);
        Scoreboard::mode = c.mode;
        Scoreboard::scoreBenar = 20;
        Scoreboard::scoreSalah = 4;
        Scoreboard::totalSoal = 20;
        Scoreboard::previousScene = c.from;
        REQUIRE(h.open("Scoreboard"));
        h.frames(3);
        CHECK(h.get("txtScoreBenar").text->text == c.benar);
        CHECK(h.get("txtScoreSalah").text->text == c.salah);
        // clips() leaves out the music, so the cheer must be the first sound effect of the screen.
        CHECK(h.clips().front() == "audio/ui/cheer.ogg");
        CHECK(h.logs().front() == c.from);
        // Three seconds on, the scoreboard's own audio source must hold the click sound, no longer
        // the cheer.
        h.wait(3);
        CHECK(h.get("scoreboard").audio->clip == "audio/ui/click.ogg");
    }
}

// No hand-off and no language are set here: the zeros must hold even though other cases write
// scores into the same statics, and the caption is Indonesian under the harness's default locale
// "in".
TEST_CASE("opened before any run the result screen shows zeros and no star")
{
    Harness h;
    REQUIRE(h.open("Scoreboard"));
    h.frames(2);
    CHECK(h.get("txtScoreBenar").text->text == "Jawaban Benar: 0");
    for (int i = 1; i <= 3; ++i) CHECK(h.get("star_" + std::to_string(i)).worldPosition().x == -200);
    auto logs = h.logs();
    CHECK(std::find(logs.begin(), logs.end(), "Skor Benar: 0 Skor salah: 0") != logs.end());
}

namespace {

// The falling stars in view (copies of the hidden template "falling_star").
std::vector<Object*> falling(Harness& h)
{
    std::vector<Object*> out;
    // Copies share the template's name, so only being active tells them apart from it. The
    // pointers belong to the scene and last no longer than its objects.
    for (const auto& o : h.engine->scene()->objects)
        if (o->name == "falling_star" && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

}  // namespace

TEST_CASE("the result screen keeps stars falling gently while it is shown, behind the panel, waking the window 24 times a second")
{
    Harness h;
    Scoreboard::mode = Scoreboard::PUZZLE;
    // 12 matches earn two stars, so star_2 is the last to pop in and the one whose timing can be
    // measured.
    Scoreboard::scoreBenar = 12;
    Scoreboard::previousScene = "puzzle memory";
    REQUIRE(h.open("Scoreboard"));
    h.frame();
    // The stars won pop in one after another, each 0.45 s after the one before has grown (0.3 s).
    Object& star2 = h.get("star_2");
    std::vector<std::pair<double, float>> sizes;
    for (double t = 0; t < 2; t += 1.0 / 60) {
        sizes.emplace_back(h.now(), star2.localScale.x);
        h.frame();
    }
    // growFrom is the first moment with a size above 0. grownAt is the start of the closing run of
    // samples at the final size: a sample of another size clears it, so an overshoot on the way
    // does not count as grown.
    double growFrom = -1, grownAt = -1;
    for (auto [at, size] : sizes) {
        if (size > 0 && growFrom < 0) growFrom = at;
        if (size != sizes.back().second) grownAt = -1;
        else if (grownAt < 0) grownAt = at;
    }
    CHECK(sizes.front().second == 0);
    // Star 1 waits 0.45 s and grows for 0.3 s, then star 2 waits another 0.45 s: 1.2 s in all.
    // Approx scales its epsilon by one plus the value, so the leeway is about 0.11 s.
    CHECK(growFrom == doctest::Approx(2 * 0.45 + 0.3).epsilon(0.05));
    CHECK(grownAt - growFrom == doctest::Approx(0.3).epsilon(0.1));
    for (double at : {3.0, 20.0, 60.0}) {
        CAPTURE(at);
        // The times count from the start of the run, so only what is left is waited for: the first
        // round ends near 4 s and the second then waits about 16 s. The late rounds show that the
        // fall does not run dry.
        h.wait(at - h.now());
        auto stars = falling(h);
        REQUIRE(stars.size() >= 8);
        std::vector<Vec3> before;
        for (Object* s : stars) before.push_back(s->worldPosition());
        h.wait(1.0);
        int moved = 0;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // Positive means downwards. A star that went round to the top in this second comes out
            // negative and is left out of the speed limits.
            const float drop = before[i].y - stars[i]->worldPosition().y;
            if (drop > 0) {
                ++moved;
                // gently: between a half and two units a second (40 to 160 pixels at 1280 x 800)
                CHECK(drop >= 0.5f);
                CHECK(drop <= 2.0f);
            }
            // The same layer as the panel is allowed, but then the next check asks for a lower
            // order within it.
            CHECK(stars[i]->sprite->layer < h.get("panel").sprite->layer + 1);
            CHECK((stars[i]->sprite->layer < h.get("panel").sprite->layer ||
                   stars[i]->sprite->order < h.get("panel").sprite->order));
        }
        CHECK(moved >= int(stars.size()) - 2);  // one or two may have gone round to the top
    }
    // Between two steps of the fall the screen has nothing to do: the window may sleep.
    h.frame();
    // At 24 steps a second a step is due about every 42 ms, or 2.5 frames, so some of these ten
    // frames must leave nearly a whole frame (15 ms) of quiet. Only the longest counts, since a
    // frame next to a step may have less.
    double longest = 0;
    for (int f = 0; f < 10; ++f) {
        longest = std::max(longest, h.engine->quietFor());
        h.frame();
    }
    CHECK(longest >= 0.9 / 60);
}

TEST_CASE("no right answer: no cheer, no star and no falling stars, but a kind word and the reload button beckoning")
{
    for (const char* language : {"Indonesia", "English"}) {
        CAPTURE(language);
        Harness h;
        h.prefs.set("language", language);
        Scoreboard::mode = Scoreboard::PUZZLE;
        Scoreboard::scoreBenar = 0;
        Scoreboard::previousScene = "puzzle memory";
        REQUIRE(h.open("Scoreboard"));
        h.frame();
        const bool indo = language[0] == 'I';
        Object& reload = h.get("buttonReload");
        // The size after the first frame serves as the resting size. The largest seen over the
        // next 180 frames, three seconds, must exceed it by more than 5 percent.
        const float rest = reload.localScale.x;
        float largest = rest;
        for (int f = 0; f < 180; ++f) {
            h.frame();
            largest = std::max(largest, reload.localScale.x);
        }
        auto heard = h.clips();
        CHECK(std::count(heard.begin(), heard.end(), "audio/ui/cheer.ogg") == 0);
        CHECK(std::count(heard.begin(), heard.end(), "audio/ui/star.ogg") == 0);
        // Exactly once: the spoken encouragement must match the language and not repeat while the
        // screen stays open.
        CHECK(std::count(heard.begin(), heard.end(), indo ? "audio/ui/try_id.ogg" : "audio/ui/try_en.ogg") == 1);
        for (int i = 1; i <= 3; ++i) CHECK(h.get("star_" + std::to_string(i)).worldPosition().x == -200);
        CHECK(falling(h).empty());
        CHECK(h.get("txtKindWord").text->text == (indo ? "Ayo, coba lagi!" : "Let's try again!"));
        CHECK(h.get("txtScoreBenar").text->text == (indo ? "Pasangan: 0" : "Pairs: 0"));
        CHECK(largest > 1.05f * rest);  // the reload button swells now and then
    }
    // With a right answer there is no kind word.
    Harness h;
    Scoreboard::mode = Scoreboard::PUZZLE;
    // One right answer is enough to swap the kind word for the cheer.
    Scoreboard::scoreBenar = 1;
    REQUIRE(h.open("Scoreboard"));
    h.frames(3);
    CHECK(h.get("txtKindWord").text->text.empty());
    CHECK(h.clips().front() == "audio/ui/cheer.ogg");
}

// The order of drawing matters: the text comes last so that it covers the middle of its shifted
// copies.
TEST_CASE("outlined overlay text: four shifted copies in one colour, then the text in the other")
{
    Harness h;
    REQUIRE(h.open("Scoreboard"));
    // Channels are divided by 255 without clamping: 51 becomes 0.2 and 510 becomes 2.
    CHECK(Scoreboard::ConvertColor(255, 0, 51, 510) == Color{1, 0, 0.2f, 2});
    GuiStyle style;
    Color out{0, 0, 0, 1}, in{1, 1, 0, 1};
    // The opened screen may have left texts of its own here; cleared, the list holds just what
    // DrawOutline adds.
    h.renderer.frameTexts.clear();
    Scoreboard::DrawOutline(*h.engine, {100, 50, 200, 40}, "Hebat", style, out, in);
    h.renderer.end();
    auto& drawn = h.renderer.frameTexts;
    REQUIRE(drawn.size() == 5);
    // The copies are shifted by one pixel: the first to the left, the fourth along y, with the box
    // size unchanged.
    CHECK(drawn[0].box == Rect{99, 50, 200, 40});
    CHECK(drawn[3].box == Rect{100, 51, 200, 40});
    CHECK(drawn[4].box == Rect{100, 50, 200, 40});
    CHECK(drawn[0].color == out);
    CHECK(drawn[4].color == in);
    // The style is changed in place and keeps the inner colour after the call.
    CHECK(style.textColor == in);
}

TEST_CASE("after a game the result screen shows no wrong-answer row, after a quiz it does")
{
    // The memory game, left alone until its time runs out, opens the result screen.
    Harness game;
    game.openIn("puzzle memory");
    // The test writes no hand-off here, so the mode checked below is the one the game itself left.
    game.waitFor("Scoreboard", 70);
    game.frames(2);
    CHECK(Scoreboard::mode == Scoreboard::PUZZLE);
    CHECK(game.get("row_benar").worldPosition().x != -200);
    for (const char* name : {"row_salah", "icon_salah"}) {
        CAPTURE(name);
        CHECK(game.get(name).worldPosition().x == -200);
    }

    Harness quiz;
    // Written after the second harness is built, as its constructor resets the app values that the
    // first run left. The first harness is not stepped again.
    Scoreboard::mode = Scoreboard::QUIZ;
    Scoreboard::scoreBenar = 20;
    Scoreboard::scoreSalah = 3;
    Scoreboard::totalSoal = 20;
    REQUIRE(quiz.open("Scoreboard"));
    quiz.frames(2);
    for (const char* name : {"row_salah", "icon_salah"}) {
        CAPTURE(name);
        CHECK(quiz.get(name).worldPosition().x != -200);
    }
}
