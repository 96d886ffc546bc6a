// Hostile pictures: too large to decode, too many to hold, damaged inside, or cut short. Each
// costs only itself, with one line saying why; the screen it is on still opens.
#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "platform/Images.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPictures.h"

#include <doctest/doctest.h>

#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

using namespace qa;
using qa::test::Harness;

namespace {

// Memory for the pixels, as the renderer's textures give it: never palette indices.
struct Pixels : PngTarget {
    // Counts the requests for pixel memory. The tests read it to tell how far a decoder got: 0
    // means the picture was refused before any pixels were wanted, 1 that memory was asked for
    // once.
    int asked = 0;
    std::vector<std::uint8_t> memory;
    std::uint8_t* into(int w, int h, int& pitch) override
    {
        ++asked;
        // Four bytes a pixel and no gap between rows: a 96x64 picture gets a pitch of 384 and
        // 24,576 bytes in all.
        pitch = w * 4;
        memory.resize(std::size_t(pitch) * std::size_t(h));
        return memory.data();
    }
};

// The stream is a temporary, closed and flushed by the end of the statement, so a decoder called
// next finds every byte on disk. The parent folder must exist already.
void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The high-water mark of the whole process, which never falls. The difference between two readings
// shows only growth past the earlier peak, so memory taken and freed between them still counts.
long peakKilobytes()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

std::string contentCheck(Assets& assets) { return test::contentReport(assets); }

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& part)
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

}  // namespace

TEST_CASE("a picture larger than the limit is refused before memory is taken for it, one at the limit decodes")
{
    struct Case { int w, h; bool decodes; };
    // The cases fit two bounds, one on a side and one on the area. 4096 is accepted as a side and
    // 4097 refused even when the other side is 1. 4096x2048 is 8,388,608 pixels and decodes, as
    // does 2896x2896 with 8,386,816; 2897x2897 has 8,392,609 and is refused, though both its sides
    // are allowed.
    const Case cases[] = {
        {4096, 2048, true}, {3200, 1600, true}, {2896, 2896, true}, {1, 4096, true}, {1600, 800, true},
        {4097, 1, false}, {1, 4097, false}, {4096, 2049, false}, {2049, 4096, false}, {2897, 2897, false},
        {16384, 16384, false},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        CAPTURE(c.w);
        CAPTURE(c.h);
        // Under "sprites", so that one file is reached both by its path, for the two decoders, and
        // by its asset name, for FileAssets.
        auto file = dir / "sprites" / "big.png";
        std::filesystem::create_directories(file.parent_path());
        test::writeClearPng(file, c.w, c.h);
        Pixels target;
        bool clear = false;
        std::string why, stbWhy;
        CHECK(decodePngInto(file.string(), target, clear, &why) == c.decodes);
        auto plain = decodeImage(file.string(), &stbWhy);
        CHECK(plain.has_value() == c.decodes);
        // Made anew for each case: all the cases write to the same path, so nothing learned from
        // one picture can answer for the next.
        FileAssets assets(dir.path());
        CHECK(assets.imageSize("sprites/big.png").has_value() == c.decodes);
        if (c.decodes) {
            CHECK(target.asked == 1);
            CHECK(clear);
        } else {
            CHECK(target.asked == 0);  // refused from the header alone
            CHECK(why.find("more than a picture may have") != std::string::npos);
            // Both ways of decoding must refuse with the very same words.
            CHECK(stbWhy == why);
        }
    }
}

TEST_CASE("a text chunk claiming more than the chunk bound is refused before libpng takes memory for it")
{
    // A real picture with a zTXt chunk after its header that claims 0x67676767 bytes (1.7 GB)
    // and holds a few: libpng would allocate the claimed length, then fail to read it.
    std::string png = test::palettePng(8, 8);
    const std::size_t afterHeader = 8 + 4 + 4 + 13 + 4;  // signature, IHDR's length, type, data, CRC
    // The pieces are built with explicit lengths because a zero byte inside a plain literal would
    // end the string. The data is a keyword, its closing zero, the compression method and three
    // bytes: 12 in all, against a claimed length greater than the whole file.
    std::string chunk = std::string("\x67\x67\x67\x67", 4) + "zTXt" + "comment" + std::string(1, '\0') +
                        std::string(1, '\0') + "xyz";
    png.insert(afterHeader, chunk);
    test::TempFolder dir;
    auto file = dir / "text.png";
    writeFile(file, png);
    Pixels target;
    bool clear = false;
    std::string why;
    CHECK_FALSE(decodePngInto(file.string(), target, clear, &why));
    // The bad chunk stands before the pixel data, so the refusal must come before the target is
    // asked for memory.
    CHECK(target.asked == 0);
    CHECK(why.find("too large") != std::string::npos);
}

TEST_CASE("a 16384x16384 see-through splash background is left out: the splash opens and leads to the main menu")
{
    test::TempFolder dir;
    auto root = test::copyShippedAssets(dir.path());
    test::writeClearPng(root / "sprites/bg/splash.png", 16384, 16384);
    // Keeps the test honest: the file is under 2 MB, while its pixels at four bytes each would
    // need 16384 x 16384 x 4 bytes, a full gigabyte. Only the dimensions give it away, not the
    // size on disk.
    CHECK(std::filesystem::file_size(root / "sprites/bg/splash.png") < 2'000'000);
    // Read after the picture is written, so that making it does not count towards the growth
    // measured below.
    long before = peakKilobytes();

    Harness h(root.string());
    REQUIRE(h.open("splash"));
    CHECK(h.scene() == "splash");
    CHECK(linesWith(h.logs(), "sprites/bg/splash.png").size() == 1);
    h.waitFor("main menu");

    // Drawn by the desktop renderer, the picture is refused unread.
    FileAssets assets(root);
    auto renderer = makeOffscreenRenderer({1280, 800}, assets);
    REQUIRE(renderer);
    renderer->begin({0, 0, 0, 1});
    renderer->sprite({"sprites/bg/splash.png", {0, 0, 1280, 800}});
    renderer->end();
    // The sprite is the only one drawn, so zero means that the refused picture left no texture
    // behind.
    CHECK(renderer->texturesCreated() == 0);
    CHECK(peakKilobytes() - before < 256 * 1024);  // a decoding would take a gigabyte

    // The content check must name the picture too, not just the screen or renderer that meets it.
    std::string report = contentCheck(assets);
    CHECK(report.find("sprites/bg/splash.png") != std::string::npos);
    CHECK(report.find("faults above") != std::string::npos);
}

TEST_CASE("the pictures one frame draws stay within their budget: past it, pictures are refused")
{
    test::TempFolder dir;
    std::filesystem::create_directories(dir / "sprites");
    // Each picture has 4,194,304 pixels, half of what one picture may have, so none is refused for
    // its own size. Ten different names make ten pictures; one name drawn ten times would not show
    // the sum.
    for (int i = 0; i < 10; ++i) test::writeClearPng(dir / "sprites" / ("big" + std::to_string(i) + ".png"), 2048, 2048);
    FileAssets assets(dir.path());
    auto renderer = makeOffscreenRenderer({640, 400}, assets);
    REQUIRE(renderer);
    renderer->begin({0, 0, 0, 1});
    // All ten are drawn between one begin and end, so they share one frame's budget. The 64x64
    // boxes do not lower the cost, since each picture counts at its own 2048x2048: eight fill the
    // budget, and the last two are refused.
    for (int i = 0; i < 10; ++i) renderer->sprite({"sprites/big" + std::to_string(i) + ".png", {0, 0, 64, 64}});
    renderer->end();
    CHECK(renderer->texturesCreated() == 8);  // 16 MB each, 128 MB in all
}

TEST_CASE("a palette picture with a transparent entry, damaged inside its pixels, is refused whole and leaks nothing")
{
    const std::string good = test::palettePng(96, 64);
    const std::size_t idat = good.find("IDAT");
    REQUIRE(idat != std::string::npos);
    // A chunk's length is the four bytes before its type, highest byte first: 0, 0, 1, 44 gives
    // 300. Each char goes through uint8_t first, as a byte above 127 could otherwise turn negative
    // and spoil the sum.
    const std::size_t length = std::size_t(std::uint8_t(good[idat - 4])) << 24 | std::size_t(std::uint8_t(good[idat - 3])) << 16 |
                               std::size_t(std::uint8_t(good[idat - 2])) << 8 | std::uint8_t(good[idat - 1]);
    // The damage covers 64 bytes from the middle of the data, so it must fit there: with a length
    // of 201 it runs from 100 to 163 and stays clear of the checksum.
    REQUIRE(length > 200);
    auto damaged = [&](bool fixChecksum) {
        std::string bytes = good;
        for (std::size_t i = 0; i < 64; ++i) bytes[idat + 4 + length / 2 + i] = char(0xA5 ^ i);  // past the first rows
        if (fixChecksum) {
            // A PNG checksum covers the chunk's type and data but not its length, hence the start
            // at the type name and the four extra bytes. With it made to match, the damage can
            // only be found while the pixels are unpacked.
            uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + idat), uInt(length + 4));
            for (int k = 0; k < 4; ++k) bytes[idat + 4 + length + std::size_t(k)] = char(crc >> (24 - 8 * k));
        }
        return bytes;
    };
    struct Case { const char* what; std::string bytes; bool decodes; };
    const Case cases[] = {
        {"whole", good, true},
        {"damaged, with its checksum", damaged(false), false},
        {"damaged, the checksum made to match", damaged(true), false},  // libpng stops inside a row
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        CAPTURE(c.what);
        writeFile(dir / "p.png", c.bytes);
        Pixels target;
        bool clear = false;
        std::string why;
        CHECK(decodePngInto((dir / "p.png").string(), target, clear, &why) == c.decodes);
        CHECK(decodeImageAhead((dir / "p.png").string()).has_value() == c.decodes);
        if (c.decodes) {
            CHECK(clear);
            CHECK(target.asked == 1);
        } else {
            // Only that a reason is given, not its wording, since the two damaged files fail at
            // different steps.
            CHECK_FALSE(why.empty());
        }
    }
}

TEST_CASE("a cut or damaged button picture costs only that sprite: the main menu opens, the content check fails on it")
{
    const char* picture = "sprites/ui/button_setting.png";
    // A keep of 0 means the whole file stays; lines is how many log lines name the picture once
    // the main menu is open.
    struct Case { const char* what; std::size_t keep; bool damage; int lines; };
    const Case cases[] = {
        {"cut inside its header", 20, false, 1},
        {"64 bytes damaged inside", 0, true, 0},  // the header reads; the pixels do not
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        test::TempFolder dir;
        auto root = test::copyShippedAssets(dir.path());
        std::string bytes = readFile(root / picture);
        // 20 bytes hold the 8 of the signature, 4 of length, 4 of type and the first 4 of the
        // header's 13, which is the width and nothing after it. The size cannot be read.
        if (c.keep) bytes.resize(c.keep);
        // Inverting every bit changes each of the 64 bytes whatever it held, which writing a fixed
        // value would not ensure.
        if (c.damage)
            for (std::size_t i = 0; i < 64; ++i) bytes[bytes.size() / 2 + i] = char(~bytes[bytes.size() / 2 + i]);
        writeFile(root / picture, bytes);

        Harness h(root.string());
        h.openIn("main menu");
        CHECK(h.scene() == "main menu");
        auto lines = linesWith(h.logs(), picture);
        // For the damaged picture no line is expected, so the loop below checks nothing in that
        // case and the content check further down is what must find the fault.
        CHECK(lines.size() == std::size_t(c.lines));
        for (const auto& l : lines) CHECK(l.find("is missing or unreadable") != std::string::npos);
        CHECK(h.find("button_huruf"));

        FileAssets assets(root);
        std::string report = contentCheck(assets);
        CAPTURE(report);
        CHECK(report.find(picture) != std::string::npos);
        CHECK(report.find("faults above") != std::string::npos);
    }
}
