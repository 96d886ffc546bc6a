#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace qa::sdl {

namespace {
int users = 0;
}

bool acquireLibraries()
{
    if (users == 0) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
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
    SDL_Quit();
}

}  // namespace qa::sdl
