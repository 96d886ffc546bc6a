// Shared start-up and shut-down of SDL and SDL_ttf: the window backend and the
// off-screen renderer each hold a reference, and the last one out shuts the libraries down.
#pragma once

namespace qa::sdl {

bool acquireLibraries();  // false when SDL_ttf could not start (SDL_GetError() says why)
void releaseLibraries();
// A sound device is left open for the process's end: the last release leaves SDL running (its
// shutdown would close the device, and wait for it).
void leaveToProcessEnd();

// Where SDL_ttf is loaded only when the first text needs it (the desktop), loads it now, from
// any thread; elsewhere it is there from the start. False when it cannot be loaded.
bool loadFontLibrary();

// Starts SDL's video and events without an X input method. The app takes no typed text (a
// child taps; the one key it reads is the back key, which comes without one), and opening the
// input method parses the locale's whole compose table, half a megabyte, on every start.
// XMODIFIERS names an input method that does not exist only while SDL starts; the user's value
// is back before the call returns, for whatever the app opens later. No other thread may read
// or change the environment meanwhile (the image decoders that run by then read none of it).
bool initVideoWithoutInputMethod();

}  // namespace qa::sdl
