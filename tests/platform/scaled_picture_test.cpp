// A picture drawn at another size than its own is drawn from a copy scaled once, and one drawn only
// so gives up its own pixels: asked for at another size it is decoded again from its file. Every
// frame must show what a renderer drawing it for the first time shows, and a picture drawn both
// ways, or at a new size every frame, must not be decoded again and again.
#include "platform/FileAssets.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qa;

TEST_CASE("a picture drawn only from its scaled copy is decoded again when wanted at another size, to the same pixels")
{
    // Three pictures of one size (90x60): kept as palette indices, in full colour, and with
    // see-through pixels.
    test::TempFolder dir;
    std::filesystem::copy(std::filesystem::path(qa::test::fixtureAssets()) / "sprites", dir / "sprites");
    std::ofstream(dir / "sprites/clear.png", std::ios::binary) << test::palettePng(90, 60);
    FileAssets assets(dir.path());
    const Size screen{160, 100};
    const Rect own{40, 20, 90, 60}, scaled{5, 5, 135, 90}, smaller{30, 30, 45, 30};
    auto repeat = [](std::vector<Rect> frame, int times) { return std::vector<std::vector<Rect>>(std::size_t(times), frame); };
    auto growing = [](int frames) {
        std::vector<std::vector<Rect>> all;
        for (int i = 0; i < frames; ++i) all.push_back({{10, 10, 60 + float(i), 40 + float(i)}});
        return all;
    };
    auto then = [](std::vector<std::vector<Rect>> a, const std::vector<std::vector<Rect>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<Rect>> frames;  // the boxes the picture is drawn in, frame by frame
        long decodes;                           // how often the picture is decoded in all
    };
    const Case cases[] = {
        {"scaled, then at its size", then({{scaled}}, {{own}}), 2},
        {"scaled, then at another size", then({{scaled}}, {{smaller}}), 2},
        {"scaled, then at its size and scaled in the same frames", then({{scaled}}, repeat({own, scaled}, 70)), 2},
        {"at its size and scaled in every frame, for over a second", repeat({own, scaled}, 70), 1},
        {"at two sizes in every frame", repeat({scaled, smaller}, 70), 2},
        {"growing every frame", growing(40), 2},
        {"growing, then still for over a second, then at its size", then(then(growing(10), repeat({smaller}, 70)), {{own}}), 3},
    };
    for (const char* image : {"sprites/backdrop.png", "sprites/backdrop_rgb.png", "sprites/clear.png"}) {
        for (const Case& c : cases) {
            CAPTURE(std::string(image));
            CAPTURE(std::string(c.what));
            auto renderer = makeOffscreenRenderer(screen, assets);
            REQUIRE(renderer);
            auto draw = [&](Renderer& r, const std::vector<Rect>& boxes) {
                r.begin({0.2f, 0.4f, 0.6f, 1});
                r.sprite({"sprites/square.png", {20, 10, 80, 80}});  // under the picture, at its size
                for (const Rect& box : boxes) r.sprite({image, box});
                r.end();
            };
            for (std::size_t n = 0; n < c.frames.size(); ++n) {
                CAPTURE(n);
                draw(*renderer, c.frames[n]);
                auto first = makeOffscreenRenderer(screen, assets);
                REQUIRE(first);
                draw(*first, c.frames[n]);
                Picture a, b;
                REQUIRE(renderer->capture(a));
                REQUIRE(first->capture(b));
                CHECK(a.rgb == b.rgb);
            }
            CHECK(renderer->texturesCreated() - 1 == c.decodes);  // the square, at its size, is decoded once
        }
    }
}
