// The engine's time: the platform clock's less the time spent in the background, and how far
// each frame moves things. In the background nothing counts, so countdowns, timed waits and
// clips hold and go on where they were.
#pragma once

#include <algorithm>

namespace qa {

class Clock;

class PlayClock {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;  // a frame at the usual rate

    explicit PlayClock(Clock* clock) : clock_(clock) {}

    double now() const;  // seconds of play at this moment
    // A frame begins: its time and how far it moves things. Returns its time.
    double beginFrame();
    // The app slept through a still stretch: the next frame moves things by one frame's time,
    // not by the whole stretch (what counts frame time still gets all of it).
    void resumeAfterWait() { waited_ = true; }
    // `wall` is the platform clock's time of the change.
    void setBackground(bool background, double wall);
    bool inBackground() const { return background_; }

    double time() const { return time_; }  // of the current frame
    float deltaTime() const { return deltaTime_; }
    float countedDeltaTime() const { return countedDeltaTime_; }

    // What the screen's scripts that count frame time said in the last frame: whether any counts,
    // and the soonest any of them changes what it shows.
    void noteCounting(bool counts, double changeIn)
    {
        countsFrameTime_ = counts;
        countedChangeIn_ = changeIn;
    }
    // How long a still screen may be slept on, at most `until`, for what they count.
    double sleepLimit(double until) const { return countsFrameTime_ ? std::min(until, countedChangeIn_) : until; }

private:
    Clock* clock_;
    double time_ = 0;
    double lastFrame_ = -1;
    float deltaTime_ = 0;
    float countedDeltaTime_ = 0;
    bool waited_ = false;
    bool countsFrameTime_ = false;
    double countedChangeIn_ = 0;
    bool background_ = false;
    double backgroundSince_ = 0;  // clock time
    double backgroundTotal_ = 0;  // clock seconds spent in the background before that
};

}  // namespace qa
