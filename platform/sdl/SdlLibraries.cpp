#include "platform/sdl/SdlLibraries.h"

#include "platform/sdl/SessionBus.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qa::sdl {

namespace {
int users = 0;
bool leftToProcessEnd = false;
}

void leaveToProcessEnd() { leftToProcessEnd = true; }

bool acquireLibraries()
{
    if (users == 0) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        avoidSilentSessionBus();
        if (SDL_Init(0) != 0) return false;
        if (TTF_Init() != 0) { SDL_Quit(); return false; }
    }
    ++users;
    return true;
}

void releaseLibraries()
{
    if (users == 0 || --users > 0) return;
    TTF_Quit();
    if (!leftToProcessEnd) SDL_Quit();
}

#if !defined(QALAMORA_LAZY_TTF)
bool loadFontLibrary() { return true; }
#endif

bool initVideoWithoutInputMethod()
{
    constexpr Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
    return SDL_InitSubSystem(kVideo) == 0;
#else
    const char* was = std::getenv("XMODIFIERS");
    std::optional<std::string> user = was ? std::optional<std::string>(was) : std::nullopt;
    // Xlib looks for an input method server of this name, finds none and opens no input method
    // ("@im=none" would still open its built-in one, compose table and all).
    setenv("XMODIFIERS", "@im=qalamora-takes-no-typed-text", 1);
    bool ok = SDL_InitSubSystem(kVideo) == 0;
    if (user) setenv("XMODIFIERS", user->c_str(), 1);
    else unsetenv("XMODIFIERS");
    return ok;
#endif
}

}  // namespace qa::sdl
