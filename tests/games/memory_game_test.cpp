// The memory card game, played headless: pick a board on the memory menu, turn cards by tapping
// them, find pairs until the countdown ends on the result screen.
#include "games/AddButton.h"
#include "games/ButtonMenuMemori.h"
#include "games/GamePuzzleMemoryController.h"
#include "quiz/Scoreboard.h"
#include "tests/support/HandOff.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <set>

using namespace qa;
using qa::test::Harness;

namespace {

const std::string kBack = "sprites/games/card_back.png";

// Opens the game the way a child does: the memory menu, then the board button for `cards`.
GamePuzzleMemoryController& openBoard(Harness& h, int cards)
{
    h.openIn("menu memori");
    h.tap("board_" + std::to_string(cards));
    h.waitFor("puzzle memory", 1);
    h.frame();
    return *h.get("PuzzleField").script<GamePuzzleMemoryController>();
}

std::string face(Harness& h, int card) { return h.get(std::to_string(card)).sprite->sprite; }

// Two cards that show the same picture, and one that shows another, taken from the deal.
struct Deal {
    std::vector<std::pair<int, int>> pairs;
};
Deal dealOf(const GamePuzzleMemoryController& game)
{
    std::map<std::string, std::vector<int>> byPicture;
    for (std::size_t i = 0; i < game.listSpritePuzzle.size(); ++i) byPicture[game.listSpritePuzzle[i].path].push_back(int(i));
    Deal d;
    for (auto& [picture, cards] : byPicture)
        if (cards.size() >= 2) d.pairs.push_back({cards[0], cards[1]});
    return d;
}

int hits(const std::vector<std::string>& clips, const std::string& clip) { return int(std::count(clips.begin(), clips.end(), clip)); }

using Board = GamePuzzleMemoryController::Board;

// The boards as the shipped screens have them: the card count of each of the menu's board
// buttons, left to right, and the game's list of board shapes.
std::vector<int> menuBoards()
{
    Harness h;
    h.openIn("menu memori");
    std::vector<std::pair<float, int>> buttons;
    for (const auto& o : h.engine->scene()->objects)
        if (auto* b = o->script<ButtonMenuMemori>()) {
            CHECK(o->name == "board_" + std::to_string(b->intPuzzleSize));
            buttons.push_back({o->worldPosition().x, b->intPuzzleSize});
        }
    std::sort(buttons.begin(), buttons.end());
    std::vector<int> out;
    for (auto [x, cards] : buttons) out.push_back(cards);
    return out;
}

std::vector<Board> gameBoards()
{
    Harness h;
    h.openIn("puzzle memory");
    return h.get("PuzzleField").script<GamePuzzleMemoryController>()->boards;
}

}  // namespace

TEST_CASE("the menu offers the game's boards, smallest first, with the game's own shapes for the first five")
{
    const std::vector<Board> boards = gameBoards();
    std::vector<int> counts;
    for (const Board& b : boards) counts.push_back(b.cards);
    CHECK(menuBoards() == counts);
    CHECK(std::is_sorted(counts.begin(), counts.end()));
    // The shapes the game was made with: 4, 6 and 8 cards in two rows of 180-pixel cells, 10 in
    // two of 140, 12 in three of 110.
    const Board first[] = {{4, 2, 180}, {6, 2, 180}, {8, 2, 180}, {10, 2, 140}, {12, 3, 110}};
    REQUIRE(boards.size() >= std::size(first));
    for (std::size_t i = 0; i < std::size(first); ++i) {
        CAPTURE(first[i].cards);
        CHECK(boards[i].cards == first[i].cards);
        CHECK(boards[i].rows == first[i].rows);
        CHECK(boards[i].cell == first[i].cell);
    }
}

TEST_CASE("board sizes: cards, rows and cell sizes, and a deal of consecutive pictures in pairs")
{
    struct Case { int cards, rows; float cell; };
    // Every board the menu offers; a count it does not offer (a damaged menu) takes the shape of
    // the smallest board that holds it (one more than the smallest: the next board's), or of the
    // largest (two more than the largest).
    const std::vector<Board> boards = gameBoards();
    REQUIRE(boards.size() >= 2);
    std::vector<Case> cases;
    for (const Board& b : boards) cases.push_back({b.cards, b.rows, b.cell});
    cases.push_back({boards[0].cards + 1, boards[1].rows, boards[1].cell});
    cases.push_back({boards.back().cards + 2, boards.back().rows, boards.back().cell});
    for (const auto& c : cases) {
        CAPTURE(c.cards);
        Harness h;
        GamePuzzleMemoryController::puzzleSize = c.cards;
        h.openIn("puzzle memory");
        auto& game = *h.get("PuzzleField").script<GamePuzzleMemoryController>();
        const GridLayout& grid = *h.get("PuzzleField").grid;
        CHECK(game.row == c.rows);
        CHECK(grid.constraintCount == c.rows);
        CHECK(grid.cellSize == Vec2{c.cell, c.cell});
        // The child sees N face-down cards named 0 ... N-1 standing in `rows` rows.
        std::set<float> rowsSeen;
        for (int i = 0; i < c.cards; ++i) {
            CHECK(face(h, i) == kBack);
            rowsSeen.insert(std::round(h.get(std::to_string(i)).worldPosition().y * 100));
        }
        CHECK(h.find(std::to_string(c.cards)) == nullptr);
        CHECK(int(rowsSeen.size()) == c.rows);
        // The deal: the start is logged first; pictures start ... start + N/2 - 1, each on two cards
        // (for an odd N the start picture lies on a third).
        const int start = std::stoi(h.logs().at(0));
        CHECK(start >= 0);
        CHECK(start < 10);
        std::map<int, int> count;
        for (const auto& s : game.listSpritePuzzle) count[std::stoi(s.name().substr(0, 2)) - 1]++;
        const int half = c.cards / 2;
        for (int k = start; k < start + half; ++k) CHECK(count[k] == (k == start && c.cards % 2 ? 3 : 2));
        CHECK(int(count.size()) == half);
        CHECK(game.intTotalGuessAvailable == half);
    }
}

TEST_CASE("a pair vanishes with the right sound, a miss and the same card twice turn back with the wrong one")
{
    Harness h;
    auto& game = openBoard(h, 6);
    Deal deal = dealOf(game);
    REQUIRE(deal.pairs.size() == 3);
    auto [a, b] = deal.pairs[0];
    int other = deal.pairs[1].first;

    SUBCASE("a matching pair")
    {
        h.tap(std::to_string(a));
        CHECK(face(h, a) == game.listSpritePuzzle[std::size_t(a)].path);
        h.tap(std::to_string(b));
        h.wait(1.1);
        CHECK(hits(h.clips(), "audio/ui/match.ogg") == 1);
        CHECK_FALSE(h.get(std::to_string(a)).sprite->enabled);
        CHECK_FALSE(h.get(std::to_string(b)).button->interactable);
        CHECK(h.texts("textCorrectScore").back() == "1");
        // A removed card takes no more clicks.
        h.wait(0.5);
        h.tap(std::to_string(a));
        CHECK_FALSE(game.boolFirstGuess);
    }
    SUBCASE("two different pictures")
    {
        h.tap(std::to_string(a));
        h.tap(std::to_string(other));
        h.wait(1.1);
        CHECK(hits(h.clips(), "audio/ui/wrong.ogg") == 1);
        CHECK(face(h, a) == kBack);
        CHECK(face(h, other) == kBack);
        CHECK(game.intScoreCorrect == 0);
    }
    SUBCASE("the same card twice is a miss, although its picture equals itself")
    {
        h.tap(std::to_string(a));
        h.tap(std::to_string(a));
        h.wait(1.1);
        CHECK(hits(h.clips(), "audio/ui/wrong.ogg") == 1);
        CHECK(hits(h.clips(), "audio/ui/match.ogg") == 0);
        CHECK(face(h, a) == kBack);
        CHECK(h.get(std::to_string(a)).sprite->enabled);
    }
}

TEST_CASE("while two cards are turned a third click does nothing, until the missed pair has turned back")
{
    Harness h;
    auto& game = openBoard(h, 8);
    Deal deal = dealOf(game);
    int a = deal.pairs[0].first, b = deal.pairs[1].first, c = deal.pairs[2].first;
    h.tap(std::to_string(a));
    h.tap(std::to_string(b));
    const double second = h.now();
    h.tap(std::to_string(c));
    CHECK(face(h, c) == kBack);
    // Just before the end of the check the click is still ignored; just after, it turns the card.
    h.wait(GamePuzzleMemoryController::kCheckTime - (h.now() - second) - 0.1);
    h.tap(std::to_string(c));
    CHECK(face(h, c) == kBack);
    h.wait(0.15);
    h.tap(std::to_string(c));
    CHECK(face(h, c) == game.listSpritePuzzle[std::size_t(c)].path);
    CHECK(game.boolFirstGuess);
}

TEST_CASE("a click 1.5 s after the second card starts the next try, after a miss or a pair, and 2 s after the board's last pair")
{
    struct Case { const char* name; int pairsBefore; bool match; double wait; };
    const Case cases[] = {{"a miss", 0, false, 1.5}, {"a pair", 0, true, 1.5}, {"the board's last pair", 1, true, 2.0}};
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        Harness h;
        auto& game = openBoard(h, 4);
        for (int p = 0; p < c.pairsBefore; ++p) {
            auto [a, b] = dealOf(game).pairs[std::size_t(p)];
            h.tap(std::to_string(a));
            h.tap(std::to_string(b));
            h.wait(1.5);
        }
        Deal deal = dealOf(game);
        const int first = deal.pairs[std::size_t(c.pairsBefore)].first;
        const int second = c.match ? deal.pairs[std::size_t(c.pairsBefore)].second : deal.pairs[1].first;
        h.tap(std::to_string(first));
        h.tap(std::to_string(second));
        h.wait(c.wait);
        // By then every card lies still, at its size, face down or gone; the click turns one.
        for (int i = 0; i < 4; ++i) {
            const Object& card = h.get(std::to_string(i));
            CAPTURE(i);
            CHECK(card.sprite->turningFrom.empty());
            CHECK(card.motionOffset.x == 0);
            if (card.sprite->enabled) CHECK(face(h, i) == kBack);
        }
        int next = -1;
        for (int i = 0; i < 4 && next < 0; ++i)
            if (h.get(std::to_string(i)).sprite->enabled) next = i;
        REQUIRE(next >= 0);
        h.tap(std::to_string(next));
        CHECK(game.boolFirstGuess);
        CHECK(face(h, next) == game.listSpritePuzzle[std::size_t(next)].path);
    }
}

TEST_CASE("eight cards: after the 4th pair a new board is dealt, and the 5th pair makes the count 5")
{
    Harness h;
    auto& game = openBoard(h, 8);
    for (int pair = 0; pair < 4; ++pair) {
        Deal deal = dealOf(game);
        auto [a, b] = deal.pairs[std::size_t(pair)];
        h.tap(std::to_string(a));
        h.tap(std::to_string(b));
        if (pair < 3) h.wait(1.5);
    }
    // The 4th pair is counted 1 s after the second click; the board is dealt again 0.5 s later.
    h.wait(1.0);
    CHECK(h.texts("textCorrectScore").back() == "4");
    CHECK_FALSE(h.get("0").sprite->enabled);
    const std::size_t logsBefore = h.logs().size();
    h.wait(0.55);
    for (int i = 0; i < 8; ++i) {
        CHECK(h.get(std::to_string(i)).sprite->enabled);
        CHECK(h.get(std::to_string(i)).button->interactable);
        CHECK(face(h, i) == kBack);
    }
    CHECK(h.logs().size() == logsBefore + 1 + 8);  // the new start and the eight pictures dealt
    // Until the check that dealt the board ends, half a second later, a tap turns nothing.
    h.tap("0");
    CHECK(face(h, 0) == kBack);
    h.wait(0.5);
    CHECK_FALSE(game.boolFirstGuess);
    CHECK(face(h, 0) == kBack);
    auto [a, b] = dealOf(game).pairs[0];
    h.tap(std::to_string(a));
    h.tap(std::to_string(b));
    h.wait(1.1);
    CHECK(h.texts("textCorrectScore").back() == "5");
}

TEST_CASE("touch taps turn cards as mouse clicks do")
{
    Harness h;
    auto& game = openBoard(h, 4);
    auto [a, b] = dealOf(game).pairs[0];
    for (int card : {a, b}) {
        Vec2 p = h.centreOf(std::to_string(card));
        h.touch(TouchPhase::Began, p);
        h.touch(TouchPhase::Ended, p);
    }
    h.wait(1.1);
    CHECK(game.intScoreCorrect == 1);
}

TEST_CASE("the 62-second countdown: 30 first, never 31, 0 in the last two seconds, then the puzzle result")
{
    Harness h;
    Scoreboard::scoreSalah = 7;  // left by an earlier quiz
    Scoreboard::totalSoal = 20;
    auto& game = openBoard(h, 4);
    auto [a, b] = dealOf(game).pairs[0];
    h.tap(std::to_string(a));
    h.tap(std::to_string(b));
    while (h.scene() == "puzzle memory") h.frame();
    const auto shown = h.texts("textWrongScore");
    CHECK(shown.front() == "30");
    CHECK(std::find(shown.begin(), shown.end(), "31") == shown.end());
    CHECK(shown.back() == "0");
    // The label turned to 0 two seconds before the result screen opened, give or take a frame.
    double zeroAt = 0, resultAt = 0;
    for (const auto& e : h.trace.entries()) {
        if (e.kind == "text" && e.detail == "textWrongScore\t0") zeroAt = e.time;
        if (e.kind == "scene" && e.detail == "Scoreboard") resultAt = e.time;
    }
    CHECK(resultAt - zeroAt == doctest::Approx(2.0).epsilon(0.02));
    CHECK(resultAt == doctest::Approx(62.0 + 0.7).epsilon(0.01));
    qa::test::checkHandOff({Scoreboard::PUZZLE, "puzzle memory", 1, 7, 20});
    h.frame();
    CHECK(h.get("star_1").worldPosition().x != -200);
    CHECK(h.get("star_2").worldPosition().x == -200);
}

TEST_CASE("time running out during a pair check hands over the count reached so far")
{
    Harness h;
    auto& game = openBoard(h, 4);
    auto [a, b] = dealOf(game).pairs[0];
    // The pair is counted 1 s after the second click; let the time end 0.5 s after it instead.
    while (game.countdown.timer > 0.26f) h.frame();
    h.tap(std::to_string(a));
    h.tap(std::to_string(b));
    h.waitFor("Scoreboard", 2);
    CHECK(Scoreboard::scoreBenar == 0);
}

TEST_CASE("the board builder rebuilds on request and the grid resizer follows its card count")
{
    struct Case { int cards, rows; Vec2 cell; };
    for (const Case& c : {Case{12, 3, {90, 90}}, Case{11, 2, {150, 150}}, Case{6, 2, {150, 150}}}) {
        CAPTURE(c.cards);
        Harness h;
        h.assets.addScene("builder", R"({"objects": [
            {"name": "card", "active": false, "tag": "puzzlebutton", "button": {}, "sprite": "sprites/games/card_back.png"},
            {"name": "field", "grid": {"cellSize": [90, 90]},
             "scripts": [{"class": "AddButton", "tfPuzzleField": "field", "btnPuzzle": "card", "intPuzzleSize": )" +
                                       std::to_string(c.cards) + R"(}]},
            {"name": "resized", "grid": {}, "scripts": [{"class": "GridResizer"}]}]})");
        REQUIRE(h.open("builder"));
        h.frames(2);
        CHECK(AddButton::puzzleSize == 0);
        CHECK(h.get("resized").grid->constraintCount == 2);  // nothing has built a board yet
        CHECK(h.get("field").children().empty());

        AddButton::restart = true;
        h.frame();
        CHECK_FALSE(AddButton::restart);
        CHECK(AddButton::puzzleSize == c.cards);
        CHECK(h.get("field").children().size() == std::size_t(c.cards));
        CHECK(h.get("field").grid->constraintCount == c.rows);
        CHECK(h.get("field").grid->cellSize == c.cell);
        h.frame();
        CHECK(h.get("field").children().size() == std::size_t(c.cards));  // one request, one build

        // A grid made after the build sizes its rows from the builder's count.
        REQUIRE(h.open("builder"));
        CHECK(h.get("resized").grid->constraintCount == c.rows);
    }
}

TEST_CASE("a card count beyond what the pictures can pair deals the largest board they can")
{
    Harness h;
    GamePuzzleMemoryController::puzzleSize = 100000000;  // from a damaged menu button
    h.openIn("puzzle memory");
    auto& game = *h.get("PuzzleField").script<GamePuzzleMemoryController>();
    const int most = 2 * (int(game.spritePuzzles.size()) - 9);
    CHECK(int(game.listButton.size()) == most);
    CHECK(h.find(std::to_string(most - 1)));
    CHECK_FALSE(h.find(std::to_string(most)));
    for (const auto& face : game.listSpritePuzzle) CHECK_FALSE(face.path.empty());
}

TEST_CASE("the content check refuses a board list the game cannot lay out or deal")
{
    struct Case { const char* name; nlohmann::json boards; const char* fault; };
    const Case cases[] = {
        {"the shipped boards", nullptr, nullptr},
        {"no boards", nlohmann::json::array(), "lists no boards"},
        {"an odd count", R"([{"cards": 5, "rows": 2, "cell": 140}])"_json, "board of 5 cards"},
        {"no rows", R"([{"cards": 4, "rows": 0, "cell": 140}])"_json, "board of 4 cards"},
        {"more cards than pictures to pair", R"([{"cards": 40, "rows": 4, "cell": 80}])"_json, "a 40-card board needs 29"},
        // Seven cards a row at 140 pixels reach past the sides of the window: the outer columns
        // are off screen. At 110 pixels the fourteen fit.
        {"a board too wide for the window", R"([{"cards": 4, "rows": 2, "cell": 180}, {"cards": 14, "rows": 2, "cell": 140}])"_json,
         "the 14-card board (2 rows of 140-pixel cells) has 4 of its cards off screen at 1024x768"},
        {"fourteen cards that fit", R"([{"cards": 4, "rows": 2, "cell": 180}, {"cards": 14, "rows": 2, "cell": 110}])"_json, nullptr},
        {"a board too tall for the window", R"([{"cards": 12, "rows": 3, "cell": 200}])"_json, "of its cards off screen"},
    };
    for (const auto& c : cases) {
        CAPTURE(std::string(c.name));
        Harness h;
        auto doc = nlohmann::json::parse(*h.assets.readText("scenes/puzzle memory.json"));
        if (!c.boards.is_null())
            for (auto& o : doc["objects"])
                if (o.value("name", "") == "PuzzleField") o["scripts"][0]["boards"] = c.boards;
        h.assets.addScene("board", doc.dump());
        const auto faults = qa::test::contentFaultsOf(h, "board");
        if (!c.fault) CHECK(faults.empty());
        else CHECK(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }));
    }
}

TEST_CASE("every card face shows its letter alone in the middle of its face, at both sizes, in every language")
{
    Harness h;
    CHECK(qa::test::contentFaultsOf(h, "puzzle memory").empty());
    // The cards as they were, with the letter's Indonesian name on a band below it, and a letter
    // standing high on its card.
    FileAssets fixtures(std::string(QALAMORA_TEST_DATA) + "/images");
    auto scene = SceneLoader(h.assets, h.registry, true).load("puzzle memory");
    REQUIRE(scene);
    struct Case { const char* picture; const char* fault; };
    for (const Case& c : {Case{"card_with_name.png", "has a band or plate on its face"},
                          Case{"card_letter_high.png", "its letter is not in the middle of its face (off by 18%"}}) {
        CAPTURE(c.picture);
        std::vector<std::string> faults;
        ContentCheck check{*scene, fixtures, "fixture", faults};
        GamePuzzleMemoryController::checkCardFace(check, c.picture);
        REQUIRE(faults.size() == 1);
        CHECK(faults[0].find(c.fault) != std::string::npos);
    }
}

TEST_CASE("a card turns over, a found pair pops and sparkles, a missed pair shakes, then turns back")
{
    Harness h;
    auto& game = openBoard(h, 6);
    Deal deal = dealOf(game);
    auto [a, b] = deal.pairs[0];
    Object& first = h.get(std::to_string(a));
    const float rest = first.localScale.x;

    // The face is the card's picture at once; what is drawn turns from the back to it.
    h.tap(std::to_string(a));
    CHECK(face(h, a) == game.listSpritePuzzle[std::size_t(a)].path);
    CHECK(first.sprite->turningFrom == kBack);
    float narrowest = rest;
    for (int f = 0; f < 24; ++f) {
        narrowest = std::min(narrowest, first.localScale.x);
        h.frame();
    }
    CHECK(narrowest < 0.2f * rest);
    CHECK(first.localScale.x == rest);
    CHECK(first.sprite->turningFrom.empty());

    SUBCASE("a pair: it grows, pops away as it vanishes, and sparks fly")
    {
        h.tap(std::to_string(b));
        h.wait(0.5);
        float largest = 0, smallest = 10;
        while (first.sprite->enabled && h.now() < 10) {
            largest = std::max(largest, first.localScale.x);
            smallest = std::min(smallest, first.localScale.x);
            h.frame();
        }
        CHECK(largest > 1.15f * rest);
        CHECK(smallest < 0.15f * rest);
        h.frames(3);
        int sparks = 0;
        for (const auto& o : h.engine->scene()->objects)
            if (o->name == "sparkle" && o->activeInHierarchy()) ++sparks;
        CHECK(sparks >= 6);
        h.wait(1);
        CHECK(first.localScale.x == rest);  // ready for the next board
    }
    SUBCASE("a miss: both shake still face up, then turn face down before the next try")
    {
        int other = deal.pairs[1].first;
        Object& second = h.get(std::to_string(other));
        h.tap(std::to_string(other));
        h.wait(0.45);
        float shake = 0;
        bool faceShownWhileShaking = true;
        for (int f = 0; f < 16; ++f) {
            h.frame();
            shake = std::max(shake, std::fabs(second.motionOffset.x));
            const std::string& drawn = second.sprite->turningFrom.empty() ? second.sprite->sprite : second.sprite->turningFrom;
            if (std::fabs(second.motionOffset.x) > 0.01f) faceShownWhileShaking &= drawn != kBack;
        }
        CHECK(shake > 0.05f);
        CHECK(faceShownWhileShaking);
        h.wait(0.4);
        CHECK(face(h, other) == kBack);
        h.wait(GamePuzzleMemoryController::kCheckTime - 1.1);
        CHECK(second.sprite->turningFrom.empty());
        CHECK(second.localScale.x == rest);
        CHECK(second.motionOffset.x == 0);
    }
}

TEST_CASE("once each visit a hand shows what to do, over live play, the first press ends it")
{
    SUBCASE("the memory game: the hand taps two cards, and no card turns")
    {
        Harness h;
        auto& game = openBoard(h, 6);
        Object& hand = h.get("hint_hand");
        CHECK_FALSE(hand.collider);
        h.wait(1.0);
        const Vec3 card = h.get("0").worldPosition();
        CHECK(std::hypot(hand.worldPosition().x - card.x, hand.worldPosition().y - card.y) < 1.2f);
        h.wait(1.6);
        CHECK(hand.worldPosition().x == -200);  // gone by itself
        CHECK(face(h, 0) == kBack);
        CHECK_FALSE(game.boolFirstGuess);
        h.wait(3);
        CHECK(hand.worldPosition().x == -200);  // once a visit
    }
    SUBCASE("a tap during the hint turns the card at once and ends the hint")
    {
        Harness h;
        auto& game = openBoard(h, 6);
        h.wait(0.8);
        REQUIRE(h.get("hint_hand").worldPosition().x != -200);
        h.tap("2");
        CHECK(game.boolFirstGuess);
        CHECK(face(h, 2) == game.listSpritePuzzle[2].path);
        CHECK(h.get("hint_hand").worldPosition().x == -200);
    }
}

namespace {

// Whether the hint's hand comes into view within `seconds`.
bool hintAppears(Harness& h, double seconds)
{
    for (double end = h.now() + seconds; h.now() < end;) {
        h.frame();
        if (Object* hand = h.find("hint_hand"); hand && hand->worldPosition().x != -200) return true;
    }
    return false;
}

}  // namespace

TEST_CASE("the hint shows once a visit: on entry from the menu, not on a replay from the result screen")
{
    struct Case { const char* menu; const char* entry; const char* game; };
    for (const Case& c : {Case{"menu memori", "board_4", "puzzle memory"}, Case{"menu permainan", "button_game_puzzle", "puzzle"}}) {
        CAPTURE(c.game);
        Harness h;
        h.openIn(c.menu);
        h.tap(c.entry);
        h.waitFor(c.game, 2);
        CHECK(hintAppears(h, 1.5));

        // The game runs out of time; the result screen's replay goes on with the same visit.
        for (int f = 0; f < 60 * 120 && h.scene() == c.game; ++f) h.frame();
        REQUIRE(h.scene() == "Scoreboard");
        h.frame();
        h.tap("buttonReload");
        h.waitFor(c.game, 2);
        CHECK_FALSE(hintAppears(h, 4));

        // Back to the menu and in again: a new visit.
        h.tap("button_corner_back");
        h.waitFor(c.menu, 2);
        h.wait(0.5);
        h.tap(c.entry);
        h.waitFor(c.game, 2);
        CHECK(hintAppears(h, 1.5));
    }
}

namespace {

// One frame of a card as the child sees it.
struct CardFrame {
    float width, height;  // of its rest size
    float shake;          // world units off its place, across
    bool showsBack;       // what is drawn: the back, or its face
};
std::vector<CardFrame> film(Harness& h, int card, double seconds, float restX, float restY)
{
    std::vector<CardFrame> out;
    Object& o = h.get(std::to_string(card));
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        h.frame();
        const std::string& drawn = o.sprite->turningFrom.empty() ? o.sprite->sprite : o.sprite->turningFrom;
        out.push_back({o.localScale.x / restX, o.localScale.y / restY, o.motionOffset.x, drawn == kBack});
    }
    return out;
}

// The frames, first to last, in which `in` holds.
std::pair<int, int> span(const std::vector<CardFrame>& frames, const std::function<bool(const CardFrame&)>& in, int from = 0)
{
    int first = -1, last = -1;
    for (int f = from; f < int(frames.size()); ++f)
        if (in(frames[std::size_t(f)])) {
            if (first < 0) first = f;
            last = f;
        }
    return {first, last};
}

}  // namespace

TEST_CASE("a card turns over in about 0.35 s, seen edge-on and lifted at its middle, the back first and then its face")
{
    Harness h;
    auto& game = openBoard(h, 4);
    const int a = dealOf(game).pairs[0].first;
    Object& card = h.get(std::to_string(a));
    const float restX = card.localScale.x, restY = card.localScale.y;
    h.tap(std::to_string(a));
    auto frames = film(h, a, 1.0, restX, restY);
    auto [begin, end] = span(frames, [](const CardFrame& c) { return c.width < 0.995f; });
    REQUIRE(begin >= 0);
    const double turning = (end - begin + 2) / 60.0;  // the tap's own frame began it
    CHECK(turning >= 0.30);
    CHECK(turning <= 0.40);
    const auto narrowest = std::min_element(frames.begin(), frames.end(), [](auto& x, auto& y) { return x.width < y.width; });
    const int middle = int(narrowest - frames.begin());
    CHECK(narrowest->width < 0.1f);
    CHECK(std::abs(middle - (begin + end) / 2) <= 2);
    CHECK(frames[std::size_t(middle)].height > 1.04f);  // lifted as it turns
    for (int f = begin; f <= end; ++f)
        if (f != middle) CHECK(frames[std::size_t(f)].showsBack == (f < middle));  // edge-on it may be either
    CHECK(frames.back().width == 1);
    CHECK(frames.back().height == 1);
}

TEST_CASE("a missed pair shakes about 20 pixels each way for half a second, then turns back, all before the next try")
{
    Harness h;
    auto& game = openBoard(h, 4);
    Deal deal = dealOf(game);
    const int a = deal.pairs[0].first, other = deal.pairs[1].first;
    Object& card = h.get(std::to_string(other));
    const float restX = card.localScale.x, restY = card.localScale.y;
    h.tap(std::to_string(a));
    h.wait(0.5);
    h.tap(std::to_string(other));
    auto frames = film(h, other, 2.0, restX, restY);
    const int tryEnds = 90;  // 1.5 s after the second card: the next try
    // It turns over first, and is face up before the verdict, half a second after it.
    const std::vector<CardFrame> beforeVerdict(frames.begin(), frames.begin() + 29);
    auto [turnFrom, turnTo] = span(beforeVerdict, [](const CardFrame& c) { return c.width < 0.995f; });
    REQUIRE(turnFrom >= 0);
    CHECK(turnFrom <= 1);
    CHECK(turnTo < 25);
    CHECK_FALSE(beforeVerdict.back().showsBack);
    // From the verdict the pair shakes, still face up, until it is set face down at 1 s.
    auto [shakeFrom, shakeTo] = span(frames, [](const CardFrame& c) { return std::fabs(c.shake) > 0.002f; });
    REQUIRE(shakeFrom >= 0);
    CHECK(std::abs(shakeFrom - 30) <= 2);
    const double shaking = (shakeTo - shakeFrom + 2) / 60.0;
    CHECK(shaking >= 0.45);
    CHECK(shaking <= 0.55);
    float widest = 0;
    for (int f = shakeFrom; f <= shakeTo; ++f) {
        widest = std::max(widest, std::fabs(frames[std::size_t(f)].shake));
        CHECK_FALSE(frames[std::size_t(f)].showsBack);
        CHECK(frames[std::size_t(f)].width == 1);
    }
    const float pixels = widest * Engine::kPixelsPerUnit;
    CHECK(pixels >= 16);
    CHECK(pixels <= 24);
    // Then the turn back, from its face to the back, begun as it is set face down and ended
    // before the next try; then nothing moves.
    auto [backFrom, backTo] = span(frames, [](const CardFrame& c) { return c.width < 0.995f; }, shakeTo + 1);
    REQUIRE(backFrom >= 0);
    CHECK(std::abs(backFrom - 60) <= 2);
    CHECK((backTo - backFrom + 2) / 60.0 >= 0.30);
    CHECK((backTo - backFrom + 2) / 60.0 <= 0.40);
    CHECK_FALSE(frames[std::size_t(backFrom)].showsBack);
    CHECK(backTo < tryEnds);
    for (std::size_t f = std::size_t(backTo) + 1; f < frames.size(); ++f) {
        CHECK(frames[f].showsBack);
        CHECK(frames[f].width == 1);
        CHECK(frames[f].shake == 0);
    }
}

TEST_CASE("opened straight, with no board chosen on the menu, the game deals the smallest board")
{
    Harness h;
    REQUIRE(h.open("puzzle memory"));  // as --scene "puzzle memory" opens it
    h.frame();
    auto& game = *h.get("PuzzleField").script<GamePuzzleMemoryController>();
    CHECK(game.listButton.size() == 4);
    CHECK(h.find("3") != nullptr);
    CHECK(h.find("4") == nullptr);
    CHECK(dealOf(game).pairs.size() == 2);
}
