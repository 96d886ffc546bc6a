// The desktop backend's start-up: SDL's video starts without an X input method, and whatever the
// user's environment said about input methods is there again afterwards, for the programs the
// app opens (a browser for a link must keep the family's input method); the font library is
// not loaded before the first frame, and a first frame with text on the screen still shows it.
#include "platform/sdl/SdlLibraries.h"
#include "tests/support/TestWindow.h"

#include <doctest/doctest.h>

#include <dlfcn.h>

#include <functional>

#include <cstdlib>
#include <optional>
#include <string>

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
