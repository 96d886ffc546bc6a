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

// Whether `path` is a regular file (through links), asked without opening it: what a loader
// that opens by name (fonts, clips) checks first, so a FIFO or a device never holds it.
bool isRegularFile(const std::filesystem::path& path);

// The path a write should replace: `path` itself, or the end of its chain of symlinks.
std::filesystem::path symlinkTarget(std::filesystem::path path);

// Writes `target` whole or not at all: `write` fills a new temporary file, created exclusively
// next to it with `mode`, flushed to the disk, then renamed over it (and the folder flushed, so
// the rename survives a power cut). False when any step failed; the temporary file is gone
// either way, and `why` (when given) says which step failed.
bool replaceFile(const std::filesystem::path& target, unsigned mode, const std::function<bool(std::FILE*)>& write,
                 std::string* why = nullptr);

// As replaceFile, for a file in the app's own folder: only where nothing is, or over a regular
// file the app may write, and never through a symlink. Anything else there (a symlink, a FIFO,
// a folder, a read-only file) stays as it is and the write is refused, with `why` saying so.
bool replaceOwnFile(const std::filesystem::path& target, const std::function<bool(std::FILE*)>& write,
                    std::string* why = nullptr);

// A lock on a folder that every copy of the app writing there takes while it reads, merges and
// replaces a file in it (the preferences, the child's record). A copy that holds it is waited for
// at most `maxWaitSeconds`; held() then says whether the lock was had. A file system without
// locks (or a folder that cannot be opened) locks nothing and counts as held, as before locks.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, double maxWaitSeconds);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Moves what is at `path` (a file, a link, a FIFO, a folder) out of the way, to the first free
// name of PATH.damaged, PATH.damaged.1, PATH.damaged.2, ...: an earlier one is never replaced.
// The name it now has, or nullopt (with `why`) when it could not be moved.
std::optional<std::filesystem::path> setAsideNumbered(const std::filesystem::path& path, std::string* why = nullptr);

// Removes the temporary files a write to `folder / name` left when it was cut short (the app
// killed between writing and renaming): ".NAME.XXXXXX" regular files. Call it holding the
// folder's lock, so no copy of the app is writing one at that moment. The count removed.
int removeLeftovers(const std::filesystem::path& folder, const std::string& name);

// Opens what is already at `path` (a device or a FIFO) for writing in place, without waiting
// for a reader: nullptr at once when a FIFO has none.
std::FILE* openInPlace(const std::filesystem::path& path);

// The mode of a new file that anyone may read: 0666 less the process's umask, but never less
// than the owner's reading and writing.
unsigned newFileMode();

}  // namespace qa
