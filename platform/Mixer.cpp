#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qa {

VoiceId VoiceBook::start(int channel)
{
    if (channel < 0 || channel >= kMaxChannels) return 0;
    VoiceId id = next_++;
    if (next_ == 0) next_ = 1;
    owner_[std::size_t(channel)].store(id);
    // Index 0 of the table stands for base_: with base_ 5, id 7 goes to index 2.
    if (ids_.size() <= id - base_) ids_.resize(id - base_ + 1, -1);
    ids_[id - base_] = channel;
    return id;
}

std::optional<int> VoiceBook::channel(VoiceId voice) const
{
    if (voice < base_ || voice - base_ >= ids_.size()) return std::nullopt;
    int ch = ids_[voice - base_];
    // The channel may have gone to a newer voice since; only the id stored last owns it, and 0
    // means it finished.
    if (ch < 0 || owner_[std::size_t(ch)].load() != voice) return std::nullopt;
    return ch;
}

void VoiceBook::compact()
{
    // Only the run of ended ids at the front goes: if 5 and 6 ended and 7 plays, base_ becomes 7,
    // and ended ids after it stay until a later call finds 7 ended.
    std::size_t drop = 0;
    while (drop < ids_.size() && !channel(base_ + VoiceId(drop))) ++drop;
    ids_.erase(ids_.begin(), ids_.begin() + std::ptrdiff_t(drop));
    base_ += VoiceId(drop);
}

void Mixer::mix(float* out, std::size_t count)
{
    std::fill(out, out + count, 0.f);
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        Channel& c = channels_[ch];
        if (!c.clip) continue;
        std::size_t n = std::min(count, c.clip->size() - c.at);
        const std::int16_t* in = c.clip->data() + c.at;
        const float gain = c.volume / 32768.f;
        for (std::size_t i = 0; i < n; ++i) out[i] += float(in[i]) * gain;
        c.at += n;
        if (c.at >= c.clip->size()) {
            c.clip = nullptr;
            book_.finished(int(ch));
        }
    }
    if (music_) mixMusic(out, count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

namespace {

// The music's volume is heard on a curve closer to how loud it sounds than its amplitude: the
// gain is the square root of the volume, so a tenth of the volume is 10 dB down, not 20. A
// slider that scales the amplitude spends most of its travel loud and drops out of hearing near
// its end; the screens away from the menus play the music at a tenth of the menus' volume, and
// on this curve it stays heard there while the voices stay well over it. 0 is silence.
double toDb(float volume) { return volume > 0 ? std::max(Mixer::kMusicFloorDb, 10 * std::log10(double(volume))) : Mixer::kMusicFloorDb; }

}  // namespace

void Mixer::setMusic(std::unique_ptr<Stream> music, float volume, double fadeIn)
{
    music_ = std::move(music);
    musicDb_ = kMusicFloorDb;
    musicTarget_ = std::clamp(volume, 0.f, 1.f);
    fadeInLeft_ = long(fadeIn * rate_);
    glideTo(musicTarget_, fadeIn);
}

void Mixer::setMusicVolume(float volume)
{
    volume = std::clamp(volume, 0.f, 1.f);
    if (volume == musicTarget_) return;
    musicTarget_ = volume;
    glideTo(volume, std::max(kMusicGlide, double(fadeInLeft_) / rate_));
}

void Mixer::glideTo(float volume, double seconds)
{
    double frames = std::max(1.0, seconds * rate_);
    musicStepDb_ = (toDb(volume) - musicDb_) / frames;
}

// The music at full level, then at its gain frame by frame: the gain moves evenly in decibels
// until it reaches the target, so no 5 ms of it are ever much louder than the 5 ms before.
void Mixer::mixMusic(float* out, std::size_t count)
{
    musicBuffer_.assign(count, 0.f);
    music_->render(musicBuffer_.data(), count);
    const double target = toDb(musicTarget_);
    auto gain = [this] { return musicTarget_ == 0 && musicDb_ <= kMusicFloorDb ? 0.f : float(std::pow(10.0, musicDb_ / 20)); };
    float g = gain();
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        if (musicStepDb_ != 0) {
            musicDb_ += musicStepDb_;
            if ((musicStepDb_ > 0) == (musicDb_ >= target)) musicDb_ = target, musicStepDb_ = 0;
            g = gain();
        }
        out[i] += musicBuffer_[i] * g;
        out[i + 1] += musicBuffer_[i + 1] * g;
    }
    fadeInLeft_ = std::max(0L, fadeInLeft_ - long(count / 2));
}

VoiceId Mixer::play(const Samples& clip, float volume)
{
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].clip) continue;
        channels_[ch] = {&clip, 0, std::clamp(volume, 0.f, 1.f)};
        return book_.start(int(ch));
    }
    return 0;
}

void Mixer::stop(VoiceId voice)
{
    if (auto ch = book_.channel(voice)) {
        channels_[std::size_t(*ch)].clip = nullptr;
        book_.finished(*ch);
    }
}

void Mixer::setVolume(VoiceId voice, float volume)
{
    if (auto ch = book_.channel(voice)) channels_[std::size_t(*ch)].volume = std::clamp(volume, 0.f, 1.f);
}

double Mixer::untilVoiceEnds(int rate) const
{
    // Two samples make a frame: 44100 left at rate 22050 is 1 second.
    double until = std::numeric_limits<double>::infinity();
    for (const Channel& c : channels_)
        if (c.clip) until = std::min(until, double(c.clip->size() - c.at) / 2 / double(rate));
    return until;
}

std::optional<const Mixer::Samples*> Mixer::cached(const std::string& clip)
{
    auto it = clips_.find(clip);
    if (it == clips_.end()) return std::nullopt;
    it->second.used = ++plays_;
    return it->second.samples.get();
}

const Mixer::Samples* Mixer::keep(const std::string& clip, std::optional<Samples> decoded)
{
    Decoded& d = clips_[clip];
    d.used = ++plays_;
    // A clip already held keeps its first samples, since channels may point at them.
    if (!decoded || d.samples) return d.samples.get();
    d.samples = std::make_unique<Samples>(std::move(*decoded));
    clipBytes_ += d.samples->size() * sizeof(std::int16_t);
    const Samples* s = d.samples.get();
    trimClips(s);
    return s;
}

bool Mixer::holds(const std::string& clip) const
{
    auto it = clips_.find(clip);
    return it != clips_.end() && it->second.samples;
}

void Mixer::forget(const std::string& clip)
{
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    if (const Samples* s = it->second.samples.get()) {
        for (std::size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch].clip == s) {
                channels_[ch].clip = nullptr;
                book_.finished(int(ch));
            }
        clipBytes_ -= s->size() * sizeof(std::int16_t);
    }
    clips_.erase(it);
}

void Mixer::trimClips(const Samples* keep)
{
    while (clipBytes_ > maxClipBytes_) {
        auto oldest = clips_.end();
        for (auto it = clips_.begin(); it != clips_.end(); ++it) {
            const Samples* s = it->second.samples.get();
            // Failed clips hold no bytes and stay, so they are still known as failed; `keep` is
            // spared because no channel may be playing it yet.
            if (!s || s == keep) continue;
            bool playing = std::any_of(channels_.begin(), channels_.end(), [s](const Channel& c) { return c.clip == s; });
            if (!playing && (oldest == clips_.end() || it->second.used < oldest->second.used)) oldest = it;
        }
        if (oldest == clips_.end()) break;  // everything else is playing
        clipBytes_ -= oldest->second.samples->size() * sizeof(std::int16_t);
        clips_.erase(oldest);
    }
}

}  // namespace qa
