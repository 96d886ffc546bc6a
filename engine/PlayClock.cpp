#include "engine/PlayClock.h"

#include "platform/Platform.h"

#include <utility>

namespace qa {

double PlayClock::now() const
{
    double wall = background_ ? backgroundSince_ : clock_->now();
    return wall - backgroundTotal_;
}

double PlayClock::beginFrame()
{
    double now = this->now();
    // The first frame comes one frame after the start, as the first frame of a screen opened
    // from another comes one frame after the frame that opened it.
    countedDeltaTime_ = deltaTime_ = lastFrame_ < 0 ? float(kFrameTime) : float(now - lastFrame_);
    if (std::exchange(waited_, false)) deltaTime_ = std::min(deltaTime_, float(kFrameTime));
    lastFrame_ = now;
    time_ = now;
    return now;
}

void PlayClock::setBackground(bool background, double wall)
{
    if (background) backgroundSince_ = wall;
    else backgroundTotal_ += wall - backgroundSince_;
    background_ = background;
}

}  // namespace qa
