// Image files in and out: which files may hold see-through pixels (those are blended, the rest
// drawn as they are), screenshots that read back as written, and pictures decoded ahead.
#include "platform/Images.h"
#include "tests/support/TempFolder.h"

#include <doctest/doctest.h>

#include <cstring>

using namespace qa;

namespace {
std::string fixture(const std::string& name) { return std::string(QALAMORA_TEST_DATA) + "/images/" + name; }
}  // namespace

TEST_CASE("Decoded images say whether their file can hold see-through pixels")
{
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
        const std::uint8_t* p = image->rgba.get() + (1 * 3 + 1) * 4;
        CHECK((std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]) == c.secondRowPixel);
    }
    std::string why;
    CHECK_FALSE(decodeImage(fixture("missing.png"), &why));
    CHECK_FALSE(why.empty());
}

TEST_CASE("A screenshot written from 0xAARRGGBB rows reads back pixel for pixel, padding skipped")
{
    test::TempFolder dir;
    const std::uint32_t pad = 0xDEADBEEF;
    const std::uint32_t rows[2][3] = {{0xFF102030, 0x80FFFFFF, 0x00000000}, {0xFFFF0000, 0xFF00FF00, pad}};
    REQUIRE(writePng((dir / "shot.png").string(), 2, 2, rows, int(sizeof rows[0])));
    auto image = decodeImage((dir / "shot.png").string());
    REQUIRE(image);
    CHECK(image->w == 2);
    CHECK(image->h == 2);
    const std::uint8_t expected[] = {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x80,
                                     0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    CHECK(std::memcmp(image->rgba.get(), expected, sizeof expected) == 0);
    CHECK_FALSE(writePng((dir / "no-such-folder" / "shot.png").string(), 2, 2, rows, int(sizeof rows[0])));
}

TEST_CASE("Pictures decoded ahead are handed over once; others are not there")
{
    ImagePrefetch prefetch;
    prefetch.start({{"a", fixture("rgb.png")}, {"b", fixture("grey_alpha.png")}, {"broken", fixture("missing.png")}}, 2);
    auto b = prefetch.take("b");
    REQUIRE(b);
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
