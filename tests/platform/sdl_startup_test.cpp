// The desktop backend's start-up: SDL's video starts without an X input method, and whatever the
// user's environment said about input methods is there again afterwards, for the programs the
// app opens (a browser for a link must keep the family's input method); the font library is
// not loaded before the first frame, and a first frame with text on the screen still shows it;
// a session bus that does not answer does not hold the start, and one that does is kept.
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SessionBus.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWindow.h"

#include <doctest/doctest.h>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

using namespace qa;

TEST_CASE("starting the video leaves the user's XMODIFIERS as it was")
{
    const char* was = std::getenv("XMODIFIERS");
    std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    for (std::optional<std::string> user : {std::optional<std::string>("@im=ibus"), std::optional<std::string>()}) {
        CAPTURE(user.value_or("(unset)"));
        if (user) setenv("XMODIFIERS", user->c_str(), 1);
        else unsetenv("XMODIFIERS");
        REQUIRE(sdl::acquireLibraries());
        CHECK(sdl::initVideoWithoutInputMethod());
        sdl::releaseLibraries();
        const char* now = std::getenv("XMODIFIERS");
        CHECK((now ? std::optional<std::string>(now) : std::nullopt) == user);
    }
    if (saved) setenv("XMODIFIERS", saved->c_str(), 1);
    else unsetenv("XMODIFIERS");
}

#if defined(QALAMORA_LAZY_TTF)
namespace {
bool fontLibraryLoaded()
{
    void* h = dlopen(QALAMORA_TTF_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

// The first frame of `scene` in a window, real time (as a child starts the app) or in fixed steps.
Picture firstFrame(const std::string& scene, bool realTime, const std::function<void()>& beforeFrame = {})
{
    SdlOptions options;
    options.fixedStep = !realTime;
    options.audio = false;
    test::TestWindow window(options);
    window.engine.seed(3);
    REQUIRE(window.engine.boot(scene));
    if (beforeFrame) beforeFrame();
    window.engine.frame(InputState{});
    Picture shown;
    REQUIRE(window.platform.renderer->capture(shown));
    return shown;
}

}  // namespace

TEST_CASE("the window loads the font library only once the first frame is shown, which shows what it always did")
{
    // Once loaded it stays: only a process that has not loaded it yet can tell.
    bool unloaded = !fontLibraryLoaded();
    for (const char* scene : {"main menu", "kuis huruf", "huruf"}) {
        CAPTURE(std::string(scene));
        Picture held = firstFrame(scene, true, [&] {
            if (unloaded) CHECK_FALSE(fontLibraryLoaded());
            unloaded = false;
        });
        Picture whole = firstFrame(scene, false);
        CHECK(held.size == whole.size);
        CHECK(held.rgb == whole.rgb);
    }
}
#endif

namespace {

// A stand-in session bus on a Unix socket for one connection: it greets a client's AUTH with
// "OK" when `answers`, else takes the connection and says nothing.
class FakeBus {
public:
    FakeBus(const std::string& path, bool answers) : path_(path)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        std::strncpy(at.sun_path, path.c_str(), sizeof at.sun_path - 1);
        REQUIRE(bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0);
        REQUIRE(listen(fd_, 4) == 0);
        thread_ = std::thread([this, answers] {
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char hello[256];
            if (recv(client, hello, sizeof hello, 0) > 0 && answers) send(client, "OK 0123456789abcdef\r\n", 21, MSG_NOSIGNAL);
            pollfd p{client, POLLIN, 0};
            poll(&p, 1, 2000);  // until the client goes
            close(client);
        });
    }
    ~FakeBus()
    {
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
        close(fd_);
        std::filesystem::remove(path_);
    }

private:
    std::string path_;
    int fd_ = -1;
    std::thread thread_;
};

// The environment variable as it was, back at the end of the scope.
struct KeptVariable {
    explicit KeptVariable(const char* name) : name_(name)
    {
        if (const char* v = std::getenv(name)) was_ = v;
    }
    ~KeptVariable()
    {
        if (was_) setenv(name_, was_->c_str(), 1);
        else unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> was_;
};

}  // namespace

TEST_CASE("the start keeps a session bus that answers, the user's bus too, and does without one that does not")
{
    KeptVariable address("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR");
    struct Case {
        const char* story;
        bool named;             // the bus is named in DBUS_SESSION_BUS_ADDRESS, else it is $XDG_RUNTIME_DIR/bus
        std::optional<bool> answers;  // no bus at all when absent
        const char* said;       // the developer log's line; "" when the bus is kept
    };
    const Case cases[] = {
        {"a named bus that answers", true, true, ""},
        {"a named bus that does not answer", true, false, "the session bus does not answer: started without it"},
        {"none named, the user's bus answers", false, true, ""},
        {"none named, the user's bus does not answer", false, false, "no session bus named: started without it"},
        {"none named and no user's bus", false, std::nullopt, "no session bus named: started without it"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.story));
        test::TempFolder dir;
        const std::string bus = (dir / "bus").string();
        std::optional<FakeBus> server;
        if (c.answers) server.emplace(bus, *c.answers);
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
        if (c.named) setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bus).c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
        CHECK(sdl::checkSessionBus() == c.said);
        const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!*c.said) CHECK((now != nullptr) == c.named);  // kept as it was: libdbus finds the user's bus itself
        else CHECK(std::string(now ? now : "").find("nonexistent") != std::string::npos);
    }
}
