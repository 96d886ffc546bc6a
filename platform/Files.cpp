#include "platform/Files.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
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

bool isRegularFile(const std::filesystem::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

bool replaceFile(const std::filesystem::path& target, unsigned mode, const std::function<bool(std::FILE*)>& write,
                 std::string* why)
{
    auto failed = [&](const char* step, int error) {
        if (why) *why = std::string(step) + ": " + std::strerror(error);
        return false;
    };
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failed("no temporary file", errno);
    int error = ::fchmod(fd, mode_t(mode)) == 0 ? 0 : errno;
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failed("no temporary file", error);
    }
    const char* step = error ? "mode" : nullptr;
    errno = 0;
    if (!write(out) && !step) step = "write", error = errno ? errno : EIO;
    if ((std::fflush(out) != 0 || std::ferror(out)) && !step) step = "write", error = errno ? errno : EIO;
    if (::fsync(::fileno(out)) != 0 && !step) step = "flush", error = errno;
    if (std::fclose(out) != 0 && !step) step = "write", error = errno;
    if (!step && ::rename(temp.c_str(), target.c_str()) != 0) step = "rename", error = errno;
    if (step) {
        ::unlink(temp.c_str());
        return failed(step, error);
    }
    std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // some file systems refuse it on a folder; the rename is done either way
        ::close(dir);
    }
    return true;
}

FolderLock::FolderLock(const std::filesystem::path& folder, double maxWaitSeconds)
    : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (fd_ < 0) {
        held_ = true;
        return;
    }
    int got;
    while ((got = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (got == 0 || errno != EWOULDBLOCK) {  // had, or no locks here
        held_ = true;
        return;
    }
    if (maxWaitSeconds <= 0) return;
#if defined(__EMSCRIPTEN__)
    return;  // a page has one thread, and nobody to share its folder with
#else
    // A blocking wait, on a thread of its own, so the lock is had the moment it is let go (a
    // poll now and then could miss every moment between another copy's writes); the wait ends
    // after maxWaitSeconds and the thread, should it get the lock later, lets it go at once.
    struct Wait {
        std::mutex mutex;
        std::condition_variable changed;
        bool had = false, gaveUp = false;
    };
    int waiterFd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);  // the same open folder: its lock is this one's
    if (waiterFd < 0) return;
    auto wait = std::make_shared<Wait>();
    try {
        std::thread([wait, waiterFd] {
            int r;
            while ((r = ::flock(waiterFd, LOCK_EX)) != 0 && errno == EINTR) {}
            std::lock_guard lock(wait->mutex);
            if (wait->gaveUp && r == 0) ::flock(waiterFd, LOCK_UN);
            wait->had = r == 0;
            ::close(waiterFd);
            wait->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        ::close(waiterFd);
        return;
    }
    std::unique_lock lock(wait->mutex);
    held_ = wait->changed.wait_for(lock, std::chrono::duration<double>(maxWaitSeconds), [&] { return wait->had; });
    wait->gaveUp = !held_;
#endif
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::filesystem::path> setAsideNumbered(const std::filesystem::path& path, std::string* why)
{
    constexpr int kMaxAside = 1000;
    for (int n = 0; n < kMaxAside; ++n) {
        std::filesystem::path aside = path;
        aside += n == 0 ? std::string(".damaged") : ".damaged." + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno != ENOENT) break;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        if (why) *why = std::strerror(errno);
        return std::nullopt;
    }
    if (why) *why = "no free name to set it aside under";
    return std::nullopt;
}

int removeLeftovers(const std::filesystem::path& folder, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() != prefix.size() + 6 || file.compare(0, prefix.size(), prefix) != 0) continue;
        bool temporaryName = true;  // mkostemp's six letters and digits
        for (std::size_t i = prefix.size(); i < file.size(); ++i)
            temporaryName = temporaryName && std::isalnum(static_cast<unsigned char>(file[i]));
        struct stat st {};
        if (!temporaryName || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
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
