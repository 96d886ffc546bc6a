// qa::Audio on SDL_mixer. When no audio device can be opened the voices are simulated from the
// clock and the clip lengths, so screens that wait for a clip behave the same in silence.
// The device is opened by open(), after the first screen is shown, or by the first clip played.
#pragma once

#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/DesktopRules.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace qa::sdl {

class SdlAudio : public Audio {
public:
    // open() opens the audio device when `enabled`; silent() tells whether that failed or was not asked.
    SdlAudio(Assets& assets, Clock& clock, bool enabled);
    void open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    VoiceId play(const std::string& clip, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void tick(double now) override;
    bool silent() const { return !open_; }

private:
    struct Mixer;
    // Decoded clips, kept while they are recent: beyond kMaxChunkBytes the least recently played
    // clip that is not playing is freed, so a long session does not end up holding every clip.
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        long used = 0;
    };
    static constexpr std::size_t kMaxChunkBytes = 8u << 20;
    Mix_Chunk* chunk(const std::string& clip);
    void trimChunks(const Mix_Chunk* keep);
    bool playing(const Mix_Chunk* chunk) const;
    static void channelDone(int channel);

    Assets& assets_;
    bool enabled_;
    bool tried_ = false;
    bool open_ = false;
    std::unique_ptr<Mixer> mixer_;
    bool subsystem_ = false;
    int channels_ = 0;
    SilentAudio silent_;
    VoiceBook book_;
    std::map<std::string, Chunk> chunks_;
    std::size_t chunkBytes_ = 0;
    long plays_ = 0;
};

}  // namespace qa::sdl
