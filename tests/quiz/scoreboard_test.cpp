// The result screen: stars from the hand-off, captions in the app language, the cheer.
#include "frame/LanguageSetting.h"
#include "quiz/Scoreboard.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

TEST_CASE("stars follow the wrong taps after a quiz and the matches after a game")
{
    struct Case { Scoreboard::Mode mode; int benar, salah, total, stars; };
    const Case cases[] = {
        {Scoreboard::QUIZ, 20, 10, 20, 3}, {Scoreboard::QUIZ, 20, 11, 20, 2}, {Scoreboard::QUIZ, 20, 19, 20, 2},
        {Scoreboard::QUIZ, 20, 20, 20, 1}, {Scoreboard::QUIZ, 18, 9, 18, 3}, {Scoreboard::QUIZ, 18, 10, 18, 2},
        {Scoreboard::QUIZ, 18, 18, 18, 1}, {Scoreboard::QUIZ, 3, 1, 3, 3}, {Scoreboard::QUIZ, 3, 2, 3, 2},
        {Scoreboard::QUIZ, 3, 3, 3, 1}, {Scoreboard::QUIZ, 0, 0, 0, 1},
        {Scoreboard::PUZZLE, 16, 99, 20, 3}, {Scoreboard::PUZZLE, 15, 0, 20, 2}, {Scoreboard::PUZZLE, 11, 0, 0, 2},
        {Scoreboard::PUZZLE, 10, 0, 0, 1}, {Scoreboard::PUZZLE, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        CAPTURE(c.mode); CAPTURE(c.benar); CAPTURE(c.salah); CAPTURE(c.total);
        Harness h;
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

TEST_CASE("captions in the app language, the cheer, and the game's own wrong-count text")
{
    struct Case { const char* language; Scoreboard::Mode mode; const char* benar; const char* salah; };
    const Case cases[] = {
        {"Indonesia", Scoreboard::QUIZ, "Jawaban Benar: 20", "Jawaban Salah: 4"},
        {"English", Scoreboard::QUIZ, "Correct Answer: 20", "Wrong Answer  : 4"},
        {"Klingon", Scoreboard::QUIZ, "Correct Answer: 20", "Wrong Answer  : 4"},
        {"Indonesia", Scoreboard::PUZZLE, "Jawaban Benar: 20", ""},
        {"English", Scoreboard::PUZZLE, "Correct Answer: 20", ""},
    };
    for (const auto& c : cases) {
        CAPTURE(c.language); CAPTURE(c.mode);
        Harness h;
        h.prefs.set("language", c.language);
        Scoreboard::mode = c.mode;
        Scoreboard::scoreBenar = 20;
        Scoreboard::scoreSalah = 4;
        Scoreboard::totalSoal = 20;
        Scoreboard::previousScene = "kuis huruf";
        REQUIRE(h.open("Scoreboard"));
        h.frames(3);
        CHECK(h.get("txtScoreBenar").text->text == c.benar);
        CHECK(h.get("txtScoreSalah").text->text == c.salah);
        CHECK(h.clips().front() == "audio/ui/cheer.ogg");
        CHECK(h.logs().front() == "kuis huruf");
        h.wait(3);
        CHECK(h.get("scoreboard").audio->clip == "audio/ui/click.ogg");
    }
}

TEST_CASE("opened before any run the result screen shows one star and zeros")
{
    Harness h;
    REQUIRE(h.open("Scoreboard"));
    h.frames(2);
    CHECK(h.get("txtScoreBenar").text->text == "Jawaban Benar: 0");
    CHECK(h.get("star_1").worldPosition().x != -200);
    CHECK(h.get("star_2").worldPosition().x == -200);
    auto logs = h.logs();
    CHECK(std::find(logs.begin(), logs.end(), "Skor Benar: 0 Skor salah: 0") != logs.end());
}

TEST_CASE("outlined overlay text: four shifted copies in one colour, then the text in the other")
{
    Harness h;
    REQUIRE(h.open("Scoreboard"));
    CHECK(Scoreboard::ConvertColor(255, 0, 51, 510) == Color{1, 0, 0.2f, 2});
    GuiStyle style;
    Color out{0, 0, 0, 1}, in{1, 1, 0, 1};
    h.renderer.frameTexts.clear();
    Scoreboard::DrawOutline(*h.engine, {100, 50, 200, 40}, "Hebat", style, out, in);
    h.renderer.end();
    auto& drawn = h.renderer.frameTexts;
    REQUIRE(drawn.size() == 5);
    CHECK(drawn[0].box == Rect{99, 50, 200, 40});
    CHECK(drawn[3].box == Rect{100, 51, 200, 40});
    CHECK(drawn[4].box == Rect{100, 50, 200, 40});
    CHECK(drawn[0].color == out);
    CHECK(drawn[4].color == in);
    CHECK(style.textColor == in);
}

TEST_CASE("after a game the result screen shows no wrong-answer row, after a quiz it does")
{
    // The memory game, left alone until its time runs out, opens the result screen.
    Harness game;
    game.openIn("puzzle memory");
    game.waitFor("Scoreboard", 70);
    game.frames(2);
    CHECK(Scoreboard::mode == Scoreboard::PUZZLE);
    CHECK(game.get("row_benar").worldPosition().x != -200);
    for (const char* name : {"row_salah", "icon_salah"}) {
        CAPTURE(name);
        CHECK(game.get(name).worldPosition().x == -200);
    }

    Harness quiz;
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
