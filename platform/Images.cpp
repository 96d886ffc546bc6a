#include "platform/Images.h"

#include "platform/Files.h"

#include <png.h>
#include <stb/stb_image.h>
#if defined(QALAMORA_WEBP)
#include "platform/web/WebpPictures.h"
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace qa {

PageBuffer::PageBuffer(std::size_t bytes)
{
    if (bytes == 0) return;
#if defined(__EMSCRIPTEN__)
    void* p = std::malloc(bytes);
#else
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) p = nullptr;
#endif
    if (!p) return;
    data_ = static_cast<std::uint8_t*>(p);
    size_ = bytes;
}

PageBuffer::~PageBuffer()
{
    if (!data_) return;
#if defined(__EMSCRIPTEN__)
    std::free(data_);
#else
    ::munmap(data_, size_);
#endif
}

PageBuffer& PageBuffer::operator=(PageBuffer&& o) noexcept
{
    if (this != &o) {
        PageBuffer gone(std::move(*this));
        data_ = std::exchange(o.data_, nullptr);
        size_ = std::exchange(o.size_, 0);
    }
    return *this;
}

void Image::Free::operator()(std::uint8_t* p) const { std::free(p); }  // stb allocates with malloc too

std::size_t Image::bytes() const
{
    return (rgba ? std::size_t(w) * std::size_t(h) * 4 : 0) + indices.size() + argb.size();
}

bool Image::writeArgb(std::uint8_t* pixels, int pitch) const
{
    std::uint32_t alpha = 0xFF000000u;  // the alpha bits every pixel so far has
    const std::size_t width = std::size_t(w);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * std::size_t(pitch));
        std::uint32_t all = 0xFFFFFFFFu;
        if (indices.data()) {
            const std::uint8_t* in = indices.data() + std::size_t(y) * width;
            for (std::size_t x = 0; x < width; ++x) all &= row[x] = table[in[x]];
        } else if (argb.data()) {
            std::memcpy(row, argb.data() + std::size_t(y) * width * 4, width * 4);
            if (alpha == 0xFF000000u)
                for (std::size_t x = 0; x < width; ++x) all &= row[x];
        } else {
            // R, G, B, A bytes to 0xAARRGGBB words.
            const std::uint8_t* in = rgba.get() + std::size_t(y) * width * 4;
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t p;
                std::memcpy(&p, in + x * 4, 4);
                if constexpr (std::endian::native == std::endian::little)
                    p = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
                else
                    p = p >> 8 | p << 24;
                all &= p;
                row[x] = p;
            }
        }
        alpha &= all;
    }
    return alpha == 0xFF000000u;
}

namespace {

bool isPng(std::FILE* in)
{
    unsigned char head[8] = {};
    long at = std::ftell(in);
    bool png = std::fread(head, 1, sizeof head, in) == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0;
    std::fseek(in, at, SEEK_SET);
    return png;
}

// A PNG through libpng, as R, G, B, A bytes: stb's reader takes a chunk's claimed length on
// trust and can ask for gigabytes for a file of a few kilobytes.
std::optional<Image> decodePngRgba(std::FILE* in, std::string* why)
{
    struct Rgba : PngTarget {
        Image image;
        std::uint8_t* into(int w, int h, int& pitch) override
        {
            image.w = w, image.h = h;
            pitch = w * 4;
            image.rgba.reset(static_cast<std::uint8_t*>(std::malloc(std::size_t(w) * std::size_t(h) * 4)));
            return image.rgba.get();
        }
    } target;
    if (!decodePngStream(in, target, target.image.mayBeClear, why)) return std::nullopt;
    std::uint8_t* p = target.image.rgba.get();
    for (std::size_t i = 0, n = std::size_t(target.image.w) * std::size_t(target.image.h); i < n; ++i, p += 4) {
        std::uint32_t argb;
        std::memcpy(&argb, p, 4);
        const std::uint8_t bytes[4] = {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)};
        std::memcpy(p, bytes, 4);
    }
    return std::move(target.image);
}

}  // namespace

std::optional<Image> decodeImageStream(std::FILE* in, std::string* why)
{
    Image image;
    auto failed = [&](const char* what) -> std::optional<Image> {
        if (why) *why = what;
        return std::nullopt;
    };
#if defined(QALAMORA_WEBP)
    if (isWebp(in)) return decodeWebpImage(in, image, why) ? std::optional(std::move(image)) : std::nullopt;
#endif
    if (isPng(in)) return decodePngRgba(in, why);
    int channels = 0;
    if (!stbi_info_from_file(in, &image.w, &image.h, &channels))
        return failed(stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
    if (!pictureSizeAllowed(std::uint64_t(image.w), std::uint64_t(image.h))) {
        if (why) *why = pictureSizeRefusal(std::uint64_t(image.w), std::uint64_t(image.h));
        return std::nullopt;
    }
    image.rgba.reset(stbi_load_from_file(in, &image.w, &image.h, &channels, 4));
    if (!image.rgba) return failed(stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
    // Grey with alpha, or four channels: RGBA, or a palette or RGB with a transparent entry.
    image.mayBeClear = channels == 2 || channels == 4;
    return image;
}

std::optional<Image> decodeImage(const std::string& file, std::string* why)
{
    if (!isRegularFile(file)) {  // a FIFO would hold the opening
        if (why) *why = "not a regular file";
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        if (why) *why = "cannot open";
        return std::nullopt;
    }
    return decodeImageStream(in.get(), why);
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

namespace {

// What one decoding owns. It lives in the caller's frame, above the one that calls setjmp, so
// a longjmp out of libpng skips no destructor and leaves no local whose value it changed.
struct PngRead {
    std::FILE* in = nullptr;
    PngTarget* target = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool mayBeClear = false;
    const char* why = nullptr;
    char message[160] = {};        // what libpng said when it gave up
    std::vector<png_byte> row;     // a palette row's indices, on the way to pixels
    std::vector<png_bytep> rows;   // where each row of the picture goes
    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
};

// libpng's errors end the decoding at readPng's setjmp, with what it said kept; its warnings
// (an odd colour profile, say) change nothing and are not printed.
void pngError(png_structp png, png_const_charp message)
{
    auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(r->message, sizeof r->message, "%s", message ? message : "");
    r->why = r->message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// False (with `r.why`) when the picture is larger than a picture may be.
bool sizeAllowed(PngRead& r, png_uint_32 w, png_uint_32 h)
{
    if (pictureSizeAllowed(w, h)) return true;
    std::snprintf(r.message, sizeof r.message, "%s", pictureSizeRefusal(w, h).c_str());
    r.why = r.message;
    return false;
}

// Only trivially destructible locals here: libpng may longjmp back to the setjmp below from
// any of its calls.
bool readPng(PngRead& r)
{
    png_structp png = r.png;
    png_infop info = r.info;
    if (setjmp(png_jmpbuf(png))) {
        if (!r.why || !*r.why) r.why = "not a readable PNG";
        return false;
    }
    png_init_io(png, r.in);
    // Damaged files are refused whole: a bad checksum is an error, not pixels drawn as they come.
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_DEFAULT);
    // The chunks libpng keeps whole (text, colour profiles) are bounded too. libpng reports a
    // chunk over the bound as a benign error, and goes on to allocate it unless benign errors
    // are errors: a 352-byte file claiming a 1.7 GB text chunk took that much.
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_benign_errors(png, 0);
    png_read_info(png, info);
    int type = png_get_color_type(png, info);
    r.mayBeClear = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (!sizeAllowed(r, png_get_image_width(png, info), png_get_image_height(png, info))) return false;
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
        if (std::uint8_t* out = r.target->indices(w, h, table)) {
            for (int y = 0; y < h; ++y) png_read_row(png, out + std::size_t(y) * std::size_t(w), nullptr);
            png_read_end(png, nullptr);
            return true;
        }
        int pitch = 0;
        std::uint8_t* pixels = r.target->into(w, h, pitch);
        if (!pixels) {
            r.why = "no memory for the picture";
            return false;
        }
        r.row.resize(std::size_t(w));
        for (int y = 0; y < h; ++y) {
            png_read_row(png, r.row.data(), nullptr);
            auto* out = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * std::size_t(pitch));
            for (int x = 0; x < w; ++x) out[x] = table[r.row[std::size_t(x)]];
        }
        png_read_end(png, nullptr);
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
    std::uint8_t* pixels = png_get_rowbytes(png, info) == std::size_t(w) * 4 ? r.target->into(w, h, pitch) : nullptr;
    if (!pixels) {
        r.why = "no memory for the picture";
        return false;
    }
    r.rows.resize(std::size_t(h));
    for (int y = 0; y < h; ++y) r.rows[std::size_t(y)] = pixels + std::size_t(y) * std::size_t(pitch);
    png_read_image(png, r.rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool pictureSizeAllowed(std::uint64_t w, std::uint64_t h)
{
    return w > 0 && h > 0 && w <= std::uint64_t(kMaxPictureSide) && h <= std::uint64_t(kMaxPictureSide) &&
           w * h <= kMaxPicturePixels;
}

std::string pictureSizeRefusal(std::uint64_t w, std::uint64_t h)
{
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, more than a picture may have (" +
           std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) + " in all)";
}

bool decodePngStream(std::FILE* in, PngTarget& target, bool& mayBeClear, std::string* why)
{
    PngRead r;
    r.in = in;
    r.target = &target;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngError, pngWarning);
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) {
        if (why) *why = "no memory for the decoder";
        return false;
    }
    bool ok = readPng(r);
    mayBeClear = r.mayBeClear;
    if (!ok && why) *why = r.why ? r.why : "not a readable PNG";
    return ok;
}

bool decodePngInto(const std::string& file, PngTarget& target, bool& mayBeClear, std::string* why)
{
    if (!isRegularFile(file)) {
        if (why) *why = "not a regular file";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) {
        if (why) *why = "cannot open";
        return false;
    }
#if defined(QALAMORA_WEBP)
    if (isWebp(in.get())) return decodeWebpInto(in.get(), target, mayBeClear, why);
#endif
    return decodePngStream(in.get(), target, mayBeClear, why);
}

std::optional<Image> decodeImageAhead(const std::string& file)
{
    if (!file.ends_with(".png")) return decodeImage(file);
    struct Ahead : PngTarget {
        Image image;
        std::uint8_t* into(int w, int h, int& pitch) override
        {
            image.w = w;
            image.h = h;
            pitch = w * 4;
            image.argb = PageBuffer(std::size_t(w) * std::size_t(h) * 4);
            return image.argb.data();
        }
        std::uint8_t* indices(int w, int h, const std::uint32_t* table) override
        {
            image.w = w;
            image.h = h;
            std::copy(table, table + 256, image.table);
            image.indices = PageBuffer(std::size_t(w) * std::size_t(h));
            return image.indices.data();
        }
    } target;
    if (!decodePngInto(file, target, target.image.mayBeClear)) return std::nullopt;
    return std::move(target.image);
}

bool writePng(const std::string& file, int w, int h, const void* argb, int pitch)
{
    if (w <= 0 || h <= 0 || file.empty()) return false;
    std::filesystem::path target = symlinkTarget(file);
    std::error_code ec;
    auto status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device or a FIFO is written in place (never replaced), every write checked.
        std::FILE* out = openInPlace(target);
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
    startWithin(std::move(files), threads, 0);
}

void ImagePrefetch::startWithin(std::vector<std::pair<std::string, std::string>> files, unsigned threads, std::size_t maxBytes)
{
    drop();
    for (auto& [key, file] : files) jobs_.push_back({std::move(key), std::move(file), std::nullopt, State::Waiting});
    threads = std::min<unsigned>(threads, unsigned(jobs_.size()));
    // Bounds the memory of pictures decoded before they are wanted.
    ahead_ = maxBytes ? jobs_.size() : threads + 2;
    max_bytes_ = maxBytes ? maxBytes : SIZE_MAX;
    stopping_ = false;
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

void ImagePrefetch::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (ready_count_ < ahead_ && ready_bytes_ < max_bytes_); });
        if (stopping_) return;
        auto job = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Waiting; });
        if (job == jobs_.end()) return;
        job->state = State::Decoding;
        std::string file = job->file;
        lock.unlock();
        auto image = decodeImageAhead(file);
        lock.lock();
        job->image = std::move(image);
        job->state = State::Done;
        ++ready_count_;
        ready_bytes_ += job->image ? job->image->bytes() : 0;
        changed_.notify_all();
    }
}

std::optional<Image> ImagePrefetch::take(const std::string& key, bool orDecode)
{
    std::unique_lock lock(mutex_);
    auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
    if (job == jobs_.end() || job->state == State::Taken) return std::nullopt;
    if (job->state == State::Waiting) {  // not started: quicker to decode it here than to wait
        job->state = State::Taken;
        if (!orDecode) return std::nullopt;
        std::string file = job->file;
        lock.unlock();
        return decodeImageAhead(file);
    }
    changed_.wait(lock, [&] { return job->state == State::Done; });
    job->state = State::Taken;
    --ready_count_;
    ready_bytes_ -= job->image ? job->image->bytes() : 0;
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
    ready_bytes_ = 0;
}

}  // namespace qa
