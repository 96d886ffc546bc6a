/*
 * Reads and replaces files through POSIX calls, where the kind of file, its size and its
 * permissions matter. Reading checks the descriptor already open, not the path, so the file
 * checked is the file read. Replacing goes through replaceFile(), which fills a temporary file and
 * renames it. Callers that follow links pass their path through symlinkTarget() first, while
 * replaceOwnFile() examines the link itself and refuses it.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qa {

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* why)
{
    auto failed = [&](std::string what) -> std::optional<std::string> {
        if (why) *why = std::move(what);
        return std::nullopt;
    };
    // Non-blocking, so opening a FIFO with no writer returns at once; regular files ignore the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed("not a regular file");
    }
    if (std::size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return failed("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text;
    text.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    // Reads until end of file instead of relying on the size from fstat. A 100-byte file fills its
    // buffer, which grows to 4246 bytes if the limit allows, and the next read returns 0. The
    // buffer never passes maxBytes + 1, enough to tell a file at the limit from one over it.
    for (;;) {
        // One byte of room past the end shows a file that grew since fstat.
        if (got == text.size()) text.resize(std::min(maxBytes + 1, got + got / 2 + 4096));
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close() may change errno.
            int e = errno;
            ::close(fd);
            return failed(std::strerror(e));
        }
        if (n == 0) break;
        got += std::size_t(n);
        if (got > maxBytes) {
            ::close(fd);
            return failed("larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    text.resize(got);
    return text;
}

std::filesystem::path symlinkTarget(std::filesystem::path path)
{
    // The bound ends a loop of links; the path returned is then still a link.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
        std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        // A relative link is read from the folder that holds it: /a/b pointing to c gives /a/c.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

bool replaceFile(const std::filesystem::path& target, unsigned mode, const std::function<bool(std::FILE*)>& write)
{
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems.
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file with mode 0600; fchmod sets the wanted mode exactly, whatever the
    // umask.
    bool ok = ::fchmod(fd, mode_t(mode)) == 0;
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The call stands before "&& ok" in these steps so that each runs even after a failure, and
    // the stream is closed either way.
    ok = write(out) && ok;
    ok = std::fflush(out) == 0 && !std::ferror(out) && ok;
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool replaceOwnFile(const std::filesystem::path& target, const std::function<bool(std::FILE*)>& write, std::string* why)
{
    auto refused = [&](const std::string& what) {
        if (why) *why = target.string() + " " + what;
        return false;
    };
    unsigned mode = newFileMode();
    struct stat st {};
    // lstat does not follow a symlink, so a link shows up as one and is refused.
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return refused("is not a regular file; left as it is");
        // A rename needs permission on the folder only, so a read-only file has to be checked for
        // here.
        if (!(st.st_mode & S_IWUSR) || ::access(target.c_str(), W_OK) != 0) return refused("is read-only; left as it is");
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return refused(std::string("cannot be checked: ") + std::strerror(errno));
    }
    if (!replaceFile(target, mode, write)) return refused("could not be written");
    return true;
}

std::FILE* openInPlace(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Blocking again once open, so a slow reader is waited for rather than a write cut short.
    int flags = ::fcntl(fd, F_GETFL);
    std::FILE* out = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "wb") : nullptr;
    // fdopen takes over the descriptor only when it succeeds.
    if (!out) ::close(fd);
    return out;
}

unsigned newFileMode()
{
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644; a mask of 0777 gives 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // The owner always keeps reading and writing what the app writes: the browser page's C
    // library reports a mask of everything, which would leave a file nobody may open.
    return (0666u & ~unsigned(mask)) | 0600u;
}

}  // namespace qa
