// The desktop window's part of the frame loop: wall time, sleeping on a still picture, and the
// background the window reports.
#pragma once

#include "app/lib/FrameLoop.h"
#include "platform/sdl/SdlBackend.h"

namespace qa {

// Wall time, and no work on a still screen: after a frame that changed nothing the window
// sleeps until input or the next change the screen has scheduled.
class WindowHost : public FrameHost {
public:
    WindowHost(SdlBackend& backend, Engine& engine) : backend_(backend), engine_(engine) {}
    bool poll(InputState& input) override
    {
        bool open = backend_.poll(input);
        engine_.setBackground(backend_.inBackground());
        return open;
    }
    void endFrame() override
    {
        backend_.advanceFixedStep();
        if (backend_.waitWhileStill(engine_.quietFor())) engine_.resumeAfterWait();
    }

private:
    SdlBackend& backend_;
    Engine& engine_;
};

}  // namespace qa
