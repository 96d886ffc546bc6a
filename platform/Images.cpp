#include "platform/Images.h"

#include "platform/Files.h"

#include <png.h>
#include <stb/stb_image.h>
#if defined(QALAMORA_WEBP)
#include "web/WebpPictures.h"
#endif

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace qa {

void Image::Free::operator()(std::uint8_t* p) const { stbi_image_free(p); }

std::optional<Image> decodeImage(const std::string& file, std::string* why)
{
    Image image;
#if defined(QALAMORA_WEBP)
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (in && isWebp(in.get())) return decodeWebpImage(in.get(), image, why) ? std::optional(std::move(image)) : std::nullopt;
#endif
    int channels = 0;
    image.rgba.reset(stbi_load(file.c_str(), &image.w, &image.h, &channels, 4));
    if (!image.rgba) {
        if (why) *why = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return std::nullopt;
    }
    // Grey with alpha, or four channels: RGBA, or a palette or RGB with a transparent entry.
    image.mayBeClear = channels == 2 || channels == 4;
    return image;
}

namespace {

bool writePngTo(std::FILE* out, int w, int h, const void* argb, int pitch)
{
    // libpng rather than stb's writer: it is in the process for the fonts already, and it
    // compresses a screen four times faster.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_const_bytep> rows(std::size_t(h), nullptr);
    for (int y = 0; y < h; ++y) rows[std::size_t(y)] = static_cast<const std::uint8_t*>(argb) + std::size_t(y) * std::size_t(pitch);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if constexpr (std::endian::native == std::endian::little) png_set_bgr(png);  // 0xAARRGGBB is B, G, R, A in memory
    else png_set_swap_alpha(png);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), png_uint_32(h));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace

bool decodePngInto(const std::string& file, PngTarget& target, bool& mayBeClear, std::string* why)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        if (why) *why = "cannot open";
        return false;
    }
#if defined(QALAMORA_WEBP)
    if (isWebp(in.get())) return decodeWebpInto(in.get(), target, mayBeClear, why);
#endif
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (why) *why = "not a readable PNG";
        return false;
    }
    png_init_io(png, in.get());
    // The checksums only tell a damaged file, whose pixels are then drawn as they come: a
    // tenth of the decoding time saved on every sprite.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_IGNORE_ADLER32)
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    int type = png_get_color_type(png, info);
    mayBeClear = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (type == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
        png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && std::endian::native == std::endian::little) {
        // Most of the app's images: each row's colour indices through a table of the palette's
        // pixels, straight into the target.
        png_colorp colours = nullptr;
        int count = 0;
        png_bytep alphas = nullptr;
        int clear = 0;
        png_get_PLTE(png, info, &colours, &count);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &clear, nullptr);
        std::uint32_t table[256];
        for (int i = 0; i < 256; ++i) {
            png_color c = i < count ? colours[i] : png_color{0, 0, 0};
            std::uint32_t a = i < clear ? alphas[i] : 0xFF;
            table[i] = a << 24 | std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
        }
        int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
        int pitch = 0;
        std::uint8_t* pixels = w > 0 && h > 0 ? target.into(w, h, pitch) : nullptr;
        if (!pixels) {
            png_destroy_read_struct(&png, &info, nullptr);
            if (why) *why = "no memory for the picture";
            return false;
        }
        std::vector<png_byte> indices(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y) {
            png_read_row(png, indices.data(), nullptr);
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * std::size_t(pitch));
            for (int x = 0; x < w; ++x) row[x] = table[indices[std::size_t(x)]];
        }
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    // Every kind of PNG to 8-bit B, G, R, A bytes, which is 0xAARRGGBB in memory: the same
    // pixels stb gives (16-bit samples keep their high byte, no gamma applied).
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (std::endian::native == std::endian::little) png_set_bgr(png);
    else png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, std::endian::native == std::endian::little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    int pitch = 0;
    std::uint8_t* pixels = w > 0 && h > 0 && png_get_rowbytes(png, info) == std::size_t(w) * 4 ? target.into(w, h, pitch) : nullptr;
    if (!pixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (why) *why = "no memory for the picture";
        return false;
    }
    rows.resize(std::size_t(h));
    for (int y = 0; y < h; ++y) rows[std::size_t(y)] = pixels + std::size_t(y) * std::size_t(pitch);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool writePng(const std::string& file, int w, int h, const void* argb, int pitch)
{
    if (w <= 0 || h <= 0 || file.empty()) return false;
    std::filesystem::path target = symlinkTarget(file);
    std::error_code ec;
    auto status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device or a FIFO is written in place (never replaced), every write checked.
        std::FILE* out = std::fopen(target.c_str(), "wb");
        if (!out) return false;
        bool ok = writePngTo(out, w, h, argb, pitch);
        return std::fclose(out) == 0 && ok;
    }
    unsigned mode = newFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    // Whole or not at all: a full disk leaves the old file (or none), never a cut PNG.
    return replaceFile(target, mode, [&](std::FILE* out) { return writePngTo(out, w, h, argb, pitch); });
}

ImagePrefetch::~ImagePrefetch() { drop(); }

void ImagePrefetch::start(std::vector<std::pair<std::string, std::string>> files, unsigned threads)
{
    drop();
    for (auto& [key, file] : files) jobs_.push_back({std::move(key), std::move(file), std::nullopt, State::Waiting});
    threads = std::min<unsigned>(threads, unsigned(jobs_.size()));
    ahead_ = threads + 2;  // bounds the memory of pictures decoded before they are wanted
    stopping_ = false;
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

void ImagePrefetch::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || ready_count_ < ahead_; });
        if (stopping_) return;
        auto job = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Waiting; });
        if (job == jobs_.end()) return;
        job->state = State::Decoding;
        std::string file = job->file;
        lock.unlock();
        auto image = decodeImage(file);
        lock.lock();
        job->image = std::move(image);
        job->state = State::Done;
        ++ready_count_;
        changed_.notify_all();
    }
}

std::optional<Image> ImagePrefetch::take(const std::string& key)
{
    std::unique_lock lock(mutex_);
    auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
    if (job == jobs_.end() || job->state == State::Taken) return std::nullopt;
    if (job->state == State::Waiting) {  // not started: quicker to decode it here than to wait
        job->state = State::Taken;
        std::string file = job->file;
        lock.unlock();
        return decodeImage(file);
    }
    changed_.wait(lock, [&] { return job->state == State::Done; });
    job->state = State::Taken;
    --ready_count_;
    changed_.notify_all();
    return std::exchange(job->image, std::nullopt);
}

void ImagePrefetch::drop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;  // the workers finish what they hold and stop
    }
    changed_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
    jobs_.clear();
    ready_count_ = 0;
}

}  // namespace qa
