#include "platform/VoiceEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qa {

namespace {

double toDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity(); }

constexpr double kLeadSeconds = 0.03;  // kept before the first sound: a soft onset
constexpr double kTailSeconds = 0.06;  // and after the last: a soft ending
constexpr double kEdgeSeconds = 0.005; // faded in and out, so a cut never clicks
constexpr double kWindowSeconds = 0.01;

}  // namespace

double rmsDb(std::span<const float> samples)
{
    if (samples.empty()) return toDb(0);
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return toDb(std::sqrt(sum / double(samples.size())));
}

double peakDb(std::span<const float> samples)
{
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return toDb(peak);
}

Sound cutAt(Sound sound, double seconds)
{
    auto most = std::size_t(std::max(0.0, seconds) * sound.rate);
    if (sound.samples.size() > most) sound.samples.resize(most);
    return sound;
}

Sound trimSilence(const Sound& sound)
{
    Sound out{sound.rate, {}};
    const auto window = std::max<std::size_t>(1, std::size_t(kWindowSeconds * sound.rate));
    const std::span<const float> all(sound.samples);
    std::vector<double> level;
    for (std::size_t at = 0; at < all.size(); at += window) level.push_back(rmsDb(all.subspan(at, std::min(window, all.size() - at))));
    if (level.empty()) return out;
    const double loudest = *std::max_element(level.begin(), level.end());
    const double threshold = std::max(loudest - kQuietDb, kSilenceDb);
    if (loudest < kSilenceDb) return out;
    auto first = std::size_t(std::find_if(level.begin(), level.end(), [&](double l) { return l >= threshold; }) - level.begin());
    auto last = level.size() - 1 - std::size_t(std::find_if(level.rbegin(), level.rend(), [&](double l) { return l >= threshold; }) - level.rbegin());
    const auto lead = std::size_t(kLeadSeconds * sound.rate), tail = std::size_t(kTailSeconds * sound.rate);
    std::size_t from = first * window > lead ? first * window - lead : 0;
    std::size_t to = std::min(all.size(), (last + 1) * window + tail);
    out.samples.assign(all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(to));
    const std::size_t edge = std::min(out.samples.size() / 2, std::size_t(kEdgeSeconds * sound.rate));
    for (std::size_t i = 0; i < edge; ++i) {
        float g = float(0.5 - 0.5 * std::cos(3.14159265358979 * double(i) / double(edge)));
        out.samples[i] *= g;
        out.samples[out.samples.size() - 1 - i] *= g;
    }
    return out;
}

namespace {

// `samples` times `gain`, with the gain held down around the samples that would pass `ceiling`:
// at each such peak just enough, held for a few milliseconds, and moving in decibels at most
// 30 dB in 5 ms towards it and 30 dB in 50 ms away from it, so the limiter's own gain never jumps.
std::vector<float> limited(std::span<const float> samples, float gain, float ceiling, int rate)
{
    std::vector<float> held(samples.size(), 1.f);
    const auto hold = std::max<std::size_t>(1, std::size_t(0.003 * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float a = std::abs(samples[i]) * gain;
        if (a <= ceiling) continue;
        std::size_t from = i > hold ? i - hold : 0, to = std::min(samples.size(), i + hold + 1);
        for (std::size_t k = from; k < to; ++k) held[k] = std::min(held[k], ceiling / a);
    }
    const float release = float(std::pow(10.0, 30.0 / 20 / (0.05 * rate)));
    const float attack = float(std::pow(10.0, 30.0 / 20 / (0.005 * rate)));
    for (std::size_t i = 1; i < held.size(); ++i) held[i] = std::min(held[i], held[i - 1] * release);
    for (std::size_t i = held.size(); i-- > 1;) held[i - 1] = std::min(held[i - 1], held[i] * attack);
    std::vector<float> out(samples.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::clamp(samples[i] * gain * held[i], -ceiling, ceiling);
    return out;
}

}  // namespace

Sound levelled(const Sound& sound, double loudnessDb, double ceilingDb)
{
    Sound out = sound;
    double rms = rmsDb(sound.samples);
    if (!std::isfinite(rms)) return out;
    const auto ceiling = float(std::pow(10.0, ceilingDb / 20));
    // What the limiter takes off the peaks is made up by a little more gain, a few times over
    // (a voice's loudness is in its vowels, not in its plosives), but never more than 12 dB of it.
    double gainDb = loudnessDb - rms;
    const double most = gainDb + 12;
    for (int round = 0; round < 4; ++round) {
        out.samples = limited(sound.samples, float(std::pow(10.0, gainDb / 20)), ceiling, sound.rate);
        double short_ = loudnessDb - rmsDb(out.samples);
        if (std::abs(short_) < 0.1 || gainDb >= most) break;
        gainDb = std::min(most, gainDb + short_);
    }
    return out;
}

}  // namespace qa
