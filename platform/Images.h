// Image files decoded to RGBA bytes (PNG through libpng, other files through stb), screenshots
// written as PNG with libpng; and the decoding of a screen's images on worker threads, ahead of
// the frame that draws them.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qa {

// Memory taken from the system and given back to it whole when freed, so a picture held for a
// moment leaves nothing behind in the allocator's pools.
class PageBuffer {
public:
    PageBuffer() = default;
    explicit PageBuffer(std::size_t bytes);  // empty when there is no memory
    ~PageBuffer();
    PageBuffer(PageBuffer&& o) noexcept : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}
    PageBuffer& operator=(PageBuffer&& o) noexcept;
    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// A decoded picture in one of three forms: R, G, B, A bytes (stb); a palette image's colour
// indices, a byte a pixel, with the table of their colours; or 0xAARRGGBB words.
struct Image {
    struct Free { void operator()(std::uint8_t* p) const; };
    int w = 0, h = 0;
    bool mayBeClear = false;  // the file can hold see-through pixels (an alpha channel or a transparent entry)
    std::unique_ptr<std::uint8_t, Free> rgba;  // w * h pixels, 4 bytes each, top row first
    PageBuffer indices, argb;                  // or w * h of these, top row first
    std::uint32_t table[256] = {};             // the colour (0xAARRGGBB) of each index

    std::size_t bytes() const;  // memory held
    // Writes the picture as 0xAARRGGBB rows `pitch` bytes apart; true when every pixel is opaque.
    bool writeArgb(std::uint8_t* pixels, int pitch) const;
};

// The largest picture decoded: 4096x2048 in all (32 MB of pixels), room to spare over the app's
// largest, the 3200x1600 double-size copy of a background; no side longer than 4096. Larger
// ones are refused before any memory is taken for their pixels.
constexpr int kMaxPictureSide = 4096;
constexpr std::uint64_t kMaxPicturePixels = 4096 * 2048;
constexpr std::size_t kMaxPngChunkBytes = 4u << 20;  // a text or colour-profile chunk kept by libpng
bool pictureSizeAllowed(std::uint64_t w, std::uint64_t h);
std::string pictureSizeRefusal(std::uint64_t w, std::uint64_t h);  // why such a picture is refused

// nullopt (with `why` set) when the file cannot be read or decoded, or is larger than allowed.
std::optional<Image> decodeImage(const std::string& file, std::string* why = nullptr);
std::optional<Image> decodeImageStream(std::FILE* in, std::string* why = nullptr);

// As decodeImage, kept small to wait until it is drawn: a PNG through libpng (palette images
// as their indices), other files through stb.
std::optional<Image> decodeImageAhead(const std::string& file);

// A PNG file decoded straight into memory of the caller's: once the size is known, `into` gives
// the rows (w pixels 0xAARRGGBB each, `pitch` bytes apart), or null to give up. No second copy
// of the picture is made. False when the file cannot be read or decoded.
struct PngTarget {
    virtual ~PngTarget() = default;
    virtual std::uint8_t* into(int w, int h, int& pitch) = 0;
    // A palette image may instead go in as its colour indices, w * h bytes a row after another,
    // with `table` the colour of each index: the memory for them, or null for the pixels.
    virtual std::uint8_t* indices(int /*w*/, int /*h*/, const std::uint32_t* /*table*/) { return nullptr; }
};
bool decodePngInto(const std::string& file, PngTarget& target, bool& mayBeClear, std::string* why = nullptr);
bool decodePngStream(std::FILE* in, PngTarget& target, bool& mayBeClear, std::string* why = nullptr);

// `argb`: h rows of w pixels 0xAARRGGBB in native order, `pitch` bytes apart.
bool writePng(const std::string& file, int w, int h, const void* argb, int pitch);

// Decodes a list of files on a few threads (decodeImageAhead), a few pictures ahead of the one
// taking them, or as many as `maxBytes` holds (one more may pass it). take() hands each picture
// over once: it waits for one being decoded; one that no thread has started is not waited for.
// What nobody takes is freed by drop() or the destructor.
class ImagePrefetch {
public:
    ImagePrefetch() = default;
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // `files`: (key, file path) pairs; the key is what take() is asked with.
    void start(std::vector<std::pair<std::string, std::string>> files, unsigned threads);
    void startWithin(std::vector<std::pair<std::string, std::string>> files, unsigned threads, std::size_t maxBytes);
    // `orDecode`: a picture no thread has started is decoded here; otherwise nullopt, for the
    // caller to decode it its own way.
    std::optional<Image> take(const std::string& key, bool orDecode = true);
    void drop();
    bool empty() const { return jobs_.empty(); }

private:
    enum class State { Waiting, Decoding, Done, Taken };
    struct Job {
        std::string key, file;
        std::optional<Image> image;
        State state = State::Waiting;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    std::size_t ready_count_ = 0;  // decoded and not yet taken
    std::size_t ready_bytes_ = 0;  // their memory
    std::size_t ahead_ = 0;        // at most this many wait to be taken
    std::size_t max_bytes_ = 0;    // or this much memory
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace qa
