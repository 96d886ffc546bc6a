// Image files decoded to RGBA bytes with stb, screenshots written as PNG with libpng; and the
// decoding of a screen's images on worker threads, ahead of the frame that draws them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qa {

struct Image {
    struct Free { void operator()(std::uint8_t* p) const; };
    int w = 0, h = 0;
    bool mayBeClear = false;  // the file can hold see-through pixels (an alpha channel or a transparent entry)
    std::unique_ptr<std::uint8_t, Free> rgba;  // w * h pixels, 4 bytes each, top row first
};

// nullopt (with `why` set) when the file cannot be read or decoded.
std::optional<Image> decodeImage(const std::string& file, std::string* why = nullptr);

// A PNG file decoded straight into memory of the caller's: once the size is known, `into` gives
// the rows (w pixels 0xAARRGGBB each, `pitch` bytes apart), or null to give up. No second copy
// of the picture is made. False when the file cannot be read or decoded.
struct PngTarget {
    virtual ~PngTarget() = default;
    virtual std::uint8_t* into(int w, int h, int& pitch) = 0;
};
bool decodePngInto(const std::string& file, PngTarget& target, bool& mayBeClear, std::string* why = nullptr);

// `argb`: h rows of w pixels 0xAARRGGBB in native order, `pitch` bytes apart.
bool writePng(const std::string& file, int w, int h, const void* argb, int pitch);

// Decodes a list of files on a few threads, a few pictures ahead of the one taking them.
// take() hands each picture over once: it waits for one being decoded, and decodes one that
// no thread has started itself. What nobody takes is freed by drop() or the destructor.
class ImagePrefetch {
public:
    ImagePrefetch() = default;
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // `files`: (key, file path) pairs; the key is what take() is asked with.
    void start(std::vector<std::pair<std::string, std::string>> files, unsigned threads);
    std::optional<Image> take(const std::string& key);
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
    unsigned ahead_ = 0;           // at most this many wait to be taken
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace qa
