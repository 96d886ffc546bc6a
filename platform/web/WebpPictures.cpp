/*
 * Recognises, measures and decodes WebP pictures with libwebp. Both decoders load the whole file
 * into memory and check its header before they decode, so a bad file fails before pixel memory is
 * asked for. They differ in who owns the pixels: one takes a buffer that libwebp allocates, the
 * other writes into memory that the caller's target hands out.
 */
#include "platform/web/WebpPictures.h"

#include <webp/decode.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace qa {

namespace {

// 64 MiB. A larger file comes back from readAll as empty data, which features() then rejects.
constexpr long kMaxFileBytes = 64L << 20;

bool signature(const std::uint8_t* head, std::size_t n)
{
    // Bytes 4 to 7 hold the size and are not compared. The length test comes first because a short
    // read leaves the rest of the buffer unset.
    return n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0;
}

// The whole file, or nothing when it is empty or too large.
std::vector<std::uint8_t> readAll(std::FILE* in)
{
    std::vector<std::uint8_t> data;
    // A failed seek gives -1, just as a failed ftell does, so the one range test below covers
    // both.
    long size = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
    if (size > 0 && size <= kMaxFileBytes) {
        data.resize(std::size_t(size));
        std::rewind(in);
        // A short read shrinks the buffer to the bytes that really arrived.
        data.resize(std::fread(data.data(), 1, data.size(), in));
    }
    return data;
}

bool features(const std::vector<std::uint8_t>& data, WebPBitstreamFeatures& f, std::string* why)
{
    if (!data.empty() && WebPGetFeatures(data.data(), data.size(), &f) == VP8_STATUS_OK && f.width > 0 && f.height > 0)
        return true;
    if (why) *why = "not a readable WebP";
    return false;
}

}  // namespace

bool isWebp(std::FILE* in)
{
    std::uint8_t head[12];
    std::size_t n = std::fread(head, 1, sizeof head, in);
    std::rewind(in);
    return signature(head, n);
}

bool webpSize(const std::string& file, int& w, int& h)
{
    // The headers of a lossless picture, or of one with an extended header, fit in these bytes.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return false;
    std::uint8_t head[64];
    std::size_t n = std::fread(head, 1, sizeof head, in.get());
    return signature(head, n) && WebPGetInfo(head, n, &w, &h) && w > 0 && h > 0;
}

bool decodeWebpImage(std::FILE* in, Image& image, std::string* why)
{
    std::vector<std::uint8_t> data = readAll(in);
    WebPBitstreamFeatures f{};
    if (!features(data, f, why)) return false;
    // libwebp allocates with malloc, as stb does: Image::Free releases either.
    image.rgba.reset(WebPDecodeRGBA(data.data(), data.size(), &image.w, &image.h));
    // Tells that the format carries alpha, not that some pixel is in fact transparent.
    image.mayBeClear = f.has_alpha != 0;
    if (!image.rgba && why) *why = "not a readable WebP";
    return image.rgba != nullptr;
}

bool decodeWebpInto(std::FILE* in, PngTarget& target, bool& mayBeClear, std::string* why)
{
    std::vector<std::uint8_t> data = readAll(in);
    WebPBitstreamFeatures f{};
    if (!features(data, f, why)) return false;
    mayBeClear = f.has_alpha != 0;
    int pitch = 0;
    std::uint8_t* pixels = target.into(f.width, f.height, pitch);
    if (!pixels) {
        if (why) *why = "no memory for the picture";
        return false;
    }
    // 0xAARRGGBB words are B, G, R, A bytes in little-endian memory.
    std::size_t bytes = std::size_t(pitch) * std::size_t(f.height);
    bool ok = std::endian::native == std::endian::little
                  ? WebPDecodeBGRAInto(data.data(), data.size(), pixels, bytes, pitch) != nullptr
                  : WebPDecodeARGBInto(data.data(), data.size(), pixels, bytes, pitch) != nullptr;
    if (!ok && why) *why = "not a readable WebP";
    return ok;
}

}  // namespace qa
