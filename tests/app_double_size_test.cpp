// The pictures' double-size copies (NAME@2x.png beside NAME.png, for large windows), as the
// content check sees them: each must have its picture and be exactly twice its width and height.
#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <fstream>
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
