/*
 * Plays clips by arithmetic alone: a voice is little more than the time at which it ends, and the
 * queries compare that with the clock. Pausing holds the time the voices see, and resuming moves
 * their ends.
 */
#include "platform/SilentAudio.h"

#include <algorithm>
#include <limits>

namespace qa {

double SilentAudio::now() { return paused_ ? pausedAt_ : clock_.now(); }

// A paused voice ends as much later as the pause lasted.
void SilentAudio::pause(bool paused)
{
    // A second pause in a row must not move pausedAt_, or the time already held would be lost.
    if (paused == paused_) return;
    if (paused) {
        pausedAt_ = clock_.now();
    } else {
        double held = clock_.now() - pausedAt_;
        // A voice due at 12, paused at 10 and resumed at 15, now ends at 17; a stream's infinite
        // end stays infinite.
        for (auto& [id, v] : voices_) v.ends += held;
    }
    paused_ = paused;
}

VoiceId SilentAudio::play(const std::string& clip, float volume)
{
    auto length = assets_.clipLength(clip);
    if (!length) return 0;
    VoiceId id = next_++;
    // now() stands still in a pause, so a clip started then keeps its full length after the shift
    // on resuming.
    voices_[id] = {now() + *length, volume};
    return id;
}

VoiceId SilentAudio::stream(const std::string& clip, float volume)
{
    VoiceId id = play(clip, volume);
    if (id) voices_[id].ends = std::numeric_limits<double>::infinity();  // a loop never ends by itself
    return id;
}

double SilentAudio::untilVoiceEnds()
{
    if (paused_) return std::numeric_limits<double>::infinity();
    double now = this->now(), until = std::numeric_limits<double>::infinity();
    for (const auto& [id, v] : voices_)
        if (v.ends > now) until = std::min(until, v.ends - now);
    return until;
}

bool SilentAudio::isPlaying(VoiceId voice)
{
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (now() < it->second.ends) return true;
    voices_.erase(it);
    return false;
}

void SilentAudio::setVolume(VoiceId voice, float volume)
{
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudio::volume(VoiceId voice) const
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : it->second.volume;
}

}  // namespace qa
