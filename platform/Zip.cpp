/*
 * Writes and reads zip archives held wholly in memory. Writing lays down each entry's header and
 * bytes while collecting a matching central directory, which goes after them with the end record.
 * Reading goes the other way: it finds the end record from the back, walks the directory it points
 * to, and from there reaches each entry's data. Damage to the directory refuses the whole archive,
 * while trouble with one entry only marks that entry, so a successful read gives one item per
 * directory record, in order.
 */
#include "platform/Zip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace qa {

namespace {

constexpr std::uint32_t kLocal = 0x04034b50, kCentral = 0x02014b50, kEnd = 0x06054b50;
constexpr std::uint16_t kDate1980 = 1 << 5 | 1;  // 1980-01-01, as MS-DOS dates count

void put16(std::vector<std::uint8_t>& out, unsigned v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); }
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

std::uint32_t crcOf(std::span<const std::uint8_t> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as a uInt, so longer input is fed in pieces, each continuing the sum
    // of the one before.
    for (std::size_t at = 0; at < bytes.size(); at += UINT_MAX / 2)
        crc = crc32(crc, bytes.data() + at, uInt(std::min<std::size_t>(UINT_MAX / 2, bytes.size() - at)));
    return std::uint32_t(crc);
}

// Raw deflate of `in`, expected to give exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> inflated(std::span<const std::uint8_t> in, std::size_t size)
{
    std::vector<std::uint8_t> out(size + 1);  // a byte of room shows a stream that gives more
    z_stream z{};
    // Negative window bits mean a bare deflate stream without zlib's header and checksum, so the
    // content is checked only by the CRC in readZip.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int status = inflate(&z, Z_FINISH);
    std::size_t got = z.total_out;
    inflateEnd(&z);
    // With 10 bytes expected and room for 11, a stream of 9 or 11 fails the count, and one of 12
    // runs out of room before Z_STREAM_END.
    if (status != Z_STREAM_END || got != size) return std::nullopt;
    out.resize(got);
    return out;
}

}  // namespace

std::vector<std::uint8_t> zipBytes(const std::vector<ZipEntry>& entries)
{
    std::vector<std::uint8_t> out, central;
    for (const ZipEntry& e : entries) {
        // The offset is taken before the local header is written, because the directory record
        // must point at that header's first byte.
        const std::uint32_t crc = crcOf(e.bytes), size = std::uint32_t(e.bytes.size()), at = std::uint32_t(out.size());
        // One writer for both headers keeps their shared fields equal. Without the name a local
        // header is 30 bytes and a central one 46, the same sizes readZip steps over.
        auto header = [&](std::vector<std::uint8_t>& to, bool isCentral) {
            put32(to, isCentral ? kCentral : kLocal);
            if (isCentral) put16(to, 20);  // made by: 2.0
            put16(to, 20);                 // needs 2.0
            put16(to, 0x0800);             // names in UTF-8
            put16(to, 0);                  // stored
            put16(to, 0);                  // 00:00
            put16(to, kDate1980);
            put32(to, crc);
            put32(to, size);
            put32(to, size);
            put16(to, unsigned(e.name.size()));
            put16(to, 0);  // no extra field
            if (isCentral) {
                put16(to, 0);  // no comment
                put16(to, 0);  // disk 0
                put16(to, 0);  // internal attributes
                put32(to, 0);  // external attributes
                put32(to, at);
            }
            to.insert(to.end(), e.name.begin(), e.name.end());
        };
        header(out, false);
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        header(central, true);
    }
    // For a single entry named "a" with 3 bytes, the directory starts at 34 (30 + 1 + 3) and is 47
    // bytes long; the end record's 22 bytes bring the file to 103.
    const auto centralAt = std::uint32_t(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put32(out, kEnd);
    put16(out, 0);
    put16(out, 0);
    put16(out, unsigned(entries.size()));
    put16(out, unsigned(entries.size()));
    put32(out, std::uint32_t(central.size()));
    put32(out, centralAt);
    put16(out, 0);
    return out;
}

std::optional<std::vector<ZipItem>> readZip(std::span<const std::uint8_t> file, std::string& why, const ZipReadLimits& limits)
{
    auto refused = [&](const char* what) -> std::optional<std::vector<ZipItem>> {
        why = what;
        return std::nullopt;
    };
    // The end record is in the last 22 bytes, or further back by the length of its comment.
    if (file.size() < 22) return refused("not a zip archive");
    std::size_t end = file.size() - 22;
    // The comment's length is a 16-bit field, so the search goes back at most 65535 bytes: in a
    // file of 70000 it runs from 69978 down to 4443.
    const std::size_t stop = file.size() > 22 + 0xFFFF ? file.size() - 22 - 0xFFFF : 0;
    while (le32(file.data() + end) != kEnd) {
        if (end == stop) return refused("not a zip archive");
        --end;
    }
    const std::uint8_t* e = file.data() + end;
    std::size_t count = le16(e + 10), size = le32(e + 12), at = le32(e + 16);
    if (le16(e + 4) != 0 || le16(e + 6) != 0 || le16(e + 8) != count) return refused("a zip archive in several parts");
    if (count == 0xFFFF || at == 0xFFFFFFFF) return refused("a zip64 archive, which this does not read");
    if (count > limits.maxEntries) return refused("a zip archive of too many files");
    // Checking the offset first keeps the subtraction from wrapping. From here on the directory is
    // known to end at or before the end record, so bounds against at + size also hold for the
    // file.
    if (at > end || size > end - at) return refused("a damaged zip archive");
    std::vector<ZipItem> items;
    for (std::size_t i = 0, p = at; i < count; ++i) {
        if (p + 46 > at + size || le32(file.data() + p) != kCentral) return refused("a damaged zip archive");
        const std::uint8_t* c = file.data() + p;
        const unsigned flags = le16(c + 8), method = le16(c + 10);
        const std::uint32_t crc = le32(c + 16);
        const std::size_t packed = le32(c + 20), unpacked = le32(c + 24);
        const std::size_t nameLen = le16(c + 28), extraLen = le16(c + 30), commentLen = le16(c + 32);
        const std::size_t local = le32(c + 42);
        if (p + 46 + nameLen > at + size) return refused("a damaged zip archive");
        ZipItem item{std::string(reinterpret_cast<const char*>(c + 46), nameLen), {}, {}};
        // Moved on before any entry can be skipped, so that a continue lands on the next record.
        // Lengths that lead past the directory are caught at the top of the next round.
        p += 46 + nameLen + extraLen + commentLen;
        // This moves the item away, so each use must be followed by continue.
        auto skip = [&](const char* what) { item.why = what; items.push_back(std::move(item)); };
        if (flags & 1) { skip("is encrypted"); continue; }
        if (method != 0 && method != 8) { skip("is packed in a way this does not read"); continue; }
        // Checked before unpacking, since the declared size decides how much memory inflated()
        // allocates.
        if (unpacked > limits.maxEntryBytes) { skip("is too large"); continue; }
        if (local + 30 > file.size() || le32(file.data() + local) != kLocal) { skip("is damaged"); continue; }
        // The name and extra lengths are read again from the local header, whose extra field may
        // differ in length from the directory's.
        const std::size_t data = local + 30 + le16(file.data() + local + 26) + le16(file.data() + local + 28);
        if (data > file.size() || packed > file.size() - data) { skip("is cut short"); continue; }
        std::span<const std::uint8_t> raw(file.data() + data, packed);
        std::optional<std::vector<std::uint8_t>> bytes;
        if (method == 0) {
            // A stored entry whose two sizes differ leaves bytes unset and is reported as damaged
            // below.
            if (packed == unpacked) bytes.emplace(raw.begin(), raw.end());
        } else {
            bytes = inflated(raw, unpacked);
        }
        if (!bytes || crcOf(*bytes) != crc) { skip("is damaged"); continue; }
        item.bytes = std::move(*bytes);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace qa
