/*
 * Sums the playing clips and the music into float samples, and keeps the decoded clips within a
 * byte limit. play() takes a free channel and VoiceBook ties an id to it; mix() advances each clip
 * and frees its channel at the end. Channels hold bare pointers to clips, so trimming passes over
 * those still playing.
 */
#include "platform/Mixer.h"

#include <algorithm>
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
        // Brings 16-bit samples to the -1 to 1 range: 16384 at volume 0.5 adds 0.25.
        const float gain = c.volume / 32768.f;
        for (std::size_t i = 0; i < n; ++i) out[i] += float(in[i]) * gain;
        c.at += n;
        if (c.at >= c.clip->size()) {
            c.clip = nullptr;
            book_.finished(int(ch));
        }
    }
    if (music_) music_->mixInto(out, count);
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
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
