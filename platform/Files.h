// Reading files whose path comes from outside: only regular files, and only up to a size, so a
// FIFO, a device or a runaway file can neither hang the app nor fill its memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace qa {

// The whole file, or nullopt with `why` (when given) saying what was wrong.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

}  // namespace qa
