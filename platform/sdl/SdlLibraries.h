// Shared start-up and shut-down of SDL and SDL_ttf: the window backend and the
// off-screen renderer each hold a reference, and the last one out shuts the libraries down.
#pragma once

namespace qa::sdl {

bool acquireLibraries();  // false when SDL_ttf could not start (SDL_GetError() says why)
void releaseLibraries();

}  // namespace qa::sdl
