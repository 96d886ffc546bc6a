// The writing pad's ink is kept in a layer that covers only the part of the screen its lines
// reach and grows with them: what it shows must be, pixel for pixel, what a layer over the
// whole screen shows.
#include "platform/FileAssets.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"

#include <doctest/doctest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace qa;

TEST_CASE("ink in a layer that grows with the stroke is the ink of a layer over the whole screen")
{
    FileAssets assets(qa::test::fixtureAssets());
    const Size screen{640, 400};
    // Strokes whose layer grows on every side: spiralling out from the middle of the screen,
    // and running along the edges from near a corner. The other renderer draws two dots in
    // opposite corners first, so its layer covers everything at once.
    std::vector<Vec2> spiral, edges;
    for (int i = 0; i < 400; ++i) {
        float t = float(i) / 400, turn = t * 6 * 3.14159f;
        spiral.push_back({330 + 290 * t * std::cos(turn), 190 + 175 * t * std::sin(turn)});
        edges.push_back({40 + 560 * t + 30 * std::sin(t * 40), 30 + 330 * t * t + 25 * std::cos(t * 23)});
    }
    const std::vector<Vec2> topLeft{{3, 3}, {4, 4}}, bottomRight{{636, 396}, {637, 397}};
    const Color ink{0.1f, 0.3f, 0.8f, 1}, dot{0.9f, 0.2f, 0.1f, 1};
    for (const auto* stroke : {&spiral, &edges}) {
        auto growing = makeOffscreenRenderer(screen, assets);
        auto whole = makeOffscreenRenderer(screen, assets);
        REQUIRE(growing);
        REQUIRE(whole);
        for (std::size_t n = 2; n <= stroke->size(); n += 9) {
            for (auto* r : {growing.get(), whole.get()}) {
                r->begin({1, 1, 0.9f, 1});
                r->sprite({"sprites/square.png", {200, 100, 80, 80}});
                if (r == whole.get()) {
                    r->line({topLeft, 6, dot, 11});
                    r->line({bottomRight, 6, dot, 12});
                }
                r->line({std::span(*stroke).first(n), 14, ink, 10});
                r->end();
            }
            Picture a, b;
            REQUIRE(growing->capture(a));
            REQUIRE(whole->capture(b));
            REQUIRE(a.rgb.size() == b.rgb.size());
            std::size_t differ = 0;
            for (int y = 0; y < screen.h; ++y)
                for (int x = 0; x < screen.w; ++x) {
                    bool nearDot = (x < 12 && y < 12) || (x > screen.w - 12 && y > screen.h - 12);
                    std::size_t i = (std::size_t(y) * std::size_t(screen.w) + std::size_t(x)) * 3;
                    differ += !nearDot && (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]);
                }
            CAPTURE(n);
            REQUIRE(differ == 0);
        }
    }
}
