#include "platform/Files.h"

#include <cerrno>
#include <cstring>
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
    for (;;) {
        // One byte of room past the end shows a file that grew since fstat.
        if (got == text.size()) text.resize(std::min(maxBytes + 1, got + got / 2 + 4096));
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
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

}  // namespace qa
