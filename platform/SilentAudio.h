// Voices that make no sound but last as long as their clips: the headless run's audio, and the
// desktop's when no sound device opens.
#pragma once

#include "platform/Platform.h"

#include <map>

namespace qa {

class SilentAudio : public Audio {
public:
    SilentAudio(Assets& assets, Clock& clock) : assets_(assets), clock_(clock) {}
    VoiceId play(const std::string& clip, float volume) override;
    VoiceId stream(const std::string& clip, float volume) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const;
    double untilVoiceEnds() override;
    void pause(bool paused) override;

private:
    struct Voice { double ends; float volume; };
    double now();  // the clock, held while paused
    Assets& assets_;
    Clock& clock_;
    VoiceId next_ = 1;
    std::map<VoiceId, Voice> voices_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace qa
