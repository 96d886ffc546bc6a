// Image files in and out: which files may hold see-through pixels (those are blended, the rest
// drawn as they are), screenshots that read back as written, and pictures decoded ahead.
#include "platform/Files.h"
#include "platform/Images.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace qa;

namespace {
std::string fixture(const std::string& name) { return std::string(QALAMORA_TEST_DATA) + "/images/" + name; }
}  // namespace

// The fixtures are read at pixel (1, 1), off the first row and the first column, so a wrong row
// length or a wrong channel order changes the value.
TEST_CASE("Decoded images say whether their file can hold see-through pixels")
{
    // Red sits in the top byte and alpha in the lowest: 0xC81E28FF is red 200, green 30, blue 40,
    // alpha 255.
    struct Case { const char* file; bool mayBeClear; std::uint32_t secondRowPixel; };  // pixel (1, 1) as R, G, B, A bytes
    const Case cases[] = {
        {"rgb.png", false, 0xC81E28FF},
        {"grey.png", false, 0x5A5A5AFF},
        {"palette_opaque.png", false, 0xF0C80AFF},
        {"palette_clear.png", true, 0xF0C80A00},
        {"grey_alpha.png", true, 0x5A5A5A80},
    };
    for (const auto& c : cases) {
        CAPTURE(c.file);
        auto image = decodeImage(fixture(c.file));
        REQUIRE(image);
        CHECK(image->w == 3);
        CHECK(image->h == 2);
        CHECK(image->mayBeClear == c.mayBeClear);
        // Rows in rgba follow each other without padding: one row of 3 pixels plus 1 pixel, 4
        // bytes each, gives offset 16.
        const std::uint8_t* p = image->rgba.get() + (1 * 3 + 1) * 4;
        // The first byte is widened before its shift: as a plain int, 200 << 24 would run into the
        // sign bit. The other three fit in an int.
        CHECK((std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]) == c.secondRowPixel);
    }
    // A failed decoding gives an empty result and puts its reason into the optional second
    // argument.
    std::string why;
    CHECK_FALSE(decodeImage(fixture("missing.png"), &why));
    CHECK_FALSE(why.empty());
}

TEST_CASE("A picture decoded ahead, kept as palette indices or as pixels, draws as the plain decoding does")
{
    // Into rows padded past their width, as a texture's are: the padding stays untouched.
    auto rows = [](const Image& image, bool& opaque) {
        // The pitch counts bytes, not pixels: a picture 3 wide gets rows of 5 pixels, 20 bytes.
        const int pitch = (image.w + 2) * 4;
        // Each word starts as a marker, so a write past the picture's width shows as a changed
        // word.
        std::vector<std::uint32_t> out(std::size_t(image.h) * std::size_t(image.w + 2), 0xDEADBEEF);
        opaque = image.writeArgb(reinterpret_cast<std::uint8_t*>(out.data()), pitch);
        return out;
    };
    // `indexed` describes only the picture decoded ahead, while `opaque` is what writeArgb must
    // return for both decodings.
    struct Case { const char* file; bool indexed; bool opaque; };
    const Case cases[] = {
        {"rgb.png", false, true},
        {"grey.png", false, true},
        {"palette_opaque.png", false, true},  // 1-bit indices: expanded as they are read
        {"palette_clear.png", false, false},
        {"palette8_opaque.png", true, true},
        {"palette8_clear.png", true, false},
        {"grey_alpha.png", false, false},
    };
    for (const auto& c : cases) {
        CAPTURE(c.file);
        auto plain = decodeImage(fixture(c.file));
        auto ahead = decodeImageAhead(fixture(c.file));
        REQUIRE(plain);
        REQUIRE(ahead);
        CHECK(ahead->w == plain->w);
        CHECK(ahead->h == plain->h);
        CHECK(ahead->mayBeClear == plain->mayBeClear);
        CHECK((ahead->indices.data() != nullptr) == c.indexed);
        // The palette is not counted: a 3 by 2 picture takes 6 bytes as indices and 24 as pixels.
        CHECK(ahead->bytes() == std::size_t(ahead->w * ahead->h) * (c.indexed ? 1 : 4));
        bool plainOpaque = false, aheadOpaque = false;
        auto expected = rows(*plain, plainOpaque);
        // The whole buffers are compared, padding included, so both ways of decoding must leave
        // the same words alone.
        CHECK(rows(*ahead, aheadOpaque) == expected);
        CHECK(plainOpaque == c.opaque);
        CHECK(aheadOpaque == c.opaque);
        // The word at index w is the first padding word of the top row.
        CHECK(expected[std::size_t(plain->w)] == 0xDEADBEEF);
    }
    CHECK_FALSE(decodeImageAhead(fixture("missing.png")));
}

TEST_CASE("A screenshot written from 0xAARRGGBB rows reads back pixel for pixel, padding skipped")
{
    test::TempFolder dir;
    const std::uint32_t pad = 0xDEADBEEF;
    // Each row holds three words but the picture is two wide. The third is padding, which the
    // pitch of 12 bytes steps over.
    const std::uint32_t rows[2][3] = {{0xFF102030, 0x80FFFFFF, 0x00000000}, {0xFFFF0000, 0xFF00FF00, pad}};
    REQUIRE(writePng((dir / "shot.png").string(), 2, 2, rows, int(sizeof rows[0])));
    auto image = decodeImage((dir / "shot.png").string());
    REQUIRE(image);
    CHECK(image->w == 2);
    CHECK(image->h == 2);
    // Alpha moves from the top byte to the last, and colours are not scaled by it: 0x80FFFFFF
    // reads back as FF FF FF 80.
    const std::uint8_t expected[] = {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x80,
                                     0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    CHECK(std::memcmp(image->rgba.get(), expected, sizeof expected) == 0);
    // A missing folder is not created; the write reports failure instead.
    CHECK_FALSE(writePng((dir / "no-such-folder" / "shot.png").string(), 2, 2, rows, int(sizeof rows[0])));
}

TEST_CASE("A screenshot is written whole or not at all, and never replaces what is not a regular file")
{
    test::TempFolder dir;
    const std::uint32_t rows[1][2] = {{0xFF102030, 0xFF405060}};
    // A full device: every write is checked, so the failure is reported.
    CHECK_FALSE(writePng("/dev/full", 2, 1, rows, int(sizeof rows[0])));
    // Moving a finished temporary file onto this path would have turned the device into a regular
    // file.
    CHECK(std::filesystem::is_character_file("/dev/full"));
    // A new file gets the usual mode; a symlink's target is replaced and the link stays.
    auto shot = dir / "shot.png";
    REQUIRE(writePng(shot.string(), 2, 1, rows, int(sizeof rows[0])));
    CHECK(std::filesystem::status(shot).permissions() == (std::filesystem::perms(newFileMode()) & std::filesystem::perms::all));
    // The target is relative, so it is looked up in the link's own folder, wherever the temporary
    // folder lies.
    std::filesystem::create_symlink("shot.png", dir / "link.png");
    // The mode is narrowed first so that the next write, which goes through the link, has a mode
    // of its own to keep.
    std::filesystem::permissions(shot, std::filesystem::perms(0600));
    REQUIRE(writePng((dir / "link.png").string(), 2, 1, rows, int(sizeof rows[0])));
    // is_symlink looks at the link itself, while status follows links.
    CHECK(std::filesystem::is_symlink(dir / "link.png"));
    CHECK(std::filesystem::status(shot).permissions() == std::filesystem::perms(0600));  // mode kept
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    CHECK(names == std::vector<std::string>{"link.png", "shot.png"});  // no temporary file left
}

TEST_CASE("A new screenshot stays readable and writable by its owner whatever the umask says")
{
    test::TempFolder dir;
    const std::uint32_t rows[1][2] = {{0xFF102030, 0xFF405060}};
    // 0277 takes the owner's write bit away and 0777 every bit, yet the owner must end up with
    // both read and write.
    for (mode_t mask : {mode_t(0022), mode_t(0277), mode_t(0777)}) {
        CAPTURE(mask);
        // The umask belongs to the whole process, so it is changed only around the one write.
        mode_t old = ::umask(mask);
        // Each mask gets its own file name, since writing over an existing file would keep that
        // file's mode.
        auto shot = dir / ("shot" + std::to_string(mask) + ".png");
        bool written = writePng(shot.string(), 2, 1, rows, int(sizeof rows[0]));
        ::umask(old);
        // Checked only once the old umask is back: a failing REQUIRE leaves the test at once and
        // would carry the mask into later tests.
        REQUIRE(written);
        auto perms = unsigned(std::filesystem::status(shot).permissions() & std::filesystem::perms::all);
        CHECK((perms & 0600u) == 0600u);
        // With 0277 the tested bits are 0066, so group and others may neither read nor write; with
        // 0022 only their write bits are tested.
        CHECK((perms & unsigned(mask) & 0066u) == 0u);  // nobody else gains what the mask takes away
    }
}

TEST_CASE("Pictures decoded ahead are handed over once, others are not there")
{
    ImagePrefetch prefetch;
    prefetch.start({{"a", fixture("rgb.png")}, {"b", fixture("grey_alpha.png")}, {"broken", fixture("missing.png")}}, 2);
    // Asked for straight after the start, so take may not answer empty merely because the picture
    // is still pending.
    auto b = prefetch.take("b");
    REQUIRE(b);
    // Of the two readable files only grey_alpha.png may be clear, so this also shows that the
    // names were not mixed up.
    CHECK(b->mayBeClear);
    CHECK_FALSE(prefetch.take("b"));       // already handed over: the caller decodes it itself
    CHECK_FALSE(prefetch.take("broken"));  // could not be decoded
    CHECK_FALSE(prefetch.take("other"));
    auto a = prefetch.take("a");
    REQUIRE(a);
    CHECK(a->w == 3);
    prefetch.drop();
    CHECK_FALSE(prefetch.take("a"));
}
