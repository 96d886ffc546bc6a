// Files whose path comes from outside. Reading: only regular files, and only up to a size, so a
// FIFO, a device or a runaway file can neither hang the app nor fill its memory. Writing: whole
// or not at all, through a temporary file of its own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qa {

// The whole file, or nullopt with `why` (when given) saying what was wrong.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

// The path a write should replace: `path` itself, or the end of its chain of symlinks.
std::filesystem::path symlinkTarget(std::filesystem::path path);

// Writes `target` whole or not at all: `write` fills a new temporary file, created exclusively
// next to it with `mode`, which is then renamed over it. False when any step failed; the
// temporary file is gone either way.
bool replaceFile(const std::filesystem::path& target, unsigned mode, const std::function<bool(std::FILE*)>& write);

// As replaceFile, for a file in the app's own folder: only where nothing is, or over a regular
// file the app may write, and never through a symlink. Anything else there (a symlink, a FIFO,
// a folder, a read-only file) stays as it is and the write is refused, with `why` saying so.
bool replaceOwnFile(const std::filesystem::path& target, const std::function<bool(std::FILE*)>& write,
                    std::string* why = nullptr);

// Opens what is already at `path` (a device or a FIFO) for writing in place, without waiting
// for a reader: nullptr at once when a FIFO has none.
std::FILE* openInPlace(const std::filesystem::path& path);

// The mode of a new file that anyone may read: 0666 less the process's umask, but never less
// than the owner's reading and writing.
unsigned newFileMode();

}  // namespace qa
