// What every screen script relies on the engine for: the order of a frame's steps, world
// positions through scaled parents, voices, strokes, the text trace, strict scene files, removal
// of destroyed objects and the keep-alive hand-over.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>

using namespace qa;
using qa::test::Harness;

namespace {

// Logs each step it gets, so the trace shows the order of a frame.
class StepLogger : public Script {
public:
    void awake() override { engine().log("awake"); }
    void start() override
    {
        // Both coroutines start in the same call but come back at different points: the
        // end-of-frame one after the last onGUI of frame 1, the timed one in frame 2, between
        // update and the text trace.
        engine().log("start");
        startCoroutine(afterWait());
        startCoroutine(atFrameEnd());
    }
    void onMouseOver() override { engine().log("over"); }
    void update() override
    {
        engine().log("update");
        // The text differs in each frame, so each frame leaves a text entry that shows where text
        // is traced among the steps.
        gameObject().text->text = "frame " + std::to_string(++frames_);
        // The destroy and the screen change are asked for in the middle of frame 2. The expected
        // trace has the timed coroutine, the text and onGUI still running after them, so neither
        // request may cut the frame short.
        if (frames_ == 2) {
            engine().destroy(engine().find("doomed"));
            engine().loadScene("next");
        }
    }
    void onGUI() override { engine().log("gui"); }

private:
    Sequence afterWait()
    {
        // The wait is over by the next frame, but the coroutine resumes only after that frame's
        // update.
        co_await seconds(0.001);
        engine().log("timed");
    }
    Sequence atFrameEnd()
    {
        co_await endOfFrame();
        engine().log("end of frame");
    }
    int frames_ = 0;
};

// Writes the name of each object as it is destroyed, so a test can check both that the callback
// ran and in what order.
class LogsDestroy : public Script {
public:
    void onDestroy() override { engine().log("destroyed " + gameObject().name); }
};

// Joins kind and detail with a space, so one list covers scenes, logs and texts in the order they
// happened. A text entry's detail holds the object name, a tab and the text, as in "text
// steps\tframe 1".
std::vector<std::string> traceLines(const Harness& h)
{
    std::vector<std::string> out;
    for (const auto& e : h.trace.entries()) out.push_back(e.kind + " " + e.detail);
    return out;
}

}  // namespace

TEST_CASE("a frame runs its steps in the documented order")
{
    Harness h(qa::test::fixtureAssets());
    // The classes are registered before the scene that names them is opened.
    h.registry.add<StepLogger>("StepLogger");
    h.registry.add<LogsDestroy>("LogsDestroy");
    h.assets.addScene("order", R"({"objects": [
      {"name": "steps", "sprite": "sprites/square.png", "collider": "sprite", "text": {}, "scripts": [{"class": "StepLogger"}]},
      {"name": "doomed", "scripts": [{"class": "LogsDestroy"}]}]})");
    h.assets.addScene("next", R"({"objects": [{"name": "marker"}]})");
    REQUIRE(h.open("order"));
    InputState over;
    // The pointer rests on the middle of the sprite, whose collider follows the sprite, so
    // onMouseOver is due in both frames. The position can only be asked for once the scene is
    // open.
    over.pointer = h.centreOf("steps");
    h.frame(over);
    h.frame(over);
    // The whole trace is compared, so an extra, missing or swapped step fails. A step added to the
    // engine's frame that leaves a trace must be added here too.
    CHECK(traceLines(h) == std::vector<std::string>{
        "scene order", "log awake",                                                        // the load
        // frame 1, the screen's first: a layout-only overlay pass before the drawing
        "log start", "log over", "log update", "log gui", "text steps\tframe 1", "log gui", "log end of frame",
        "log over", "log update", "log timed", "text steps\tframe 2", "log gui",                       // frame 2
        "log destroyed doomed", "scene next"});
    // Only the second scene has a marker, so finding it shows that the new objects are in place
    // and not just that the change was traced.
    CHECK(h.find("marker"));
}

TEST_CASE("a child's world position and size go through its parent's position and scale")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("family", R"({"objects": [
      {"name": "parent", "position": [1, 0], "scale": [2, 3, 1], "children": [
        {"name": "child", "position": [1, 1], "scale": [0.5, 0.5, 1], "sprite": "sprites/square.png", "collider": "sprite"}]}]})");
    REQUIRE(h.open("family"));
    Object& child = h.get("child");
    // The parent's scale is applied to the child's position before the parent's position is added:
    // x is 1 + 2 * 1 = 3 and y is 0 + 3 * 1 = 3. The scales multiply, 2 * 0.5 = 1 and 3 * 0.5 =
    // 1.5, and all these values are exact in a float.
    CHECK(child.worldPosition() == Vec3{3, 3, 0});
    CHECK(child.worldScale() == Vec3{1, 1.5f, 1});
    child.setWorldPosition({5, 6, 0});
    // Setting a world position runs the same sum backwards: (5 - 1) / 2 = 2 and (6 - 0) / 3 = 2.
    CHECK(child.localPosition == Vec3{2, 2, 0});
    // The hit test finds the child where the scaled parent puts it, and nowhere else.
    CHECK(h.engine->hitTest(h.engine->camera().worldToScreen({5, 6, 0})) == &child);
    // This is the child's local position read as if it were a world position, the place where a
    // hit test that ignored the parent would find it.
    CHECK(h.engine->hitTest(h.engine->camera().worldToScreen({2, 2, 0})) == nullptr);
}

TEST_CASE("playing an object's audio again stops what it played before")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("voice", R"({"objects": [{"name": "speaker", "audio": "audio/click_long.ogg"}]})");
    REQUIRE(h.open("voice"));
    Object& speaker = h.get("speaker");
    h.engine->play(speaker);
    // The id is kept before the second play, which puts a new one in the same field.
    VoiceId first = speaker.audio->voice;
    // Without this, a clip that never started would pass the check below that the first voice has
    // stopped.
    REQUIRE(h.headless.audio.isPlaying(first));
    h.engine->play(speaker);
    CHECK_FALSE(h.headless.audio.isPlaying(first));
    CHECK(h.engine->isPlaying(speaker));
    CHECK(speaker.audio->voice != first);
}

TEST_CASE("a copied stroke is a line of its own, and each object's text is traced only when it changes")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("strokes", R"({"objects": [{"name": "stroke", "line": {}}, {"name": "label", "text": {"text": "a"}}]})");
    REQUIRE(h.open("strokes"));
    Object& stroke = h.get("stroke");
    stroke.line->vertices = {{0, 0, 0}, {1, 1, 0}};
    h.frame();
    // The stroke has its id before it is copied, so a copy that took the id along would clash with
    // it in the comparison below.
    REQUIRE(stroke.line->id != 0);
    Object* copy = h.engine->instantiate(stroke, {0, 0, 0});
    REQUIRE(copy);
    copy->line->vertices = {{2, 0, 0}, {3, 1, 0}};
    h.frame();
    CHECK(copy->line->id != 0);
    CHECK(copy->line->id != stroke.line->id);

    // Three more frames with the same text add nothing to the trace, and three frames after the
    // change add a single entry.
    h.frames(3);
    CHECK(h.texts("label") == std::vector<std::string>{"a"});
    h.get("label").text->text = "b";
    h.frames(3);
    CHECK(h.texts("label") == std::vector<std::string>{"a", "b"});
}

TEST_CASE("a destroyed object and its children leave the scene at the end of the frame")
{
    Harness h(qa::test::fixtureAssets());
    h.registry.add<LogsDestroy>("LogsDestroy");
    h.assets.addScene("doomed", R"({"objects": [
      {"name": "box", "scripts": [{"class": "LogsDestroy"}], "children": [{"name": "inside", "scripts": [{"class": "LogsDestroy"}]}]},
      {"name": "stays"}]})");
    REQUIRE(h.open("doomed"));
    h.frame();
    h.engine->destroy(h.find("box"));
    // The scene's list is flat and counts children too: box, inside and stays make 3.
    CHECK(h.engine->scene()->objects.size() == 3);  // marked, still there until the frame ends
    h.frame();
    // The search covers inactive objects, so switching the box off instead of removing it would
    // not pass.
    CHECK_FALSE(h.engine->findIncludingInactive("box"));
    CHECK_FALSE(h.engine->findIncludingInactive("inside"));
    CHECK(h.engine->scene()->objects.size() == 1);
    // The parent is told before its child, and each of them once.
    CHECK(h.logs() == std::vector<std::string>{"destroyed box", "destroyed inside"});
}

TEST_CASE("a keep-alive object gives way to a keep-alive object of the same name on the next screen")
{
    Harness h(qa::test::fixtureAssets());
    // The two scenes differ only in the clip, which is how the last check tells whose object is
    // left.
    h.assets.addScene("one", R"({"objects": [{"name": "music", "keepAlive": true, "audio": "audio/word.ogg"}]})");
    h.assets.addScene("two", R"({"objects": [{"name": "music", "keepAlive": true, "audio": "audio/click.ogg"}]})");
    REQUIRE(h.open("one"));
    h.engine->play(h.get("music"));
    h.engine->loadScene("two");
    h.frame();
    REQUIRE(h.scene() == "two");
    auto& objects = h.engine->scene()->objects;
    // Counting the objects shows that the old one is not left beside the new one, which a lookup
    // by name could miss.
    CHECK(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->name == "music"; }) == 1);
    CHECK(h.get("music").audio->clip == "audio/click.ogg");
}

TEST_CASE("two screens asked for in one frame: the last opens and the dropped one is logged")
{
    Harness h(qa::test::fixtureAssets());
    for (const char* name : {"home", "first", "second"}) h.assets.addScene(name, R"({"objects": [{"name": "marker"}]})");
    REQUIRE(h.open("home"));
    h.engine->loadScene("first");
    h.engine->loadScene("second");
    h.frame();
    CHECK(h.scene() == "second");
    // The dropped screen must not open even for a moment, so it may not appear in the list of
    // opened scenes.
    CHECK(h.scenes() == std::vector<std::string>{"home", "second"});
    REQUIRE(h.logs().size() == 1);
    CHECK(h.logs()[0].find("'first'") != std::string::npos);
}

TEST_CASE("bad scene files are reported with their place and never crash")
{
    struct Case { const char* name; const char* json; const char* mentions; };
    // The name of each case is also its scene's name, and so part of the file name the message
    // must give. The misspelt field differs from the right one in a single capital, so field names
    // are matched by case. The ambiguous reference has two objects called "t", hence "2 times".
    const Case cases[] = {
        {"syntax", R"({"objects": [ {"name": "x",, } ]})", "scenes/syntax.json"},
        {"unknown key", R"({"objects": [{"name": "x", "colour": [1, 0, 0]}]})", "'colour': unknown key"},
        {"unknown component key", R"({"objects": [{"name": "x", "audio": {"clip": "audio/click.ogg", "loud": 1}}]})",
         "'loud': unknown key"},
        {"unknown script", R"({"objects": [{"name": "x", "scripts": [{"class": "NoSuchScript"}]}]})", "script 'NoSuchScript'"},
        {"wrong type", R"({"objects": [{"name": "x", "scripts": [{"class": "Splashscreen", "delayTime": "soon"}]}]})",
         "field 'delayTime'"},
        {"misspelt field", R"({"objects": [{"name": "x", "scripts": [{"class": "Splashscreen", "delaytime": 2}]}]})",
         "field 'delaytime'"},
        {"ambiguous reference", R"({"objects": [{"name": "t", "text": {}}, {"name": "t"},
            {"name": "s", "scripts": [{"class": "Scoreboard", "txtScoreBenar": "t"}]}]})", "2 times"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        // A fresh harness for each case keeps the log lines of one bad file out of the next one's
        // checks.
        Harness h(qa::test::fixtureAssets());
        h.assets.addScene("home", R"({"objects": [{"name": "marker"}]})");
        h.assets.addScene(c.name, c.json);
        REQUIRE(h.open("home"));
        h.engine->loadScene(c.name);
        h.frame();
        // A screen that fails to load leaves the current one open.
        CHECK(h.scene() == "home");
        auto logs = h.logs();
        // Taking the last line of an empty list is undefined, so the test case stops here if
        // nothing was logged.
        REQUIRE(!logs.empty());
        CAPTURE(logs.back());
        CHECK(logs.back().find(c.mentions) != std::string::npos);
        CHECK(logs.back().find(c.name) != std::string::npos);
    }
    SUBCASE("a screen that does not exist is logged by name")
    {
        Harness h(qa::test::fixtureAssets());
        h.assets.addScene("home", R"({"objects": [{"name": "marker"}]})");
        REQUIRE(h.open("home"));
        h.engine->loadScene("nowhere");
        h.frame();
        CHECK(h.scene() == "home");
        CHECK(h.logs().back().find("nowhere") != std::string::npos);
        // Opening a missing screen directly reports the failure through the return value, where
        // loadScene above leaves only the log line.
        CHECK_FALSE(Harness(qa::test::fixtureAssets()).open("nowhere"));
    }
}
