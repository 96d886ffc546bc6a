/*
 * Tries the D-Bus session bus with a short, time-limited greeting and, when none answers, changes
 * DBUS_SESSION_BUS_ADDRESS for this process so that libdbus gives up at once. The address comes
 * from the environment, is reduced to one Unix socket, and that socket is greeted at most once per
 * check. The result is a sentence for the log, empty when the environment was left alone. Builds
 * without QALAMORA_SESSION_BUS touch nothing and report an empty string.
 */
#include "platform/sdl/SessionBus.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#define QALAMORA_SESSION_BUS 1
#endif

namespace qa::sdl {

namespace {
[[maybe_unused]] constexpr const char* kNoBus = "unix:path=/nonexistent/qalamora-no-session-bus";
// One check connects at most once, so a silent bus costs about 800 ms at worst: 300 to connect and
// 500 for the answer.
[[maybe_unused]] constexpr int kConnectMs = 300, kAnswerMs = 500;
}  // namespace

// With "tcp:host=a;unix:guid=1,path=/run/b" the first entry is skipped for its transport, the guid
// key is passed over, and "/run/b" is returned.
std::string unixSocketOf(const std::string& addresses)
{
    std::string_view list = addresses;
    while (!list.empty()) {
        std::string_view one = list.substr(0, list.find(';'));
        // The extra 1 drops the separator; the last entry has none, so the minimum keeps the cut
        // inside the list.
        list.remove_prefix(std::min(list.size(), one.size() + 1));
        if (one.rfind("unix:", 0) != 0) continue;
        std::string_view keys = one.substr(5);
        while (!keys.empty()) {
            std::string_view kv = keys.substr(0, keys.find(','));
            keys.remove_prefix(std::min(keys.size(), kv.size() + 1));
            if (kv.rfind("path=", 0) == 0) return std::string(kv.substr(5));
            if (kv.rfind("abstract=", 0) == 0) return '\0' + std::string(kv.substr(9));
        }
    }
    return "";
}

#if defined(QALAMORA_SESSION_BUS)

namespace {

bool waitFor(int fd, short what, int ms)
{
    pollfd p{fd, what, 0};
    return poll(&p, 1, ms) == 1 && (p.revents & what);
}

// Connects and offers the bus our user id; a live bus answers "OK <guid>" at once.
bool answers(const std::string& socketPath)
{
    sockaddr_un at{};
    // A name that fills sun_path is refused too, which leaves room for the closing zero of a path.
    if (socketPath.empty() || socketPath.size() >= sizeof at.sun_path) return false;
    at.sun_family = AF_UNIX;
    std::memcpy(at.sun_path, socketPath.data(), socketPath.size());
    // A path counts its closing zero, an abstract name must not, as each byte counted belongs to
    // the name: "/run/b" adds 7 to the offset, '\0' followed by "bus" adds 4.
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + socketPath.size() + (socketPath[0] == '\0' ? 0 : 1));
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&at), length) == 0 || (errno == EINPROGRESS && waitFor(fd, POLLOUT, kConnectMs))) {
        std::string uid = std::to_string(getuid()), hex;
        // The user id is sent as the hex of its decimal digits: 1000 becomes "31303030".
        for (char c : uid) {
            const char* digits = "0123456789abcdef";
            hex += digits[(unsigned char)c >> 4];
            hex += digits[(unsigned char)c & 15];
        }
        // The protocol opens with a single zero byte, added as its own string because a C string
        // literal would end there.
        std::string hello = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
        char reply[64] = {};
        // MSG_NOSIGNAL turns a connection closed by the bus into a failed send instead of a
        // SIGPIPE that ends the process.
        ok = send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) == ssize_t(hello.size()) && waitFor(fd, POLLIN, kAnswerMs) &&
             recv(fd, reply, sizeof reply - 1, 0) >= 3 && std::strncmp(reply, "OK ", 3) == 0;
    }
    close(fd);
    return ok;
}

}  // namespace

std::string checkSessionBus()
{
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string why;
    if (!named || !*named) {
        // libdbus then takes the user's bus, $XDG_RUNTIME_DIR/bus, where a session has one:
        // left to it when it answers (the screen saver is still held off through it).
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime && *runtime == '/' && answers(std::string(runtime) + "/bus")) return "";
        why = "no session bus named";
    } else if (std::string path = unixSocketOf(named); path.empty()) {
        return "";  // another transport: left to libdbus
    } else if (!answers(path)) {
        why = "the session bus does not answer";
    } else {
        return "";
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
    return why + ": started without it";
}

// Once per run: later calls only tell what the first did.
const std::string& avoidSilentSessionBus()
{
    static const std::string done = checkSessionBus();
    return done;
}

#else

std::string checkSessionBus() { return ""; }

const std::string& avoidSilentSessionBus()
{
    static const std::string nothing;
    return nothing;
}

#endif

}  // namespace qa::sdl
