// The pictures' double-size copies (NAME@2x.png beside NAME.png, for large windows), as the
// content check sees them: each must have its picture and be exactly twice its width and height.
#include "app/lib/App.h"
#include "frame/LanguageSetting.h"
#include "games/GamePuzzleMemoryController.h"
#include "learning/DetailSurat.h"
#include "platform/FileAssets.h"
#include "platform/Images.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using namespace qa;

namespace {

// The lines of the content check's report that name a double-size copy, sorted.
std::string doubleSizeLines(const std::filesystem::path& root)
{
    FileAssets assets(root);
    std::istringstream report(test::contentReport(assets));
    std::vector<std::string> lines;
    for (std::string line; std::getline(report, line);)
        if (line.find("@2x") != std::string::npos) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string joined;
    for (const auto& l : lines) joined += l + "\n";
    return joined;
}

}  // namespace

TEST_CASE("a double-size copy must have its picture beside it and be exactly twice its size, in every folder")
{
    test::TempFolder dir;
    const auto root = dir / "assets";
    struct Picture { const char* path; int w, h; };
    const Picture pictures[] = {
        {"sprites/bg/a.png", 16, 10},        {"sprites/bg/a@2x.png", 32, 20},           // right
        {"sprites/bg/wide.png", 16, 10},     {"sprites/bg/wide@2x.png", 33, 20},        // a column too many
        {"sprites/ui/short.png", 16, 10},    {"sprites/ui/short@2x.png", 32, 19},       // a row too few
        {"sprites/ui/same.png", 16, 10},     {"sprites/ui/same@2x.png", 16, 10},        // not doubled at all
        {"letters/deep/alone@2x.png", 8, 8},                                            // no picture of its own
        {"letters/deep/b.png", 7, 9},        {"letters/deep/b@2x.png", 14, 18},         // odd sides, right
        {"x@2x.png", 2, 2},                                                             // at the top, alone
    };
    for (const auto& p : pictures) {
        std::filesystem::create_directories((root / p.path).parent_path());
        test::writeClearPng(root / p.path, p.w, p.h);
    }
    std::filesystem::create_directories(root / "sprites/ui");
    std::ofstream(root / "sprites/ui/cut@2x.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";  // its header alone
    test::writeClearPng(root / "sprites/ui/cut.png", 4, 4);

    CHECK(doubleSizeLines(root) ==
          "letters/deep/alone@2x.png: a double-size copy of letters/deep/alone.png, which does not exist\n"
          "sprites/bg/wide@2x.png: 33x20, not twice sprites/bg/wide.png (16x10)\n"
          "sprites/ui/cut@2x.png: cannot be read\n"
          "sprites/ui/same@2x.png: 16x10, not twice sprites/ui/same.png (16x10)\n"
          "sprites/ui/short@2x.png: 32x19, not twice sprites/ui/short.png (16x10)\n"
          "x@2x.png: a double-size copy of x.png, which does not exist\n");

    // A folder's pictures, as the screens that page through one see them, are the pictures alone.
    FileAssets assets(root);
    static const std::string kPng[] = {".png"};
    CHECK(assets.list("sprites/bg", kPng) == std::vector<std::string>{"sprites/bg/a.png", "sprites/bg/wide.png"});
    CHECK(assets.list("letters/deep", kPng) == std::vector<std::string>{"letters/deep/b.png"});
}

namespace {

// The window the large-window copies are for: 1.8 times the design size.
constexpr Size kLargeWindow{2560, 1440};

// A picture of one colour throughout (a shade) looks the same at any size.
bool flat(test::Harness& h, const std::string& image)
{
    auto decoded = decodeImage(h.assets.filePath(image));
    if (!decoded) return false;
    const std::uint8_t* px = decoded->rgba.get();
    for (std::size_t i = 4; i < std::size_t(decoded->w) * std::size_t(decoded->h) * 4; ++i)
        if (px[i] != px[i % 4]) return false;
    return true;
}

// Pictures a screen draws larger than their own size in the large window, with no double-size
// copy: what it draws now, and what its objects would draw if shown (pages waiting their turn,
// panels switched off, pictures moved out of view).
struct BlownUp {
    std::set<std::string> pictures;
    void look(test::Harness& h)
    {
        const float ppu = h.engine->camera().pixelsPerUnit();
        auto blown = [&](const std::string& image, float drawnWidth) {
            if (image.empty() || pictures.count(image) || h.assets.exists(doubleSizeName(image))) return;
            auto size = h.assets.imageSize(image);
            if (size && drawnWidth > 1.02f * float(size->w) && !flat(h, image)) pictures.insert(image);
        };
        for (const SpriteDraw& d : h.renderer.frameSprites) blown(d.image, d.box.w);
        for (const auto& o : h.engine->scene()->objects) {
            if (!o->sprite || o->sprite->sprite.empty() || o->sprite->cover) continue;
            auto size = h.assets.imageSize(o->sprite->sprite);
            if (!size) continue;
            const float w = o->sprite->size.x > 0 ? o->sprite->size.x : float(size->w) / Engine::kPixelsPerUnit;
            blown(o->sprite->sprite, std::fabs(w * o->worldScale().x) * ppu);
        }
    }
    void tour(test::Harness& h, const std::string& next)
    {
        for (int page = 0; page < 40; ++page) {
            Object* button = h.find(next);
            if (!button || button->worldScale().x == 0 || h.scene().empty()) return;
            h.tap(next);
            h.wait(0.5);
            look(h);
        }
    }
};

}  // namespace

TEST_CASE("in a 2560 x 1440 window no picture is drawn larger than its own size without a double-size copy")
{
    BlownUp found;
    for (const std::string& screen : test::shippedScreens()) {
        CAPTURE(screen);
        test::Harness h(test::shippedAssets(), kLargeWindow);
        h.renderer.recordSprites = true;
        GamePuzzleMemoryController::puzzleSize = 12;  // the largest board's cards
        h.prefs.set("language", "Indonesia");
        if (!h.open(screen)) continue;
        h.wait(1.0);
        found.look(h);
        LanguageSetting::language = "English";  // every picture with words, in its other language
        h.frames(2);
        found.look(h);
        LanguageSetting::language = "Indonesia";
        found.tour(h, "buttonNext");
        found.tour(h, "button_page_next");
    }
    // The surah reader and the prayer page show what was chosen before them.
    for (const char* language : {"Indonesia", "English"})
        for (const char* surah : {"annas", "alfalaq", "alikhlas", "allahab", "annashr", "alkafirun", "alkautsar",
                                  "almaun", "quraisy", "alfiil"}) {
            test::Harness h(test::shippedAssets(), kLargeWindow);
            h.renderer.recordSprites = true;
            h.prefs.set("language", language);
            DetailSurat::pilihsurat = surah;
            REQUIRE(h.open("detail surat"));
            h.wait(0.5);
            found.look(h);
            h.tap("mode-button");
            h.wait(0.5);
            found.look(h);
        }
    for (const char* language : {"Indonesia", "English"})
        for (int n = 1; n <= 12; ++n) {
            test::Harness h(test::shippedAssets(), kLargeWindow);
            h.renderer.recordSprites = true;
            h.prefs.set("language", language);
            REQUIRE(h.open("doa"));
            h.wait(0.5);
            for (int page = 0; page < (n - 1) / 3; ++page) {
                h.tap("button_page_next");
                h.wait(0.6);
            }
            char name[16];
            std::snprintf(name, sizeof name, "doa_%02d", n);
            h.tap(name);
            h.waitFor("Detail", 2);
            h.wait(0.5);
            found.look(h);
        }
    std::string list;
    for (const auto& p : found.pictures) list += p + "\n";
    CHECK_MESSAGE(found.pictures.empty(), found.pictures.size(), " pictures:\n", list);
}
