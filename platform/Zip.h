// Zip archives, as far as a voice pack needs them: written with every file stored as it is (the
// clips are compressed already), read stored or deflated, every entry within bounds. Entry names
// are data: nothing here makes a path of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qa {

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The archive of `entries`, in their order, dated 1980-01-01 so the same files give the same bytes.
std::vector<std::uint8_t> zipBytes(const std::vector<ZipEntry>& entries);

struct ZipReadLimits {
    std::size_t maxEntries = 1000;
    std::size_t maxEntryBytes = 1u << 20;  // unpacked
};

// An entry that could not be unpacked is given with its name and empty bytes, and `why` set.
struct ZipItem {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string why;  // empty: unpacked whole
};

// The entries of the archive `file`, or nothing with `why` when it is no zip archive this reads.
std::optional<std::vector<ZipItem>> readZip(std::span<const std::uint8_t> file, std::string& why, const ZipReadLimits& limits = {});

}  // namespace qa
