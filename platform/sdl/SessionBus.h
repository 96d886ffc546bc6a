// SDL asks the session bus (through libdbus) for the screen saver and input methods as it starts. With no bus named, libdbus tries to launch one; with a bus that takes the
// connection but does not answer, it waits for its reply. Either can hold the start for long.
#pragma once

#include <string>

namespace qa::sdl {

// Before SDL starts (SDL_Init asks for the bus already): when the named session bus does not
// answer its greeting at once, or none is named, libdbus is pointed at an address that fails at
// once. Only the first call looks; every call tells what it did, for the developer log ("" when
// the bus answered).
const std::string& avoidSilentSessionBus();

// What avoidSilentSessionBus() does, every time it is called. With no bus named, the user's
// bus at $XDG_RUNTIME_DIR/bus, which libdbus takes then, is left to it when it answers.
std::string checkSessionBus();

// The first Unix socket address of a D-Bus address list: the path, with a leading '\0' for an
// abstract one; "" when it names none.
std::string unixSocketOf(const std::string& addresses);

}  // namespace qa::sdl
