// Something the app keeps for the whole run beside the screens (the child's record), made on
// first use by Engine::keeper<T>() and ended with the engine. The engine tells it of each
// checkpoint: a screen opens, the app goes into the background or quits, or a script says a
// question or a round has ended (Engine::checkpoint). Work a keeper takes off the main thread
// comes back through frame(); where the platform asks (Platform::waitForWork, headless runs) it
// is waited for where it starts.
#pragma once

namespace qa {

class Keeper {
public:
    virtual ~Keeper() = default;
    virtual void checkpoint() {}
    virtual void frame() {}  // at the start of every frame: takes what finished meanwhile
};

}  // namespace qa
