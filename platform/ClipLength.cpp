#include "platform/ClipLength.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qa {

namespace {

std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint64_t le64(const std::uint8_t* p) { return le32(p) | std::uint64_t(le32(p + 4)) << 32; }

std::vector<std::uint8_t> readSome(const ReadAt& read, std::uint64_t offset, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    bytes.resize(read(offset, count, bytes.data()));
    return bytes;
}

// The page checksum: CRC-32 with polynomial 0x04c11db7, not reflected, over the page with its
// checksum field zeroed.
std::uint32_t oggCrc(const std::uint8_t* page, std::size_t size)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t b = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
    }
    return crc;
}

constexpr std::size_t kPageHeader = 27;

// Length of the whole page starting at `p` (at most `left` bytes are there), 0 when no valid
// page starts there.
std::size_t oggPage(const std::uint8_t* p, std::size_t left)
{
    if (left < kPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
    std::size_t segments = p[26];
    if (left < kPageHeader + segments) return 0;
    std::size_t size = kPageHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) size += p[kPageHeader + i];
    if (size > left || oggCrc(p, size) != le32(p + 22)) return 0;
    return size;
}

std::optional<double> oggVorbisSeconds(std::uint64_t size, const ReadAt& read)
{
    // The first page holds the identification packet and nothing else.
    auto head = readSome(read, 0, kPageHeader + 255 + 255);
    std::size_t first = oggPage(head.data(), head.size());
    if (first == 0) return std::nullopt;
    const std::uint8_t* packet = head.data() + kPageHeader + head[26];
    std::size_t packetSize = first - kPageHeader - head[26];
    if (packetSize < 16 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) return std::nullopt;
    std::uint32_t rate = le32(packet + 12);
    std::uint32_t serial = le32(head.data() + 14);
    if (rate == 0) return std::nullopt;

    // The last page of the stream carries the position of its last sample. A page is at most
    // 65307 bytes, so the last one starts within that distance of the end.
    constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;
    std::uint64_t from = size > 2 * kMaxPage ? size - 2 * kMaxPage : 0;
    auto tail = readSome(read, from, std::size_t(size - from));
    for (std::size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
        if (tail[at] != 'O' || !oggPage(tail.data() + at, tail.size() - at)) continue;
        std::uint64_t granule = le64(tail.data() + at + 6);
        if (le32(tail.data() + at + 14) != serial || granule == ~std::uint64_t(0)) continue;
        if (granule == 0) return std::nullopt;  // headers only: no sound
        return double(granule) / rate;
    }
    return std::nullopt;
}

// The packet bytes of the Vorbis comment header (the stream's second packet), gathered from
// the pages at the start of the file; none when they are not there whole within a bound.
std::optional<std::vector<std::uint8_t>> commentPacket(std::uint64_t size, const ReadAt& read)
{
    constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;
    constexpr std::size_t kMaxComment = 1u << 20;
    std::vector<std::uint8_t> packet;
    int index = 0;  // of the packet being gathered
    std::uint32_t serial = 0;
    std::uint64_t at = 0;
    for (int pages = 0; pages < 64 && at < size; ++pages) {
        auto page = readSome(read, at, std::size_t(std::min<std::uint64_t>(kMaxPage, size - at)));
        std::size_t length = oggPage(page.data(), page.size());
        if (length == 0) return std::nullopt;
        if (pages == 0) serial = le32(page.data() + 14);
        at += length;
        if (le32(page.data() + 14) != serial) continue;
        const std::uint8_t* body = page.data() + kPageHeader + page[26];
        for (std::size_t i = 0; i < page[26]; ++i) {
            std::size_t lace = page[kPageHeader + i];
            if (index == 1) packet.insert(packet.end(), body, body + lace);
            body += lace;
            if (packet.size() > kMaxComment) return std::nullopt;
            if (lace < 255 && index++ == 1) return packet;
        }
    }
    return std::nullopt;
}

std::optional<double> wavSeconds(std::uint64_t size, const ReadAt& read)
{
    auto riff = readSome(read, 0, 12);
    if (riff.size() < 12 || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t rate = 0, blockAlign = 0;
    for (std::uint64_t at = 12; at + 8 <= size;) {
        auto chunk = readSome(read, at, 8 + 16);
        if (chunk.size() < 8) break;
        std::uint64_t length = le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            if (length < 16 || chunk.size() < 24) return std::nullopt;
            rate = le32(chunk.data() + 12);
            blockAlign = le16(chunk.data() + 20);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            // A data chunk that claims more than the file holds (a recording cut short, or a
            // streaming writer's placeholder size) lasts as long as what is there.
            std::uint64_t bytes = std::min(length, size - at - 8);
            std::uint64_t frames = bytes / blockAlign;
            if (frames == 0) return std::nullopt;
            return double(frames) / rate;
        }
        at += 8 + length + (length & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> clipSeconds(std::uint64_t size, const ReadAt& read)
{
    auto s = oggVorbisSeconds(size, read);
    if (!s) s = wavSeconds(size, read);
    if (s && !(*s > 0 && *s <= kMaxClipSeconds)) return std::nullopt;
    return s;
}

bool vorbisCommentsSound(std::uint64_t size, const ReadAt& read)
{
    auto packet = commentPacket(size, read);
    if (!packet || packet->size() < 7 || (*packet)[0] != 3 || std::memcmp(packet->data() + 1, "vorbis", 6) != 0) return false;
    // Every length inside it, the vendor text's and each comment's, ends inside it.
    const std::uint8_t* p = packet->data();
    const std::uint64_t n = packet->size();
    std::uint64_t off = 7;
    auto field = [&](std::uint64_t& value) {
        if (off + 4 > n) return false;
        value = le32(p + off);
        off += 4;
        return true;
    };
    std::uint64_t vendor = 0, count = 0;
    if (!field(vendor) || (off += vendor) > n || !field(count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t length = 0;
        if (!field(length) || (off += length) > n) return false;
    }
    return off < n && (p[off] & 1);  // the framing bit
}

namespace {

ReadAt spanReader(std::span<const std::uint8_t> file)
{
    return [file](std::uint64_t offset, std::size_t count, std::uint8_t* out) -> std::size_t {
        if (offset >= file.size()) return 0;
        std::size_t n = std::min<std::uint64_t>(count, file.size() - offset);
        std::memcpy(out, file.data() + offset, n);
        return n;
    };
}

// Calls `use(size, read)` on the open file; false when it cannot be opened, is no regular file
// or is empty.
bool withFile(const std::filesystem::path& path, const std::function<void(std::uint64_t, const ReadAt&)>& use)
{
    // Opened without waiting, so a FIFO with no writer answers at once, and taken only when regular.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !file) ::close(fd);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(file, &std::fclose);
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    long size = std::ftell(f.get());
    if (size <= 0) return false;
    use(std::uint64_t(size), [&](std::uint64_t offset, std::size_t count, std::uint8_t* out) -> std::size_t {
        if (std::fseek(f.get(), long(offset), SEEK_SET) != 0) return 0;
        return std::fread(out, 1, count, f.get());
    });
    return true;
}

}  // namespace

std::optional<double> clipSeconds(std::span<const std::uint8_t> file) { return clipSeconds(file.size(), spanReader(file)); }

bool vorbisCommentsSound(std::span<const std::uint8_t> file) { return vorbisCommentsSound(file.size(), spanReader(file)); }

std::optional<double> clipFileSeconds(const std::filesystem::path& path)
{
    std::optional<double> seconds;
    withFile(path, [&](std::uint64_t size, const ReadAt& read) { seconds = clipSeconds(size, read); });
    return seconds;
}

bool vorbisFileCommentsSound(const std::filesystem::path& path)
{
    bool sound = false;
    withFile(path, [&](std::uint64_t size, const ReadAt& read) { sound = vorbisCommentsSound(size, read); });
    return sound;
}

}  // namespace qa
