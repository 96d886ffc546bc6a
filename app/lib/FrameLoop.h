// The frame loop that every backend shares, and what a backend does around it.
#pragma once

#include "app/lib/App.h"
#include "platform/headless/Headless.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qa {

// Where a run ends: after so many frames or seconds; negative means no limit.
struct Limits {
    long frames = -1;
    double seconds = -1;
    Limits(const Options& o) : frames(o.frames.value_or(-1)), seconds(o.seconds.value_or(-1)) {}
    bool reached(long frame, double time) const
    {
        return (frames >= 0 && frame >= frames) || (seconds >= 0 && time >= seconds - 1e-9);
    }
};

// What step() gives while the run goes on.
constexpr int kGoOn = -1;

// --trace-places: an `at` line whenever an object that takes taps appears, moves or goes, with
// the screen point (whole pixels) a tap on it aims at, so outside checks click it by name. The
// first shown object of a name counts, as `tap NAME` finds it; each screen starts afresh.
class PlaceTrace {
public:
    void frame(Engine& engine);

private:
    const Scene* scene_ = nullptr;
    std::map<std::string, std::string> placed_;  // name -> "X Y" last traced
};

// What a backend does around the shared frame loop.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // The system's input for the next frame; false once the app should end (the window closed).
    virtual bool poll(InputState& input) = 0;
    // After each frame the backend moves its clock on. This is where a window backend decides
    // whether the next frame needs drawing and how long it may wait for an event before it.
    virtual void endFrame() = 0;
};

// The frame loop of every backend: input from the system, the script or the monkey, one engine
// frame, the screenshots asked for. step() runs one frame: the desktop calls it in a loop, the
// browser once per animation frame.
class FrameLoop {
public:
    FrameLoop(const Options& o, Engine& engine, FrameHost& host, Limits limits, std::optional<InputPlayer>& player,
              std::optional<Monkey>& monkey)
        : o_(o), engine_(engine), host_(host), limits_(limits), player_(player), monkey_(monkey),
          visited_{engine.sceneName()}
    {
        if (o.tracePlaces) places_.emplace();
    }

    // kGoOn while the run goes on, else its exit status.
    int step();

private:
    int finish();

    const Options& o_;
    Engine& engine_;
    FrameHost& host_;
    Limits limits_;
    std::optional<InputPlayer>& player_;
    std::optional<Monkey>& monkey_;
    std::vector<std::string> visited_;
    InputState input_;
    long frame_ = 0;
    std::optional<PlaceTrace> places_;
};


// Runs the frames of a run until it ends; its exit status.
int runFrames(const Options& o, Engine& engine, FrameHost& host, Limits limits, std::optional<InputPlayer>& player,
              std::optional<Monkey>& monkey);

// Simulated time: every frame is 1/60 s later, whatever it took.
class HeadlessHost : public FrameHost {
public:
    explicit HeadlessHost(SimulatedClock& clock) : clock_(clock) {}
    bool poll(InputState& input) override
    {
        input = {};
        return true;
    }
    void endFrame() override { clock_.advance(kFrameTime); }

private:
    SimulatedClock& clock_;
};



}  // namespace qa
