// The content check of the pictures on a letter page: each fits its tile, the letters share one
// stroke weight as shown, and no two entries with different Latin lines look the same.
#include "engine/Scene.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <algorithm>

using namespace qa;
using qa::test::Harness;

namespace {

// A page of three tiles; `faces` gives each tile's picture and the scale it is shown at.
std::string page(const char* mode, const std::vector<std::pair<std::string, double>>& faces)
{
    // Entry i and tile i carry the same name, from t1 on, and both follow the order of faces, so
    // the i-th picture stands for the i-th row of the mode's Latin table.
    std::string objects, entries;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        std::string n = "t" + std::to_string(i + 1), s = std::to_string(faces[i].second);
        // Three tiles stand at 0, 2 and 4, each with its picture as a child named after it, such
        // as t3_arab. Each object ends in a comma because the label and the page object always
        // follow.
        objects += R"({"name": ")" + n + R"(", "position": [)" + std::to_string(2.0 * double(i)) +
                   R"(, 0], "sprite": "sprites/ui/tile.png", "collider": "sprite", "children": [{"name": ")" + n +
                   R"(_arab", "sprite": "sprites/)" + faces[i].first + R"(", "scale": [)" + s + ", " + s + ", 1]}]},";
        // Here the comma goes before each entry but the first, since nothing follows the last one
        // and JSON allows no trailing comma.
        entries += std::string(i ? ", " : "") + R"({"name": ")" + n + R"(", "audioName": "audio/hijaiyah/1_alif.ogg"})";
    }
    return R"({"objects": [)" + objects + R"({"name": "latin", "text": {"text": ""}},
      {"name": "letters", "audio": "audio/ui/click.ogg", "scripts": [{"class": "ButtonHijaiyah", "mode": ")" + mode +
           R"(", "hijaiyahText": "latin", "audioClipDefault": "audio/ui/click.ogg", "audioList": [)" + entries + "]}]}]}";
}

std::vector<std::string> faultsOf(Harness& h, const std::string& scene) { return qa::test::contentFaultsOf(h, scene); }

// True when at least one fault contains the given part, so a case can name the fault it expects
// without spelling out the whole message.
bool has(const std::vector<std::string>& faults, const std::string& what)
{
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

}  // namespace

TEST_CASE("the content check finds pictures that overflow, look alike or are blown up")
{
    // doctest runs the test case from the top for each SUBCASE, so each gets its own harness
    // without the scenes added by another.
    Harness h;
    SUBCASE("letters at one scale on their tiles pass")
    {
        h.assets.addScene("good", page("Hijaiyah", {{"hijaiyah/1_alif.png", 0.5}, {"hijaiyah/27_ha.png", 0.5},
                                                    {"hijaiyah/29_hamzah.png", 0.5}}));
        CHECK(faultsOf(h, "good").empty());
    }
    SUBCASE("a small letter blown up has heavier strokes than the others")
    {
        // Shown at 0.62 instead of 0.5, the third letter's strokes come out 1.24 times as heavy as
        // at the others' scale. The fault must name that letter and not the alif it is compared
        // with.
        h.assets.addScene("blown", page("Hijaiyah", {{"hijaiyah/1_alif.png", 0.5}, {"hijaiyah/2_ba.png", 0.5},
                                                     {"hijaiyah/27_ha.png", 0.62}}));
        auto faults = faultsOf(h, "blown");
        CHECK(has(faults, "27_ha.png' on 't3_arab' has strokes"));
        CHECK_FALSE(has(faults, "1_alif.png' on"));
    }
    SUBCASE("a picture wider than its tile")
    {
        h.assets.addScene("wide", page("Fatkha", {{"hijaiyah/13_syin.png", 0.9}, {"hijaiyah/2_ba.png", 0.5},
                                                  {"hijaiyah/3_ta.png", 0.5}}));
        auto faults = faultsOf(h, "wide");
        CHECK(has(faults, "'sprites/hijaiyah/13_syin.png' does not fit on 't1'"));
        CHECK_FALSE(has(faults, "2_ba.png' does not fit"));
    }
    SUBCASE("two rows with different Latin lines showing the same picture")
    {
        h.assets.addScene("same", page("Fatkhatain", {{"hijaiyah/1_alif.png", 0.5}, {"hijaiyah/2_ba.png", 0.5},
                                                      {"hijaiyah/2_ba.png", 0.5}}));
        // The first rows of the Fatkhatain table are An, Ban and Tan, and the third tile shows the
        // picture of the second. The message names the later row first.
        CHECK(has(faultsOf(h, "same"), "'Tan' and 'Ban' show the same picture"));
    }
}

TEST_CASE("what stands on a card keeps inside its face: over the rim or the border it is a content fault")
{
    Harness h;
    SUBCASE("a word on a tile: inside its face, or over its border as the sukun tiles had it")
    {
        // awalam fitted to 128 pixels on a tile at its own size, as before; and at a size that fits.
        h.assets.addScene("over", page("SukunTasydid", {{"sukun/03_awalam.png", 0.656}, {"sukun/05_ab.png", 0.4},
                                                        {"sukun/06_ad.png", 0.4}}));
        CHECK(has(faultsOf(h, "over"), "'sprites/sukun/03_awalam.png' does not fit on 't1'"));
        // The same word and the same neighbours, at 0.55 instead of 0.656: the limit for this
        // picture lies between the two.
        h.assets.addScene("inside", page("SukunTasydid", {{"sukun/03_awalam.png", 0.55}, {"sukun/05_ab.png", 0.4},
                                                          {"sukun/06_ad.png", 0.4}}));
        CHECK(faultsOf(h, "inside").empty());
    }
    SUBCASE("a surah's text on its page, and a text's box on a panel")
    {
        // The surah object starts with annas_arab, while alfiil_arab is only listed in shows; the
        // check must measure the listed picture too, as the fault expected below names it. The
        // line's text is empty, so its 900 by 80 box is what can leave the card.
        auto reader = [](double scale, double textY) {
            const std::string s = std::to_string(scale);
            return R"({"objects": [
              {"name": "page", "sprite": "sprites/surat/page.png"},
              {"name": "surat", "sprite": "sprites/surat/annas_arab.png", "scale": [)" + s + ", " + s + R"(, 1],
               "scripts": [{"class": "OnCard", "card": "page", "shows": ["sprites/surat/alfiil_arab.png"]}]},
              {"name": "line", "position": [0, )" + std::to_string(textY) + R"(], "text": {"text": "", "box": [900, 80]},
               "scripts": [{"class": "OnCard", "card": "page"}]}]})";
        };
        h.assets.addScene("roomy", reader(1.0, -2.0));
        CHECK(faultsOf(h, "roomy").empty());
        // Al-Fil as large as it was drawn before (its text then filled the page's frame), and a
        // line laid over the page's edge.
        h.assets.addScene("crowded", reader(1.12, -2.9));
        // One run must report both the picture and the line, so the first fault found may not end
        // the check.
        auto faults = faultsOf(h, "crowded");
        CHECK(has(faults, "the ink of 'sprites/surat/alfiil_arab.png' leaves the face of 'page'"));
        CHECK(has(faults, "'line': its text leaves the face of 'page'"));
    }
}
