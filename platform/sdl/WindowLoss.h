// A window closed from outside: when the window manager or a tool destroys the app's X window,
// Xlib's default error handler would end the process with status 1 at the next drawing call.
// A closed window is a normal quit: errors about that window are noted instead, and the frame
// loop ends with status 0.
#pragma once

struct SDL_Window;

namespace qa::sdl {

// Watches `window` (a no-op unless SDL drives an X11 display).
void watchWindowLoss(SDL_Window* window);
bool windowLost();
// After the window is destroyed and before SDL closes the display: the errors its last requests
// raise are taken here, while they are still known to be about the lost window.
void settleWindowLoss();

// Sleeps until the display has input for the app or `ms` milliseconds passed. On X11 it waits on
// the display's connection itself: SDL's own wait wakes its window with a sent event, which
// fails fatally once the window was destroyed from outside.
void waitForInput(SDL_Window* window, int ms);

}  // namespace qa::sdl
