// qa::Audio on an SDL audio device: clips decoded on first play (Ogg Vorbis with stb, WAV with
// SDL), converted to the device's format a piece at a time, and the mixer's sound handed to the
// device in its callback. When no audio
// device can be opened the voices are simulated from the clock and the clip lengths, so
// screens that wait for a clip behave the same in silence. The device is opened by open(),
// once the first screen is shown: what a screen plays before that (its music, a first clip)
// waits for it under an early voice id and starts when it opens. Music is decoded as it plays,
// a little ahead of the device, so a long piece costs a few kilobytes instead of its whole
// decoded length. The device is opened on a thread of its own (opening it takes tens of
// milliseconds), and a run that ends with the process leaves it to the process's end instead
// of closing it (SDL waits for two buffers of sound to drain, about 90 ms).
#pragma once

#include "platform/Platform.h"
#include "platform/Mixer.h"
#include "platform/SilentAudio.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qa::sdl {

class SdlAudio : public Audio {
public:
    // open() opens the audio device when `enabled`; silent() tells whether that failed or was not asked.
    SdlAudio(Assets& assets, Clock& clock, bool enabled);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    // Starts opening the device; what is played meanwhile starts once it is open.
    void open();
    // The process ends with this object: its device is left open, silent, for the process's end.
    void leaveToProcessEnd() { leaveToProcessEnd_ = true; }
    // Until the device is open (or cannot be): for tests, which want it open before they go on.
    void waitUntilOpen();

    VoiceId play(const std::string& clip, float volume) override;
    VoiceId stream(const std::string& clip, float volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void tick(double now) override;
    double untilVoiceEnds() override;
    void pause(bool paused) override;
    void forget(const std::string& clip) override;
    bool silent() const { return !open_; }
    bool deviceOpen() const { return device_ != 0; }

private:
    using Samples = Mixer::Samples;
    const Samples* samples(const std::string& clip);
    static void mix(void* device, std::uint8_t* stream, int bytes);
    struct Music;
    // What the opening thread and the device's callback share with this object, which may be
    // gone before either is done: `owner` is set to null then, under the device's lock.
    struct Device {
        SdlAudio* owner = nullptr;
        std::atomic<int> state{0};  // 0 opening, 1 open, -1 none (`error` says why)
        std::uint32_t id = 0;
        int rate = 0;
        std::string error;
    };
    static void openDevice(Device& device);  // on the opening thread
    void opened();  // on the main thread, once the opening thread is done
    void stopMusic();  // with the device locked

    // A voice asked for before the device opened, started by open().
    struct Early {
        VoiceId id;
        std::string clip;
        float volume;
        bool music;
    };
    bool waitingForDevice() const { return enabled_ && (!tried_ || opening_); }
    VoiceId early(const std::string& clip, float volume, bool music);
    bool readable(const std::string& clip);
    Early* findEarly(VoiceId voice);
    void startEarly();
    VoiceId current(VoiceId voice) const;  // what an early voice became once started

    Assets& assets_;
    bool enabled_;
    bool tried_ = false;
    bool open_ = false;
    bool paused_ = false;
    bool subsystem_ = false;
    bool opening_ = false;
    bool leaveToProcessEnd_ = false;
    Device* shared_ = nullptr;  // owned here, unless left to the process's end
    std::thread opener_;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    SilentAudio silent_;
    Mixer mixer_;  // guarded by the device lock
    VoiceId musicVoice_ = 0;  // ids of music are apart from the channels' ids
    static constexpr VoiceId kMusicIds = 0x80000000u;
    VoiceId nextMusic_ = kMusicIds;
    std::vector<Early> early_;
    std::map<VoiceId, VoiceId> startedAs_;  // early id -> the voice it became
    static constexpr VoiceId kEarlyIds = 0x40000000u;
    VoiceId nextEarly_ = kEarlyIds;
};

// The clip in `file` (WAV, else Ogg Vorbis) as 16-bit stereo at `rate`; nothing when it cannot
// be read or is empty. Needs no sound device.
std::optional<Mixer::Samples> decodeClip(const std::string& file, int rate);

}  // namespace qa::sdl
