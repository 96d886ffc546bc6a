// The matching puzzle and its drag-and-drop pieces, played headless with the mouse and with
// touches: drag the right letter into the box, step through the panels, end on the result screen.
#include "games/DragTransform.h"
#include "games/Dragdrop.h"
#include "games/GamePuzzleDragdropController.h"
#include "quiz/Scoreboard.h"
#include "tests/support/HandOff.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <cmath>

using namespace qa;
using qa::test::Harness;

namespace {

// Press at `from`, move there in a few frames, release at `to`; `during` runs on the frame before the release.
void drag(Harness& h, Vec2 from, Vec2 to, bool touch = false, const std::function<void()>& during = {})
{
    // The loop counts from 1 to 6, so the last step lands exactly on `to`. Going from x 100 to x
    // 400 the pointer passes 150, 200, 250, 300 and 350 before it reaches 400.
    const int steps = 6;
    if (touch) h.touch(TouchPhase::Began, from);
    else h.press(from);
    for (int i = 1; i <= steps; ++i) {
        Vec2 p{from.x + (to.x - from.x) * float(i) / steps, from.y + (to.y - from.y) * float(i) / steps};
        if (touch) {
            h.touch(TouchPhase::Moved, p);
        } else {
            // The mouse steps build their input by hand: `mouseHeld` has to be set again in every
            // frame, since a fresh InputState without it would present the button as up in the
            // middle of the drag.
            InputState in;
            in.pointer = p;
            in.mouseHeld = true;
            h.frame(in);
        }
    }
    // An empty std::function throws when called, hence the test. At this moment the pointer is
    // already at `to` with the button or finger still down, so a caller can look at the state of a
    // drag before it becomes a drop.
    if (during) during();
    if (touch) h.touch(TouchPhase::Ended, to);
    else h.release(to);
    h.frame();  // the layout of the piece's new parent places it
}

// The pieces of panel n: its right one and one of its wrong ones.
struct Pieces { std::string right, wrong; };
// Sorts the three pieces by their script's type, so no test depends on which place the right one
// was dealt to. For panel 1 it looks at piece_1_0 to piece_1_2; a later wrong piece overwrites an
// earlier one, so `wrong` names the last of them.
Pieces piecesOf(Harness& h, int n)
{
    Pieces p;
    for (int k = 0; k < 3; ++k) {
        std::string name = "piece_" + std::to_string(n) + "_" + std::to_string(k);
        auto* piece = h.get(name).script<Dragdrop>();
        // Stops the test before the null script would be dereferenced on the next line.
        REQUIRE(piece);
        (piece->type == namanama::benar ? p.right : p.wrong) = name;
    }
    return p;
}

// Only drops the right piece; the panel stays up until the caller taps buttonNext. Both centres
// are worked out before the drag starts, so the path stays fixed while the piece moves.
void solvePanel(Harness& h, int n, bool touch = false)
{
    drag(h, h.centreOf(piecesOf(h, n).right), h.centreOf("box_" + std::to_string(n)), touch);
}

}  // namespace

TEST_CASE("a wrong piece goes back to its slot, the right one settles in the box and its feedback shows")
{
    for (bool touch : {false, true}) {
        CAPTURE(touch);
        // A new harness for each pass, so the touch run starts from an unsolved panel and a score
        // of 0, as the mouse run did.
        Harness h;
        h.openIn("puzzle");
        Pieces p = piecesOf(h, 1);
        Object& wrong = h.get(p.wrong);
        // Slot and place are noted before the drag, because a dragged piece hangs under another
        // parent and has moved.
        Object* slot = wrong.parent();
        const Vec3 home = wrong.worldPosition();

        drag(h, h.centreOf(p.wrong), h.centreOf("box_1"), touch);
        CHECK(wrong.parent() == slot);
        // Holds one frame after the release although the piece is still seen flying home: the
        // flight shows in drawnPosition(), while worldPosition() is the resting place.
        CHECK(wrong.worldPosition() == home);
        // Null means not shown, not missing: find() passes over inactive objects, as with the
        // inactive feedback of the "drops" scene below.
        CHECK(h.find("feedback") == nullptr);
        CHECK(h.texts("scoreText").back() == "0");

        drag(h, h.centreOf(p.right), h.centreOf("box_1"), touch);
        CHECK(h.get(p.right).parent() == &h.get("box_1"));
        CHECK(h.get(p.right).worldPosition() == h.get("box_1").worldPosition());
        CHECK(h.find("feedback") != nullptr);
        CHECK(h.find("buttonNext") != nullptr);
        CHECK(h.texts("scoreText").back() == "1");
        CHECK(GamePuzzleDragdropController::score(*h.engine) == 1);

        // Moved about and dropped in its box again, the piece is no second match.
        drag(h, h.centreOf(p.right), h.centreOf("box_1"), touch);
        CHECK(h.get(p.right).parent() == &h.get("box_1"));
        CHECK(h.texts("scoreText").back() == "1");
        CHECK(GamePuzzleDragdropController::score(*h.engine) == 1);
    }
}

TEST_CASE("during a drag the piece follows the finger under its grandparent and lets rays pass to the box")
{
    Harness h;
    h.openIn("puzzle");
    Pieces p = piecesOf(h, 1);
    Object& piece = h.get(p.right);
    // Piece, slot, panel: the grandparent has to be read before the press, since during the drag
    // the piece's own parent is the panel and the same expression would climb one level too far.
    Object* panel = piece.parent()->parent();
    const Vec2 box = h.centreOf("box_1");
    drag(h, h.centreOf(p.right), box, false, [&] {
        CHECK(piece.parent() == panel);
        CHECK_FALSE(piece.canvasGroup->blocksRaycasts);
        Vec2 at = h.engine->camera().worldToScreen(piece.worldPosition());
        CHECK(at.x == doctest::Approx(box.x));
        CHECK(at.y == doctest::Approx(box.y));
        CHECK(piece.worldPosition().z == 0);
        // The piece lies right under the pointer here, yet the hit is the box. This rests on
        // blocksRaycasts being off: once it is on again after the drop, the same point hits the
        // piece, and during a drag that would hide the target.
        CHECK(h.engine->hitTest(box) == &h.get("box_1"));
    });
    CHECK(piece.canvasGroup->blocksRaycasts);
    CHECK(h.engine->hitTest(box) == &piece);
}

TEST_CASE("the next button steps through the panels, after the last one the round ends with every match counted")
{
    Harness h;
    // Results of an earlier quiz. The puzzle has to leave them as they are, which is why 3 and 18
    // come back as the last two values of the hand-off check.
    Scoreboard::scoreSalah = 3;
    Scoreboard::totalSoal = 18;
    h.openIn("puzzle");
    // Panel 1 is played outside the loop so that the change to panel 2 can be looked at closely:
    // old panel gone, feedback hidden, level label at 2.
    solvePanel(h, 1);
    h.tap("buttonNext");
    h.frame();
    CHECK(h.find("panel_1") == nullptr);
    CHECK(h.find("panel_2") != nullptr);
    CHECK(h.find("feedback") == nullptr);
    CHECK(h.texts("txtLevel").back() == "2");


    for (int n = 2; n <= 20; ++n) {
        CAPTURE(n);
        REQUIRE(h.find("panel_" + std::to_string(n)));
        // Even panels are solved by touch and odd ones by mouse, so one round covers both kinds of
        // input: 2 by touch, 3 by mouse.
        solvePanel(h, n, n % 2 == 0);
        h.tap("buttonNext");
        h.frame();
    }
    CHECK(h.scene() == "Scoreboard");
    // Twenty panels with one match each give 20. The tap after panel 20 has already changed the
    // scene, so there is no wait before this.
    qa::test::checkHandOff({Scoreboard::PUZZLE, "puzzle", 20, 3, 18});
    h.frame();
    // An x of -200 is the parking place out of view; a star standing anywhere else has been
    // brought in.
    CHECK(h.get("star_3").worldPosition().x != -200);
}

TEST_CASE("the matching screen: four pieces in one row of 110-pixel cells, and 62 seconds to the result screen")
{
    Harness h;
    h.openIn("menu permainan");
    h.tap("button_game_puzzle");
    h.waitFor("puzzle", 2);
    h.frame();
    // The reference is used only while the puzzle screen is up; after the countdown the test reads
    // the recorded labels instead.
    auto& game = *h.get("PuzzleField").script<GamePuzzleDragdropController>();
    CHECK(game.row == 1);
    CHECK(h.get("PuzzleField").grid->cellSize == Vec2{110, 110});
    CHECK(h.get("PuzzleField").grid->constraintCount == 1);
    REQUIRE(game.listButton.size() == 4);
    for (int i = 0; i < 4; ++i) {
        CHECK(game.listButton[std::size_t(i)] == &h.get(std::to_string(i)));
        // One row means one height: the cards "0" to "3" all have the y of card "0".
        CHECK(h.get(std::to_string(i)).worldPosition().y == doctest::Approx(h.get("0").worldPosition().y));
    }
    CHECK(game.spritePuzzles.size() == 28);
    solvePanel(h, 1);
    while (h.scene() == "puzzle") h.frame();
    // Read after the screen has changed, so this is the record of what the label showed, first
    // value in front and last at the back. The 62 seconds spread over the 31 values from 30 to 0
    // come to two seconds a value.
    const auto shown = h.texts("textWrongScore");
    CHECK(shown.front() == "30");
    CHECK(std::find(shown.begin(), shown.end(), "31") == shown.end());
    CHECK(shown.back() == "0");
    // One solved panel counts as 1, although the other nineteen were never reached when the time
    // ran out.
    qa::test::checkHandOff({Scoreboard::PUZZLE, "puzzle", 1});
}

TEST_CASE("a target takes only pieces of its own type, and nothing that is no piece")
{
    Harness h;
    // Two boxes of opposite type share one feedback, and only the right one is tied to the level
    // label. The piece sits two levels down, holder then slot, because a drag hangs it under its
    // grandparent. The stone has a collider but no Dragdrop.
    h.assets.addScene("drops", R"({"objects": [
        {"name": "feedback", "active": false},
        {"name": "counter", "text": {"text": ""}},
        {"name": "label", "scripts": [{"class": "levelnya", "level": 5, "leveltext": "counter"}]},
        {"name": "wrongbox", "position": [-3, 0], "collider": {"box": [2, 2]},
         "scripts": [{"class": "droplocation", "type": "salah", "g1": "feedback"}]},
        {"name": "rightbox", "position": [3, 0], "collider": {"box": [2, 2]},
         "scripts": [{"class": "droplocation", "type": "benar", "g1": "feedback", "levelLabel": "label"}]},
        {"name": "holder", "children": [{"name": "slot", "position": [0, -3], "children": [
            {"name": "piece", "collider": {"box": [1, 1]}, "canvasGroup": {}, "scripts": [{"class": "Dragdrop", "type": "benar"}]}]}]},
        {"name": "stone", "position": [0, 3], "collider": {"box": [1, 1]}}]})");
    REQUIRE(h.open("drops"));
    h.frame();
    CHECK(h.texts("counter").back() == "5");
    drag(h, h.centreOf("stone"), h.centreOf("rightbox"));
    CHECK(h.find("feedback") == nullptr);
    drag(h, h.centreOf("piece"), h.centreOf("wrongbox"));
    CHECK(h.get("piece").parent() == &h.get("slot"));
    CHECK(h.find("feedback") == nullptr);
    // The scene gives the box no level, so 1 is its starting value; a refused piece must not raise
    // it.
    CHECK(h.get("wrongbox").script<droplocation>()->level == 1);
    // Dropped where no target is, the piece keeps the place it was dropped at under its old parent.
    drag(h, h.centreOf("piece"), {100, 700});
    CHECK(h.get("piece").parent() == &h.get("slot"));
    CHECK(h.centreOf("piece").x == doctest::Approx(100));
    // Starts from where the piece was left at x 100, not from its slot: centreOf is asked again
    // for each drag.
    drag(h, h.centreOf("piece"), h.centreOf("rightbox"));
    CHECK(h.get("piece").parent() == &h.get("rightbox"));
    CHECK(h.find("feedback") != nullptr);
    // An accepted piece raises two counts by one: the box's own level from 1 to 2, and the label's
    // from 5 to 6, which the counter text then shows.
    CHECK(h.get("rightbox").script<droplocation>()->level == 2);
    CHECK(h.texts("counter").back() == "6");
}

TEST_CASE("a DragTransform object jumps to the finger and keeps its depth")
{
    Harness h;
    h.assets.addScene("follow", R"({"objects": [
        {"name": "ball", "position": [1, 1, 3], "collider": {"box": [2, 2]}, "scripts": [{"class": "DragTransform"}]}]})");
    REQUIRE(h.open("follow"));
    h.frame();
    Vec2 grab = h.centreOf("ball");
    // The offset tells a jump from a relative drag: an object that kept its distance to the
    // pointer would end 30 pixels to the left of it and fail the x check below.
    grab.x += 30;  // off its centre
    h.press(grab);
    CHECK(h.logs().at(0) == "Mouse Down");
    CHECK(h.logs().at(1) == "(720.0, 320.0, 3.0)");
    InputState held;
    held.pointer = {900, 600};
    held.mouseHeld = true;
    h.frame(held);
    CHECK(h.logs().back() == "Mouse Drag");
    Vec3 at = h.get("ball").worldPosition();
    Vec3 want = h.engine->camera().screenToWorld({900, 600});
    CHECK(at.x == doctest::Approx(want.x));
    CHECK(at.y == doctest::Approx(want.y));
    // Depth is checked against the ball's starting z and not against `want`, because the pointer
    // gives only x and y.
    CHECK(at.z == 3);
}

TEST_CASE("ObjectBase: poses, trigger colliders while dragged, and validity from overlaps")
{
    Harness h;
    // The block stands at -5 inside a tray at 1, so its world x is -4. The knob is its child,
    // while the handle is a separate object that the script refers to by name.
    h.assets.addScene("blocks", R"({"objects": [
        {"name": "tray", "position": [1, 0], "children": [
            {"name": "block", "position": [-5, 0], "collider": {"box": [1, 1]},
             "scripts": [{"class": "ObjectBase", "feedbackSize": 2.5, "childColliders": ["knob"], "inputCollider": "handle"}],
             "children": [{"name": "knob", "position": [0.8, 0], "collider": {"box": [0.5, 0.5]}}]}]},
        {"name": "handle", "collider": {"box": [1, 1]}},
        {"name": "wall", "position": [4, 0], "collider": {"box": [1, 4]}}]})");
    REQUIRE(h.open("blocks"));
    h.frame();
    Object& block = h.get("block");
    auto& base = *block.script<ObjectBase>();
    CHECK(base.GetFeedbackPos() == Vec3{-4, 0, 0});
    CHECK(base.GetFeedbackSize() == Vec3{2.5f, 2.5f, 1});
    // The pose at this point, (-4, 0, 0) and unturned, is the one that Restart brings back at the
    // end of the test.
    base.Setup();

    base.DragMode();
    // Leaving the tray must not move the block: its local x changes from -5 to -4 so that the
    // world x stays -4.
    CHECK(block.parent() == nullptr);
    CHECK(block.worldPosition() == Vec3{-4, 0, 0});
    CHECK(block.collider->trigger);
    CHECK(h.get("knob").collider->trigger);
    CHECK(h.find("handle") == nullptr);
    CHECK(base.GetValidPos());

    // Over the wall the pose is invalid for as long as they overlap; off it, valid again.
    block.setWorldPosition({3.6f, 0, 0});
    // At x 3.6 the block spans 3.1 to 4.1 and the wall 3.5 to 4.5, so they overlap by 0.6. The
    // flag follows the overlaps found in a frame, so one has to run before it is read.
    h.frame();
    CHECK_FALSE(base.GetValidPos());
    base.SetValidPos(true);
    h.frame();
    CHECK_FALSE(base.GetValidPos());  // the overlap is reported again every frame
    block.eulerAngles = {0, 0, 90};
    base.RotationEnded();
    CHECK(block.eulerAngles == Vec3{0, 0, 0});  // turned back: the turn ended in an overlap
    CHECK_FALSE(block.collider->trigger);

    // The refused turn ended with a solid collider, so the next drag has to enter drag mode again
    // to get its trigger back.
    base.DragMode();
    block.setWorldPosition({0, 2, 0});
    // Block and knob now reach no further than x 1.05, well short of the wall's edge at 3.5, so
    // the earlier overlap must stop counting.
    h.frame();
    h.frame();
    CHECK(base.GetValidPos());
    block.eulerAngles = {0, 0, 45};
    base.RotationEnded();
    // Undoes what DragMode set up, with the handle shown again and the knob solid, and leaves (0,
    // 2, 0) with the 45 degree turn as the pose Reset returns to.
    base.Dropped();
    CHECK(h.find("handle") != nullptr);
    CHECK_FALSE(h.get("knob").collider->trigger);

    block.setWorldPosition({-1, -1, 0});
    block.eulerAngles = {0, 0, 10};
    base.Reset();  // back to the last pose: where it was dropped, with the kept turn
    CHECK(block.worldPosition() == Vec3{0, 2, 0});
    CHECK(block.eulerAngles == Vec3{0, 0, 45});
    // Reset leaves the collider a trigger, as DragMode does.
    CHECK(block.collider->trigger);
    base.Restart();  // back to the start pose
    CHECK(block.worldPosition() == Vec3{-4, 0, 0});
    CHECK(block.eulerAngles == Vec3{0, 0, 0});
}

TEST_CASE("a refused letter flies back from the box over several frames, then shakes, the right one flies in")
{
    Harness h;
    h.openIn("puzzle");
    Pieces p = piecesOf(h, 1);
    Object& wrong = h.get(p.wrong);
    const Vec3 home = wrong.worldPosition();
    const Vec3 box = h.get("box_1").worldPosition();

    drag(h, h.centreOf(p.wrong), h.centreOf("box_1"));
    // Drawn near the box just after the release, and still on its way three frames later.
    std::vector<float> away;
    // The drag has already run one frame after the release, so away[0] is that frame and away[f]
    // is f frames later. Each entry is the distance from home as drawn, read before the next frame
    // runs.
    for (int f = 0; f < 40; ++f) {
        Vec3 d = wrong.drawnPosition() - home;
        away.push_back(std::hypot(d.x, d.y));
        h.frame();
    }
    // The limits below are shares of this distance, so they hold wherever the box and slot stand:
    // for 5 units, away[0] has to be over 3 and away[3] over 1.5.
    const float start = std::hypot(box.x - home.x, box.y - home.y);
    CHECK(away[0] > 0.6f * start);
    CHECK(away[3] > 0.3f * start);
    CHECK(away[14] < 0.3f);  // home after the flight; then the shake, across, around its place
    float shake = 0;
    // Starts at frame 19, when the flight is over, so that the largest distance found comes from
    // the shake alone.
    for (int f = 19; f < 40; ++f) shake = std::max(shake, std::fabs(away[std::size_t(f)]));
    CHECK(shake > 0.05f);
    h.wait(0.5);
    CHECK(wrong.drawnPosition() == home);

    // The right letter flies into the box and does not shake.
    Object& right = h.get(p.right);
    drag(h, h.centreOf(p.right), h.centreOf("box_1"));
    CHECK(right.parent() == &h.get("box_1"));
    // Looks at frame 18 and again at frame 28 after the drop. The second look falls in the stretch
    // where the refused letter was still shaking.
    h.frames(18);
    CHECK(right.drawnPosition() == right.worldPosition());
    h.frames(10);
    CHECK(right.drawnPosition() == right.worldPosition());
}

TEST_CASE("in English the puzzle's badge and letter names are English")
{
    Harness h;
    h.openIn("puzzle", "English");
    h.frame();
    // The badge belongs to feedback that stays hidden until a match, so the plain find() would
    // give null here.
    Object* badge = h.engine->findIncludingInactive("feedback_badge");
    REQUIRE(badge);
    CHECK(badge->sprite->sprite == "sprites/games/feedback_en.png");
    // The first panel that asks by name shows the letter's English page name.
    Object* prompt = h.engine->findIncludingInactive("prompt_1");
    REQUIRE(prompt);
    // Only the ending is compared, so the check does not depend on which letter panel 1 asks for.
    CHECK(prompt->sprite->sprite.ends_with("_en.png"));
}

namespace {

// Waits up to `seconds` for the hint's ghost to come into view; what it carries then, and the
// nearest it comes to `box` on its way.
struct HintSeen { std::string carried; float nearest = 100; };
// Steps frame by frame through waiting, in view and gone again. If the ghost never comes,
// `carried` stays empty and `nearest` stays at 100, so a check for a near pass fails too.
HintSeen watchHint(Harness& h, const std::string& box, double seconds)
{
    Object& ghost = h.get("hint_ghost");
    HintSeen seen;
    const Vec3 target = h.get(box).worldPosition();
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        h.frame();
        // A ghost at x -200 is parked. Before the first sight that means keep waiting; after it,
        // the hint is over and the watch ends early.
        if (ghost.worldPosition().x == -200) {
            if (!seen.carried.empty()) break;  // it came and went
            continue;
        }
        if (seen.carried.empty()) seen.carried = ghost.sprite->sprite;
        seen.nearest = std::min(seen.nearest, std::hypot(ghost.worldPosition().x - target.x, ghost.worldPosition().y - target.y));
    }
    return seen;
}

// The letter a piece shows, from its picture's name ("sprites/games/piece_21_qof.png").
std::string letterOf(Harness& h, const std::string& piece)
{
    std::string s = h.get(piece).sprite->sprite;
    // Cuts off everything up to and including "piece_" and the four characters of ".png". In the
    // example above the mark is at 14 and the name has 30 characters, so 30 - 14 - 6 - 4 = 6 are
    // kept from 20 on: "21_qof". The number stays, because the sound files carry it too.
    return s.substr(s.find("piece_") + 6, s.size() - s.find("piece_") - 6 - 4);
}

}  // namespace

TEST_CASE("the puzzle opens with a hand dragging the right letter's ghost to the box, the letters stay put")
{
    Harness h;
    h.openIn("puzzle");
    Pieces p = piecesOf(h, 1);
    const Vec3 piece = h.get(p.right).worldPosition();
    HintSeen seen = watchHint(h, "box_1", 4);
    CHECK(seen.carried == h.get(p.right).sprite->sprite);
    CHECK(seen.nearest < 0.5f);
    CHECK(h.get("hint_ghost").worldPosition().x == -200);
    CHECK(h.get("hint_hand").worldPosition().x == -200);
    // Only the ghost travels; the real piece must not move, and the ghost reaching the box must
    // not count as a drop, so no feedback appears.
    CHECK(h.get(p.right).worldPosition() == piece);
    CHECK(h.find("feedback") == nullptr);
}

TEST_CASE("on every panel a child who waits is shown the right letter going into the box, never a wrong one")
{
    Harness h;
    h.openIn("puzzle");
    // Two watches of up to 12 seconds on each of twenty panels can take 480 seconds, far more than
    // a normal round of 62.
    h.get("PuzzleField").script<GamePuzzleDragdropController>()->countdown.timer = 1000;  // time to wait on every panel
    for (int n = 1; n <= 20; ++n) {
        CAPTURE(n);
        const std::string box = "box_" + std::to_string(n);
        REQUIRE(h.find("panel_" + std::to_string(n)));
        Pieces p = piecesOf(h, n);
        // Panel 1 shows it at once; every panel shows it again to a child who does nothing.
        HintSeen seen = watchHint(h, box, 12);
        CHECK(seen.carried == h.get(p.right).sprite->sprite);
        CHECK(seen.nearest < 0.5f);
        solvePanel(h, n);
        // Solved, the panel shows no more hints.
        CHECK(watchHint(h, box, 12).carried.empty());
        // After panel 20 the button would leave for the result screen, so the last panel is not
        // stepped on from.
        if (n < 20) {
            h.tap("buttonNext");
            h.frame();
        }
    }
}

TEST_CASE("a hint that would drag a piece its box refuses is a content fault")
{
    Harness h;
    // The two scenes differ only in the piece named in `pairs`; the hint's own `first` is the
    // right piece in both, so a fault can come only from the list.
    auto scene = [](const char* piece) {
        return std::string(R"({"objects": [
        {"name": "box", "position": [3, 0], "collider": {"box": [2, 2]}, "scripts": [{"class": "droplocation", "type": "benar"}]},
        {"name": "slot", "children": [
            {"name": "right", "position": [-3, 0], "collider": {"box": [1, 1]}, "canvasGroup": {}, "scripts": [{"class": "Dragdrop", "type": "benar"}]},
            {"name": "wrong", "position": [0, -3], "collider": {"box": [1, 1]}, "canvasGroup": {}, "scripts": [{"class": "Dragdrop", "type": "salah"}]}]},
        {"name": "ghost"},
        {"name": "hand", "sprite": {"image": "sprites/ui/hand.png"}, "scripts": [{"class": "GameHint", "kind": "drag",
            "first": "right", "second": "box", "ghost": "ghost", "pairs": [{"first": ")") + piece + R"(", "second": "box"}]}]}]})";
    };
    h.assets.addScene("hint right", scene("right"));
    h.assets.addScene("hint wrong", scene("wrong"));
    CHECK(qa::test::contentFaultsOf(h, "hint right").empty());
    auto faults = qa::test::contentFaultsOf(h, "hint wrong");
    REQUIRE(faults.size() == 1);
    // The quotes are part of the search: the scene is called "hint wrong", so the bare word could
    // match without the piece being named.
    CHECK(faults[0].find("'wrong'") != std::string::npos);
}

TEST_CASE("each drop on the box says whether it was right, then the letter dropped")
{
    for (const char* language : {"Indonesia", "English"}) {
        CAPTURE(language);
        Harness h;
        h.openIn("puzzle", language);
        // Ends in "id_" for Indonesia and "en_" for English. The rest of the file name is left
        // open, so any praise clip in the right language passes.
        const std::string praise = std::string("audio/ui/praise_") + (language[0] == 'I' ? "id_" : "en_");
        h.wait(3);  // past the panel's own word
        Pieces p = piecesOf(h, 1);
        // The clip list only grows, so its size now is the index of the next sound. With one clip
        // played so far, heard[1] must be the verdict and heard[2] the letter.
        std::size_t before = h.clips().size();
        drag(h, h.centreOf(p.wrong), h.centreOf("box_1"));
        h.wait(2.5);
        auto heard = h.clips();
        // Guards the two lookups below, which would read past the end if a sound were missing.
        REQUIRE(heard.size() >= before + 2);
        CHECK(heard[before] == "audio/ui/wrong.ogg");
        CHECK(heard[before + 1] == "audio/hijaiyah/" + letterOf(h, p.wrong) + ".ogg");

        before = heard.size();
        drag(h, h.centreOf(p.right), h.centreOf("box_1"));
        h.wait(3.5);
        heard = h.clips();
        REQUIRE(heard.size() >= before + 2);
        CHECK(heard[before].starts_with(praise));
        CHECK(heard[before + 1] == "audio/hijaiyah/" + letterOf(h, p.right) + ".ogg");
    }
}

TEST_CASE("each panel speaks its letter when it opens and again when its name is tapped")
{
    Harness h;
    h.openIn("puzzle");
    for (int n = 1; n <= 4; ++n) {
        CAPTURE(n);
        const std::string letter = "audio/hijaiyah/" + letterOf(h, piecesOf(h, n).right) + ".ogg";
        h.wait(1.5);
        auto heard = h.clips();
        // Counts over the whole visit, not just this panel, so it holds only while the first four
        // panels ask for four different letters. 1 is the word spoken on opening; the tap below
        // makes it 2.
        CHECK(std::count(heard.begin(), heard.end(), letter) == 1);
        // Whatever asks (a name, a speaker, a picture), a tap on it says the letter.
        h.tap("prompt_" + std::to_string(n));
        h.wait(1.5);
        heard = h.clips();
        CHECK(std::count(heard.begin(), heard.end(), letter) == 2);
        solvePanel(h, n);
        // The drop speaks the letter once more, after this panel's counts are taken; the wait lets
        // praise and letter play before the next panel opens.
        h.wait(3.5);
        h.tap("buttonNext");
        h.frame();
    }
}
