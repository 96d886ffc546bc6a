// Damaged scene files never crash the app: every shipped scene, mutated at random in its
// values and keys, either loads and runs a few frames or is refused with a message.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <random>

using namespace qa;
using qa::test::Harness;
using nlohmann::json;

namespace {

// All values of a document, depth first, so one can be picked at random.
void collect(json& j, std::vector<json*>& out)
{
    // The document itself goes in first, so a mutation can replace the whole scene and not just a
    // part of it. The pointers lead into the document and hold only until its structure changes.
    out.push_back(&j);
    if (j.is_object() || j.is_array())
        for (auto& child : j) collect(child, out);
}

// Damages one value picked at random. The values are collected anew on every call, since an
// earlier replacement or erasure may have freed what the old pointers led to.
void mutate(json& doc, std::mt19937& rng)
{
    std::vector<json*> values;
    collect(doc, values);
    json& v = *values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng)];
    switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
    case 0: v = nullptr; break;
    case 1: v = -1; break;
    case 2: v = 1e9; break;
    case 3: v = "../../etc/passwd"; break;
    case 4: v = json::array(); break;
    case 5: v = json::object(); break;
    case 6: v = ""; break;
    case 8: v = 100000000; break;
    case 7:
        // Erasing the first entry makes a key or an element go missing. A plain value or an empty
        // container has nothing to erase and becomes true instead.
        if (v.is_object() && !v.empty()) v.erase(v.begin());
        else if (v.is_array() && !v.empty()) v.erase(v.begin());
        else v = true;
        break;
    }
}

}  // namespace

TEST_CASE("randomly damaged scenes load or are refused, and never crash")
{
    Harness shipped;
    static const std::string kJson[] = {".json"};
    auto files = shipped.assets.list("scenes", kJson);
    // Without this, an empty listing would let the loop below run zero times.
    REQUIRE(files.size() > 10);
    // The fixed seed repeats the same damage on every run with the same scenes and standard
    // library, so a failure can be reproduced.
    std::mt19937 rng(2026);
    int refused = 0, loaded = 0;
    for (const auto& file : files) {
        json original = json::parse(*shipped.assets.readText(file));
        for (int round = 0; round < 16; ++round) {
            json doc = original;
            // One to three mutations: round 0 makes one, round 1 two, round 2 three, round 3 one
            // again. Later ones work on the already damaged document.
            for (int m = 0; m <= round % 3; ++m) mutate(doc, rng);
            Harness h;
            h.assets.addScene("damaged", doc.dump());
            h.assets.addScene("home", R"({"objects": [{"name": "marker"}]})");
            // Opened first so that a refusal shows: the app then still stands on "home".
            REQUIRE(h.open("home"));
            h.engine->loadScene("damaged");
            h.frame();
            if (h.scene() == "damaged") {
                // It loaded: a child taps around on it for a few seconds.
                ++loaded;
                Monkey monkey{unsigned(round)};
                InputState in;
                for (int f = 0; f < 240; ++f) {
                    monkey.next(*h.engine, in);
                    h.frame(in);
                }
            } else {
                ++refused;
                CHECK(h.scene() == "home");
            }
        }
    }
    // Both outcomes must occur, or one branch above was never tested.
    CHECK(refused > 0);
    CHECK(loaded > 0);
}

TEST_CASE("a browser that claims a hundred million pages opens with the pages it has")
{
    Harness h;
    json doc = json::parse(*h.assets.readText("scenes/fatkha.json"));
    int changed = 0;
    std::function<void(json&)> walk = [&](json& o) {
        if (o.contains("scripts"))
            for (auto& s : o["scripts"])
                if (s.contains("maximumPage")) {
                    s["maximumPage"] = 100000000;
                    ++changed;
                }
        if (o.contains("children"))
            for (auto& c : o["children"]) walk(c);
    };
    for (auto& o : doc["objects"]) walk(o);
    // Exactly one script may carry the field, so the page names checked below belong to the
    // browser that was changed.
    REQUIRE(changed == 1);
    h.assets.addScene("huge", doc.dump());
    REQUIRE(h.open("huge"));
    h.frames(2);
    auto logs = h.logs();
    CHECK(std::find_if(logs.begin(), logs.end(), [](const std::string& l) {
              return l.find("to page100000000 are missing") != std::string::npos;
          }) != logs.end());
    // One step forward must replace page1 with page2, in spite of the claimed maximum.
    h.tap("buttonNext");
    h.wait(1);
    CHECK(h.find("page2"));
    CHECK_FALSE(h.find("page1"));
}
