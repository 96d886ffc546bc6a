// Damaged scene files: every fault is one logged line naming what is wrong, and the app stays
// on the screen it shows.
#include "tests/support/Harness.h"

#include "engine/Scene.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

namespace {

// A count of zero gives an empty string.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Builds the inside of a JSON array, with a comma before all entries but the first: uses("c", 2)
// gives {"use": "c"}, {"use": "c"}.
std::string uses(const std::string& name, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"use": ")" + name + R"("})";
    return out;
}

// `depth` objects, each the only child of the one before.
std::string nestedChildren(int depth)
{
    // Each level opens an object and an array, and the closing part repeats as often as the
    // opening one. A depth of 30 makes 2 + 30 * 2 + 1 = 63 levels of JSON with the outer record,
    // its list and the leaf. That stays within the 64 the reader accepts, so the limit of 24 on
    // children is the one that reports it.
    return R"({"objects": [)" + repeat(R"({"name": "n", "children": [)", depth) + R"({"name": "leaf"})" +
           repeat("]}", depth) + "]}";
}

// The scene is a std::string because several cases are put together by the helpers above; the
// other two are plain literals.
struct Damaged {
    const char* what;
    std::string scene;
    const char* error;  // part of the logged line
};

// The number cases sit just beyond different limits: 1e400 does not fit a double, 1e300 and -1e39
// fit a double but not a float, and 5000000000 is past the int maximum of 2147483647. The template
// cases are short files that grow when built: 30 "a" with 30 "b" each and 30 "c" in each of those
// make 27,000 "c" alone, at a depth of three, so the limit on the number of objects has to stop
// them, not the one on depth.
const Damaged kDamaged[] = {
    {"a number too large for a double", R"({"objects": [{"name": "a", "sprite": {"image": "sprites/square.png", "layer": 1e400}}]})",
     "number overflow"},
    {"a huge layer", R"({"objects": [{"name": "a", "sprite": {"image": "sprites/square.png", "layer": 1e59}}]})",
     "'layer': 1e+59 is out of range"},
    {"a fractional order", R"({"objects": [{"name": "a", "sprite": {"image": "sprites/square.png", "order": 2.5}}]})",
     "'order': expected a whole number, not 2.5"},
    {"an integer past int", R"({"objects": [{"name": "a", "text": {"text": "x", "layer": 5000000000}}]})",
     "'layer': 5000000000 is out of range"},
    {"a negative integer past int", R"({"objects": [{"name": "a", "line": {"layer": -5000000000}}]})",
     "'layer': -5000000000 is out of range"},
    {"a position past float", R"({"objects": [{"name": "a", "position": [1e300, 0]}]})", "position: 1e+300 is out of range"},
    {"a colour past float", R"({"objects": [{"name": "a", "sprite": {"image": "sprites/square.png", "color": [1, 1, -1e39]}}]})",
     "is out of range"},
    {"a script's whole-number field given a fraction",
     R"({"objects": [{"name": "a", "scripts": [{"class": "Splashscreen", "delayTime": 0.5}]}]})",
     "field 'delayTime': expected a whole number, not 0.5"},
    {"a script's whole-number field past int",
     R"({"objects": [{"name": "a", "scripts": [{"class": "Splashscreen", "delayTime": 1e20}]}]})",
     "field 'delayTime': 1e+20 is out of range"},
    {"100,000 nested arrays inside a field",
     R"({"objects": [{"name": "a", "position": )" + repeat("[", 100000) + repeat("]", 100000) + "}]}",
     "nested deeper than 64 levels"},
    {"10,000 nested children", nestedChildren(10000), "nested deeper than 64 levels"},
    {"children nested past the object limit", nestedChildren(30), "children nested deeper than 24 levels"},
    {"a template that holds itself",
     R"({"templates": {"t": {"name": "x", "children": [{"use": "t"}]}}, "objects": [{"use": "t"}]})",
     "children nested deeper than 24 levels"},
    {"a template that doubles itself",
     R"({"templates": {"t": {"name": "x", "children": [{"use": "t"}, {"use": "t"}]}}, "objects": [{"use": "t"}]})",
     "children nested deeper than 24 levels"},
    {"templates that multiply to 27,000 objects",
     R"({"templates": {"c": {"name": "c"}, "b": {"name": "b", "children": [)" + uses("c", 30) +
         R"(]}, "a": {"name": "a", "children": [)" + uses("b", 30) + R"(]}}, "objects": [)" + uses("a", 30) + "]}",
     "makes more than 20000 objects"},
    {"a template that is not a record",
     R"({"templates": {"t": "tile"}, "objects": [{"use": "t", "name": "a"}]})",
     "template \"t\" must be a JSON object"},
    {"a kept-alive object with a script",
     R"({"objects": [{"name": "a", "keepAlive": true, "scripts": [{"class": "Splashscreen"}]}]})",
     "keepAlive objects move to the next screen, so they cannot have scripts"},
    {"a slider whose knob is not among its children",
     R"({"objects": [{"name": "s", "slider": {"knob": "knob"}, "children": [{"name": "other"}]}]})",
     "it has no child named 'knob'"},
    {"a slider value past the end", R"({"objects": [{"name": "s", "slider": {"value": 1.5}}]})",
     "value must be from 0 to 1"},
    {"a camera that fits a negative width", R"({"camera": {"fitWidth": -16}, "objects": []})",
     "fitWidth must be from 0 to 10000"},
    {"text that is not JSON", "{\"objects\": [", "parse error"},
};

}  // namespace

TEST_CASE("a damaged scene file is one logged line, and the app stays on its screen")
{
    for (const auto& d : kDamaged) {
        std::string what = d.what;
        CAPTURE(what);
        // Each case starts from a new harness, so an earlier fault cannot affect the screen or the
        // log of a later one.
        Harness h(qa::test::fixtureAssets());
        h.assets.addScene("home", R"({"objects": [{"name": "marker"}]})");
        h.assets.addScene("damaged", d.scene);
        REQUIRE(h.open("home"));
        // Counted before the bad load, so that the check below measures what this load alone adds.
        auto before = h.logs().size();
        h.engine->loadScene("damaged");
        h.frame();
        CHECK(h.scene() == "home");
        // The scene's name could be right while its objects were already gone, so the marker is
        // looked up too.
        CHECK(h.find("marker"));
        auto logs = h.logs();
        // Exactly one more line: a fault that is reported twice fails here, and so does a silent
        // one. It also guarantees that back() has a line to return.
        REQUIRE(logs.size() == before + 1);
        CHECK(logs.back().find("scenes/damaged.json") != std::string::npos);
        CAPTURE(logs.back());
        CHECK(logs.back().find(d.error) != std::string::npos);
        // A message passed on from the JSON parser must not break the log entry into several
        // lines.
        CHECK(logs.back().find('\n') == std::string::npos);
    }
}

TEST_CASE("whole numbers written as such are accepted in whole-number fields, at the ends of their range")
{
    Harness h(qa::test::fixtureAssets());
    // The layer and order of "a" are the largest and smallest 32-bit int. The 3.0 of "b" is
    // written with a point but has no fraction, so it is accepted, whereas the 2.5 among the
    // damaged scenes is refused.
    h.assets.addScene("edges", R"({"objects": [
      {"name": "a", "sprite": {"image": "sprites/square.png", "layer": 2147483647, "order": -2147483648}},
      {"name": "b", "sprite": {"image": "sprites/square.png", "layer": 3.0}}]})");
    REQUIRE(h.open("edges"));
    CHECK(h.get("a").sprite->layer == 2147483647);
    CHECK(h.get("a").sprite->order == -2147483648);
    CHECK(h.get("b").sprite->layer == 3);
}

TEST_CASE("a copy made at run time copies the object's children, with scripts that can reach the engine")
{
    Harness h(qa::test::fixtureAssets());
    h.assets.addScene("parent", R"({"objects": [
      {"name": "tile", "sprite": "sprites/square.png", "children": [
        {"name": "badge", "position": [0.5, 0], "children": [{"name": "dot"}]}]}]})");
    REQUIRE(h.open("parent"));
    // The position given here replaces the tile's own, and the children keep their local offsets
    // from it: the badge ends up at x = 3 + 0.5 = 3.5.
    Object* copy = h.engine->instantiate(h.get("tile"), {3, 0, 0});
    REQUIRE(copy);
    // Checked before indexing, because children()[0] on an empty list is undefined. The same goes
    // for the badge's children below.
    REQUIRE(copy->children().size() == 1);
    Object* badge = copy->children()[0];
    CHECK(badge->name == "badge");
    CHECK(badge->worldPosition() == Vec3{3.5f, 0, 0});
    REQUIRE(badge->children().size() == 1);
    CHECK(badge->children()[0]->name == "dot");
    // Each object's source is its own entry; children are not kept twice.
    for (const auto& [object, source] : h.engine->scene()->sources) CHECK_FALSE(source.contains("children"));
}
