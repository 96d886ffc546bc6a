/*
 * Makes palette PNGs with libpng, either into a file or into a string, and copies the shipped
 * assets for a test to alter. Both writers follow the order libpng needs: output target, header,
 * palette, transparency, then rows and the end. They share a small owner that frees the libpng
 * structures however the function is left. Failures to open the file and errors from libpng are
 * thrown as runtime_error.
 */
#include "tests/support/TestPictures.h"

#include "tests/support/Harness.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace qa::test {

namespace {

struct Writer {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

// libpng hands over the file in pieces, so each is appended to the string given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), size);
}

}  // namespace

void writeClearPng(const std::filesystem::path& file, int w, int h)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    Writer wr;
    // libpng reports an error by jumping back here with a nonzero value, so this point is set
    // before the writing calls.
    if (setjmp(png_jmpbuf(wr.png))) throw std::runtime_error("libpng failed");
    png_init_io(wr.png, out.get());
    png_set_IHDR(wr.png, wr.info, png_uint_32(w), png_uint_32(h), 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colour{0, 0, 0};
    png_set_PLTE(wr.png, wr.info, &colour, 1);
    png_byte clear = 0;
    png_set_tRNS(wr.png, wr.info, &clear, 1, nullptr);
    png_write_info(wr.png, wr.info);
    // One bit per pixel, rounded up to whole bytes: a width of 10 takes 2. Zero bits select
    // palette entry 0, so the same row serves for the full height.
    std::vector<png_byte> row(std::size_t((w + 7) / 8), 0);
    for (int y = 0; y < h; ++y) png_write_row(wr.png, row.data());
    png_write_end(wr.png, wr.info);
}

std::string palettePng(int w, int h)
{
    std::string bytes;
    Writer wr;
    if (setjmp(png_jmpbuf(wr.png))) throw std::runtime_error("libpng failed");
    png_set_write_fn(wr.png, &bytes, appendBytes, nullptr);
    png_set_IHDR(wr.png, wr.info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours(256);
    std::vector<png_byte> alphas(256);
    for (int i = 0; i < 256; ++i) {
        // Alpha equals the index, from clear at 0 to opaque at 255. The blue value wraps at 256:
        // index 40 gives 280, stored as 24.
        colours[std::size_t(i)] = {png_byte(i), png_byte(255 - i), png_byte(i * 7)};
        alphas[std::size_t(i)] = png_byte(i);
    }
    png_set_PLTE(wr.png, wr.info, colours.data(), 256);
    png_set_tRNS(wr.png, wr.info, alphas.data(), 256, nullptr);
    png_write_info(wr.png, wr.info);
    std::vector<png_byte> row(static_cast<std::size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
        // The mask keeps the index within the 256 entries: x = 10, y = 0 gives 310, stored as 54.
        for (int x = 0; x < w; ++x) row[std::size_t(x)] = png_byte((x * 31 + y * 17 + x * y) & 0xFF);
        png_write_row(wr.png, row.data());
    }
    png_write_end(wr.png, wr.info);
    return bytes;
}

std::filesystem::path copyShippedAssets(const std::filesystem::path& folder)
{
    auto root = folder / "assets";
    // The recursive option brings the subfolders' contents along. `folder` must already exist,
    // since only its "assets" child is created.
    std::filesystem::copy(shippedAssets(), root, std::filesystem::copy_options::recursive);
    return root;
}

}  // namespace qa::test
