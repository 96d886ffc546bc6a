// What a recording goes through before the app keeps it: cut at its longest, its silence trimmed
// at both ends, brought to the loudness of the app's own spoken clips. Plain functions on
// buffers, with no device behind them.
#pragma once

#include <span>
#include <vector>

namespace qa {

// Mono sound, samples from -1 to 1.
struct Sound {
    int rate = 0;  // frames a second
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// Every spoken clip the app ships is levelled to this loudness (the root mean square of the
// whole clip, as `sox FILE -n stats` gives it), its peaks kept under kVoicePeakDb
// (tools/gen_audio_arabic.py and tools/gen_sounds.py level theirs the same way).
constexpr double kVoiceLoudnessDb = -18;
constexpr double kVoicePeakDb = -1;
constexpr double kMaxVoiceSeconds = 10;  // a recording is cut there

double rmsDb(std::span<const float> samples);   // -inf for silence
double peakDb(std::span<const float> samples);  // -inf for silence

// The first `seconds` of `sound`.
Sound cutAt(Sound sound, double seconds);

// `sound` from a little before the first sound to a little after the last (what lies under the
// loudest 10 ms by more than kQuietDb, or under kSilenceDb, is silence), softened at both cut
// ends; empty when it holds nothing but silence.
Sound trimSilence(const Sound& sound);
constexpr double kQuietDb = 35;
constexpr double kSilenceDb = -55;

// `sound` at `loudnessDb` with no sample above `ceilingDb`: louder peaks are held down by a
// smooth limiter rather than clipped.
Sound levelled(const Sound& sound, double loudnessDb = kVoiceLoudnessDb, double ceilingDb = kVoicePeakDb);

}  // namespace qa
