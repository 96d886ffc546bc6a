// Opaque palette pictures (the backgrounds) are kept as one byte a pixel and copied straight into
// the frame while they are drawn at their size: every frame must still be the one their
// full-colour twin gives, under and over the other sprites, drawn at any size.
#include "platform/FileAssets.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <string>
#include <utility>
#include <vector>

using namespace qa;

TEST_CASE("a palette background draws exactly like its full-colour twin, however it is drawn")
{
    FileAssets assets(qa::test::fixtureAssets());
    const Color plain{1, 1, 1, 1};
    struct Draw {
        Rect box;
        Color tint;
        bool flip;
    };
    struct Case {
        const char* what;
        std::vector<Draw> frames;  // one draw of the picture a frame
    };
    const Draw whole{{40, 20, 90, 60}, plain, false}, offScreen{{-30, 55, 90, 60}, plain, false};
    const Case cases[] = {
        {"at its size, whole, then partly off the screen", {whole, offScreen}},
        {"half a pixel off", {{{40.5f, 20, 90, 60}, plain, false}}},
        {"scaled, then at its size again", {{{5, 5, 135, 90}, plain, false}, offScreen}},
        {"flipped", {{whole.box, plain, true}}},
        {"faded", {{whole.box, {1, 1, 1, 0.5f}, false}}},
        {"tinted", {{whole.box, {1, 0.5f, 0.5f, 1}, false}}},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        auto indexed = makeOffscreenRenderer({160, 100}, assets);
        auto full = makeOffscreenRenderer({160, 100}, assets);
        REQUIRE(indexed);
        REQUIRE(full);
        for (const Draw& d : c.frames) {
            for (auto [renderer, image] : {std::pair{indexed.get(), "sprites/backdrop.png"}, std::pair{full.get(), "sprites/backdrop_rgb.png"}}) {
                renderer->begin({0.2f, 0.4f, 0.6f, 1});
                renderer->sprite({"sprites/square.png", {20, 10, 80, 80}});  // under the picture
                renderer->sprite({image, d.box, d.tint, d.flip});
                renderer->sprite({"sprites/button.png", {60, 50, 160, 80}, {1, 1, 1, 0.7f}});  // over it
                renderer->end();
            }
            Picture a, b;
            REQUIRE(indexed->capture(a));
            REQUIRE(full->capture(b));
            CHECK(a.rgb == b.rgb);
        }
    }
}
