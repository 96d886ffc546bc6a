// The hand the child writes with: chosen on the settings panel, kept as a preference, and the
// writing screen's crayons and eraser on the other side of the pad for a left hand.
#include "frame/ChosenMark.h"
#include "frame/HandSetting.h"
#include "games/Drawing.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

using namespace qa;
using qa::test::Harness;

TEST_CASE("the settings panel's writing hand is kept as a preference, its buttons pictured in the app language")
{
    for (const char* language : {"Indonesia", "English"}) {
        CAPTURE(std::string(language));
        Harness h;
        h.openIn("main menu", language);
        const std::string suffix = std::string(language) == "English" ? "_en.png" : "_id.png";
        CHECK(h.get("hand_left").sprite->sprite == "sprites/ui/hand_left" + suffix);
        CHECK(h.get("hand_right").sprite->sprite == "sprites/ui/hand_right" + suffix);
        h.tap("button_setting");
        h.wait(1.5);
        // Right until chosen: its button stands out.
        CHECK(h.get("hand_right").sprite->color == kChosenColour);
        CHECK(h.get("hand_left").sprite->color == kNotChosenColour);
        h.tap("hand_left");
        h.frame();
        CHECK(h.prefs.get("hand") == std::optional<std::string>("left"));
        CHECK(h.get("hand_left").sprite->color == kChosenColour);
        CHECK(h.get("hand_right").sprite->color == kNotChosenColour);
        CHECK(h.trace.details("pref").back() == "hand=left");
        CHECK(h.prefs.get("language") != std::optional<std::string>("left"));  // the language stays as it was
        h.tap("hand_right");
        h.frame();
        CHECK(h.prefs.get("hand") == std::optional<std::string>("right"));
    }
}

TEST_CASE("for a left hand the writing screen's crayons and eraser stand right of the pad, the name and sound left")
{
    struct Case {
        const char* hand;
        float toolsSide;  // the sign of the tools' x
    };
    for (const Case c : {Case{nullptr, -1}, Case{"right", -1}, Case{"left", 1}, Case{"anything else", -1}}) {
        CAPTURE(c.hand ? c.hand : "not chosen");
        Harness h;
        if (c.hand) h.prefs.set("hand", c.hand);
        h.openIn("tulis huruf");
        h.frames(2);
        for (const char* tool : {"crayon_1", "crayon_5", "button_clear"}) CHECK(h.get(tool).worldPosition().x * c.toolsSide > 4);
        for (const char* other : {"suara", "latin"}) CHECK(h.get(other).worldPosition().x * c.toolsSide < -4);
        // The crayons still answer where they stand, and a tap on one is no stroke of the letter.
        h.tap("crayon_2");
        h.frame();
        CHECK(h.get("crayon_2").localPosition.y > h.get("crayon_1").localPosition.y);
        h.wait(1.0);
        CHECK(h.logs().empty());  // no stroke missed: the tap began off the board
    }
}
