// What one frame may cost, whatever a scene asks for: texts are shaped up to a bound.
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

TEST_CASE("a very long text is cut at a character boundary before it is shaped, with one log line")
{
    struct Case { const char* what; std::string text; };
    const std::string alif = "\xD8\xA7";  // two bytes in UTF-8
    // The single "a" in the last case puts the start of each two-byte letter at an odd offset, so
    // a cut at an even number of bytes would fall inside a letter.
    const Case cases[] = {
        {"100,000 Latin letters", std::string(100000, 'a')},
        {"a million bytes", std::string(1000000, 'b')},
        {"two-byte letters across the cut", "a" + [&] { std::string s; for (int i = 0; i < 5000; ++i) s += alif; return s; }()},
    };
    for (const auto& c : cases) {
        std::string what = c.what;
        CAPTURE(what);
        Harness h(qa::test::fixtureAssets());
        // The texts are plain letters without quotes or backslashes, so they can go into the JSON
        // unescaped.
        h.assets.addScene("long", R"({"objects": [{"name": "label", "text": {"text": ")" + c.text + R"("}}]})");
        REQUIRE(h.open("long"));
        h.frames(3);
        REQUIRE(h.renderer.frameTexts.size() == 1);
        const std::string& drawn = h.renderer.frameTexts[0].text;
        CHECK(drawn.size() <= kMaxShapedTextBytes);
        // A UTF-8 character has at most four bytes, so stepping back to a boundary gives up three
        // at most.
        CHECK(drawn.size() >= kMaxShapedTextBytes - 3);
        CHECK(c.text.compare(0, drawn.size(), drawn) == 0);
        // In UTF-8 a byte of the form 10xxxxxx continues a character. The first byte left out must
        // not be one: 0xA7, the second byte of the letter, masks to 0x80 and would fail.
        CHECK((static_cast<unsigned char>(c.text[drawn.size()]) & 0xC0) != 0x80);  // the cut is between characters
        auto logs = h.logs();
        REQUIRE(logs.size() == 1);  // once, not every frame
        CHECK(logs[0] == "text of label cut to " + std::to_string(drawn.size()) + " of " + std::to_string(c.text.size()) +
                             " bytes");
        CHECK(h.texts("label").back() == c.text);  // the trace still tells the whole text
    }
}

TEST_CASE("a text within the bound is drawn whole and logs nothing")
{
    Harness h(qa::test::fixtureAssets());
    // Exactly at the bound, so a cut that started one byte too early would show here.
    std::string text(kMaxShapedTextBytes, 'c');
    h.assets.addScene("fits", R"({"objects": [{"name": "label", "text": {"text": ")" + text + R"("}}]})");
    REQUIRE(h.open("fits"));
    h.frames(2);
    REQUIRE(h.renderer.frameTexts.size() == 1);
    CHECK(h.renderer.frameTexts[0].text == text);
    CHECK(h.logs().empty());
}
