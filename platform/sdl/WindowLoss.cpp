/*
 * X errors that report the watched window as gone become a flag here, where Xlib's default handler
 * would end the process. watchWindowLoss fills the shared state and installs the handler, which
 * windowLost and settleWindowLoss then rely on. Waiting for input is separate and sleeps on the X
 * connection itself, or for a short delay on other displays.
 */
#include "platform/sdl/WindowLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace qa::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
std::atomic<unsigned long> watched{0};
std::atomic<bool> lost{false};
ErrorHandler previous = nullptr;
Display* display = nullptr;
int (*syncDisplay)(Display*, int) = nullptr;

int onError(Display* display, XErrorEvent* e)
{
    // Zero means nothing is watched yet, so an error carrying resource 0 cannot match.
    unsigned long window = watched.load();
    if (window && e->resourceid == window && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        lost = true;
        return 0;
    }
    return previous ? previous(display, e) : 0;
}

}  // namespace

void watchWindowLoss(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Xlib is in the process already (SDL opened it); the app does not link it.
    void* xlib = SDL_LoadObject("libX11.so.6");
    auto setHandler = xlib ? reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(SDL_LoadFunction(xlib, "XSetErrorHandler")) : nullptr;
    if (!setHandler) return;
    // Set before the handler goes in, so its first error already has a window to compare with.
    watched = info.info.x11.window;
    display = info.info.x11.display;
    syncDisplay = reinterpret_cast<int (*)(Display*, int)>(SDL_LoadFunction(xlib, "XSync"));
    ErrorHandler before = setHandler(&onError);
    // On a second call the handler replaced is onError itself; kept as previous, it would call
    // itself without end.
    if (before != &onError) previous = before;
}

bool windowLost() { return lost.load(); }

void settleWindowLoss()
{
    // XSync returns once the server has handled the requests sent so far, so their errors have
    // reached onError by then; False keeps the queued events.
    if (lost && display && syncDisplay) syncDisplay(display, False);
}

void waitForInput(SDL_Window* window, int ms)
{
    SDL_PumpEvents();
    // Events already read into SDL's queue no longer make the connection readable, so polling
    // first could sleep past them.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_Delay(Uint32(std::min(ms, 16)));  // another display: look again a frame later
        return;
    }
    pollfd connection{ConnectionNumber(info.info.x11.display), POLLIN, 0};
    poll(&connection, 1, ms);
}

#else

void watchWindowLoss(SDL_Window*) {}
bool windowLost() { return false; }
void settleWindowLoss() {}
void waitForInput(SDL_Window*, int ms)
{
    SDL_PumpEvents();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) SDL_Delay(Uint32(std::min(ms, 16)));
}

#endif

}  // namespace qa::sdl
