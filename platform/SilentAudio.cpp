#include "platform/SilentAudio.h"

#include <algorithm>
#include <limits>

namespace qa {

VoiceId SilentAudio::play(const std::string& clip, float volume)
{
    auto length = assets_.clipLength(clip);
    if (!length) return 0;
    VoiceId id = next_++;
    voices_[id] = {clock_.now() + *length, volume};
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
    double now = clock_.now(), until = std::numeric_limits<double>::infinity();
    for (const auto& [id, v] : voices_)
        if (v.ends > now) until = std::min(until, v.ends - now);
    return until;
}

bool SilentAudio::isPlaying(VoiceId voice)
{
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (clock_.now() < it->second.ends) return true;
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
