// qa::Audio on an SDL audio device: clips decoded on first play (Ogg Vorbis with stb, WAV with
// SDL), converted to the device's format a piece at a time and mixed in its callback. When no audio
// device can be opened the voices are simulated from the clock and the clip lengths, so
// screens that wait for a clip behave the same in silence. The device is opened by open(),
// after the first screen is shown, or by the first clip played. Music is decoded as it plays,
// a little ahead of the device, so a long piece costs a few kilobytes instead of its whole
// decoded length.
#pragma once

#include "platform/Platform.h"
#include "platform/SilentAudio.h"
#include "platform/sdl/DesktopRules.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace qa::sdl {

class SdlAudio : public Audio {
public:
    // open() opens the audio device when `enabled`; silent() tells whether that failed or was not asked.
    SdlAudio(Assets& assets, Clock& clock, bool enabled);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    void open();

    VoiceId play(const std::string& clip, float volume) override;
    VoiceId stream(const std::string& clip, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void tick(double now) override;
    double untilVoiceEnds() override;
    bool silent() const { return !open_; }

    static constexpr int kChannels = 32;

private:
    using Samples = std::vector<std::int16_t>;  // interleaved stereo at the device's rate
    struct Channel {
        const Samples* clip = nullptr;  // null: free
        std::size_t at = 0;
        float volume = 1;
    };
    // Decoded clips are kept while recent: beyond kMaxClipBytes (some thirty-five seconds of sound)
    // the least recently played clip that no channel is playing is freed, so a long session
    // does not end up holding every clip.
    static constexpr std::size_t kMaxClipBytes = 3u << 20;
    struct Decoded {
        std::unique_ptr<Samples> samples;  // null: the clip could not be decoded
        long used = 0;
    };
    const Samples* samples(const std::string& clip);
    void trimClips(const Samples* keep);
    std::optional<Samples> decode(const std::string& clip);
    static void mix(void* self, std::uint8_t* stream, int bytes);
    struct Music;
    void stopMusic();  // with the device locked

    Assets& assets_;
    bool enabled_;
    bool tried_ = false;
    bool open_ = false;
    bool subsystem_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    SilentAudio silent_;
    VoiceBook book_;
    std::array<Channel, kChannels> channels_{};  // guarded by the device lock
    std::map<std::string, Decoded> clips_;
    std::size_t clipBytes_ = 0;
    long plays_ = 0;
    std::unique_ptr<Music> music_;  // guarded by the device lock
    VoiceId musicVoice_ = 0;        // ids of music are apart from the channels' ids
    static constexpr VoiceId kMusicIds = 0x80000000u;
    VoiceId nextMusic_ = kMusicIds;
};

}  // namespace qa::sdl
