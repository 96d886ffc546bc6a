// The sound a device plays, made without the device: voices of decoded clips summed at their
// volumes with the music, clamped to full scale, and the decoded clips kept within a bound. The
// music never jumps: it fades in when it starts and glides to every new volume. The
// desktop backend owns the device and calls mix() from its callback; the calls that change
// voices, the music or the clips are made with the device locked, so they never meet a mix()
// half way. isPlaying() may be asked at any time.
#pragma once

#include "platform/Platform.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qa {

// Which voice plays on which mixer channel. Ids are never reused, so a stale id cannot claim a
// channel that now plays another clip. finished() may be called from the audio thread.
class VoiceBook {
public:
    static constexpr int kMaxChannels = 64;

    VoiceId start(int channel);
    void finished(int channel)
    {
        if (channel >= 0 && channel < kMaxChannels) owner_[std::size_t(channel)].store(0);
    }
    // The channel `voice` still owns, if any.
    std::optional<int> channel(VoiceId voice) const;
    // Forgets the ids of voices that ended, so the table stays small over a long run.
    void compact();

private:
    std::atomic<VoiceId> owner_[kMaxChannels] = {};
    VoiceId next_ = 1;
    VoiceId base_ = 1;
    std::vector<int> ids_;  // channel of voice base_ + i
};

class Mixer {
public:
    using Samples = std::vector<std::int16_t>;  // interleaved stereo at the output's rate
    static constexpr int kChannels = 32;
    // Beyond this many bytes of decoded clips (some thirty-five seconds of sound at 22050 Hz) the
    // least recently played clip that no channel is playing is freed, so a long session does not
    // end up holding every clip.
    static constexpr std::size_t kMaxClipBytes = 3u << 20;

    // The music fades in over this long when it starts, and moves to a new volume over the
    // shorter time: a jump of the music's level is heard as a click, and a child hears a piece
    // that starts from silence as starting, not as a bang.
    static constexpr double kMusicFadeIn = 1.0;
    static constexpr double kMusicGlide = 0.3;
    // Fades run in decibels, evenly, from and to this far under full volume: below it the music
    // is as good as silent.
    static constexpr double kMusicFloorDb = -60;

    // Sound made as it plays (the music): writes its next `count` samples into `out`, at full level.
    class Stream {
    public:
        virtual ~Stream() = default;
        virtual void render(float* out, std::size_t count) = 0;
    };

    explicit Mixer(std::size_t maxClipBytes = kMaxClipBytes) : maxClipBytes_(maxClipBytes) {}
    void setRate(int framesPerSecond) { rate_ = framesPerSecond; }  // of the output, for the fades

    // Writes `count` samples (interleaved stereo, -1 to 1): every voice and the music summed,
    // clamped to full scale. A voice that ends within them is finished.
    void mix(float* out, std::size_t count);

    // Starts `clip` on a free channel at `volume` (0 to 1); 0 when every channel is busy.
    VoiceId play(const Samples& clip, float volume);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const { return book_.channel(voice).has_value(); }
    void setVolume(VoiceId voice, float volume);
    // Seconds until the first voice that plays ends (none: infinity), at `rate` frames a second.
    double untilVoiceEnds(int rate) const;
    void compact() { book_.compact(); }

    // One piece of music at a time: a new one (or none) ends the last. The new one rises from
    // silence to its volume over `fadeIn` seconds.
    void setMusic(std::unique_ptr<Stream> music, float volume = 1, double fadeIn = kMusicFadeIn);
    Stream* music() const { return music_.get(); }
    // The music moves to `volume` (0 to 1, heard with a gain of its square root) over kMusicGlide
    // seconds, or over what is left of its fade-in when that is longer.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicTarget_; }

    // The clips decoded so far. cached() tells whether `clip` was tried (null: it could not be
    // decoded, and is not tried again) and counts it as just played.
    std::optional<const Samples*> cached(const std::string& clip);
    // Keeps what `clip` decoded to (nothing: it could not be), counted as just played, and frees
    // clips beyond the bound.
    const Samples* keep(const std::string& clip, std::optional<Samples> decoded);
    bool holds(const std::string& clip) const;
    // Lets go of what `clip` decoded to (its file changed), stopping the voices that play it.
    void forget(const std::string& clip);
    std::size_t clipBytes() const { return clipBytes_; }

private:
    struct Channel {
        const Samples* clip = nullptr;  // null: free
        std::size_t at = 0;
        float volume = 1;
    };
    struct Decoded {
        std::unique_ptr<Samples> samples;  // null: the clip could not be decoded
        long used = 0;
    };
    void trimClips(const Samples* keep);
    void mixMusic(float* out, std::size_t count);
    void glideTo(float volume, double seconds);

    std::array<Channel, kChannels> channels_{};
    VoiceBook book_;
    std::unique_ptr<Stream> music_;
    std::vector<float> musicBuffer_;
    int rate_ = 22050;
    float musicTarget_ = 1;  // the volume asked for
    double musicDb_ = kMusicFloorDb;  // where the fade is, in dB of full volume
    double musicStepDb_ = 0;  // per frame, until the target is reached
    long fadeInLeft_ = 0;  // frames of the fade-in still to come
    std::map<std::string, Decoded> clips_;
    std::size_t maxClipBytes_;
    std::size_t clipBytes_ = 0;
    long plays_ = 0;
};

}  // namespace qa
