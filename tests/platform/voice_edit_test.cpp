// A recording on its way to being kept, on plain buffers: trimmed of the silence around it,
// levelled to the app's spoken clips, cut at ten seconds, encoded to Ogg Vorbis and decoded back.
#include "platform/ClipLength.h"
#include "platform/OggVorbis.h"
#include "platform/VoiceEdit.h"

#include <doctest/doctest.h>

#include <cmath>
#include <random>

using namespace qa;

namespace {

constexpr int kRate = 22050;

// `before` s of `floorDb` hiss, `seconds` of a 440 Hz tone at `toneDb` (RMS) that dies away over
// its last `decay` s, then `after` s of hiss.
Sound toneInHiss(double before, double seconds, double after, double toneDb = -12, double floorDb = -90, double decay = 0)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> hiss(-1, 1);
    const float hissAmp = float(std::pow(10.0, floorDb / 20) * std::sqrt(3.0));
    const double toneAmp = std::pow(10.0, toneDb / 20) * std::sqrt(2.0);
    Sound s{kRate, {}};
    auto n = [](double t) { return std::size_t(t * kRate); };
    for (std::size_t i = 0; i < n(before + seconds + after); ++i) {
        double t = double(i) / kRate - before;
        double v = 0;
        if (t >= 0 && t < seconds) {
            double fade = decay > 0 && t > seconds - decay ? std::pow(10.0, -30 * (t - (seconds - decay)) / decay / 20) : 1;
            v = toneAmp * fade * std::sin(2 * 3.14159265358979 * 440 * t);
        }
        s.samples.push_back(float(v) + hissAmp * hiss(rng));
    }
    return s;
}

}  // namespace

TEST_CASE("a recording is trimmed to what was said, a little around it, and nothing is left of silence alone")
{
    struct Case {
        const char* name;
        Sound sound;
        double seconds;  // kept, 0: nothing
    };
    const Case cases[] = {
        {"a tone in digital silence", toneInHiss(0.8, 1.0, 1.2), 1.0},
        {"a tone in a quiet room's hiss", toneInHiss(0.5, 1.0, 2.0, -12, -55), 1.0},
        {"a word that dies away keeps its ending", toneInHiss(0.5, 1.0, 0.5, -12, -80, 0.4), 1.0},
        {"a short syllable", toneInHiss(1.0, 0.25, 1.0), 0.25},
        {"silence alone", toneInHiss(2, 0, 0), 0},
        {"hiss alone", toneInHiss(2, 0, 0, -12, -58), 0},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        Sound t = trimSilence(c.sound);
        if (c.seconds == 0) {
            CHECK(t.samples.empty());
            continue;
        }
        CHECK(t.seconds() >= c.seconds);
        CHECK(t.seconds() <= c.seconds + 0.12);
        // Softened at both cut ends: no click where the recording was cut.
        CHECK(std::abs(t.samples.front()) < 1e-3f);
        CHECK(std::abs(t.samples.back()) < 1e-3f);
    }
}

TEST_CASE("a recording is levelled to the loudness of the app's spoken clips, its peaks held under the ceiling")
{
    // A quiet tone, a loud one, and one whose short bursts stand 30 dB over the rest (a voice's
    // plosives, which a plain gain would clip).
    Sound quiet = toneInHiss(0, 1, 0, -40), loud = toneInHiss(0, 1, 0, -3);
    Sound peaky = toneInHiss(0, 1, 0, -27);
    for (std::size_t i = 0; i < peaky.samples.size(); i += kRate / 5)
        for (std::size_t k = i; k < std::min(peaky.samples.size(), i + 60); ++k) peaky.samples[k] *= 30;
    REQUIRE(peakDb(peaky.samples) - rmsDb(peaky.samples) > -kVoicePeakDb - kVoiceLoudnessDb);  // a plain gain would clip
    for (const Sound* s : {&quiet, &loud, &peaky}) {
        Sound l = levelled(*s);
        CHECK(peakDb(l.samples) <= kVoicePeakDb + 1e-4);
        CHECK(rmsDb(l.samples) == doctest::Approx(kVoiceLoudnessDb).epsilon(0.08));  // within 1.5 dB
    }
    CHECK(rmsDb(levelled(quiet).samples) == doctest::Approx(kVoiceLoudnessDb).epsilon(0.01));
    // The limiter's gain glides from sample to sample: the bursts are held down, not torn.
    Sound l = levelled(peaky);
    double worst = 0, last = 0;  // dB a sample
    std::size_t lastAt = 0;
    for (std::size_t i = 0; i < l.samples.size(); ++i) {
        if (std::abs(peaky.samples[i]) < 0.01f) continue;  // where the gain can be read
        double gain = double(l.samples[i]) / peaky.samples[i];
        if (last > 0) worst = std::max(worst, std::abs(20 * std::log10(gain / last)) / double(i - lastAt));
        last = gain, lastAt = i;
    }
    CHECK(worst < 0.3);
    CHECK(levelled(Sound{kRate, std::vector<float>(100, 0.f)}).samples == std::vector<float>(100, 0.f));
}

TEST_CASE("a recording is cut at ten seconds")
{
    CHECK(cutAt(toneInHiss(0, 12, 0), kMaxVoiceSeconds).seconds() == doctest::Approx(10));
    CHECK(cutAt(toneInHiss(0, 3, 0), kMaxVoiceSeconds).seconds() == doctest::Approx(3));
}

TEST_CASE("a kept recording is Ogg Vorbis that decodes to the same sound, the same bytes every time")
{
    Sound tone = levelled(toneInHiss(0, 1.5, 0));
    auto ogg = encodeVorbis(tone, "1_alif");
    REQUIRE(ogg);
    CHECK(encodeVorbis(tone, "1_alif") == ogg);
    CHECK(clipSeconds(*ogg) == doctest::Approx(1.5).epsilon(0.001));
    CHECK(vorbisCommentsSound(*ogg));
    std::string why;
    auto back = decodeVorbis(*ogg, kMaxVoiceSeconds, why);
    REQUIRE(back);
    CHECK(back->rate == kRate);
    CHECK(back->seconds() == doctest::Approx(1.5).epsilon(0.001));
    CHECK(rmsDb(back->samples) == doctest::Approx(kVoiceLoudnessDb).epsilon(0.02));
    CHECK_FALSE(encodeVorbis(Sound{kRate, {}}, "empty"));
}

TEST_CASE("a clip from outside decodes only when it is a whole Ogg Vorbis clip no longer than allowed")
{
    auto ogg = encodeVorbis(toneInHiss(0, 2, 0), "x");
    REQUIRE(ogg);
    auto cut = *ogg;
    cut.resize(cut.size() / 2);
    auto flipped = *ogg;
    flipped[flipped.size() / 2] ^= 0x55;
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        double maxSeconds;
        const char* why;  // nullptr: decodes
    };
    const Case cases[] = {
        {"whole", *ogg, 10, nullptr},
        {"longer than allowed", *ogg, 1, "longer than 1 s"},
        {"cut in half", cut, 10, "not an Ogg Vorbis clip"},
        {"a damaged page", flipped, 10, "not an Ogg Vorbis clip"},
        {"not Ogg at all", wav, 10, "not an Ogg Vorbis clip"},
        {"empty", {}, 10, "not an Ogg Vorbis clip"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        std::string why;
        auto sound = decodeVorbis(c.bytes, c.maxSeconds, why);
        CHECK(sound.has_value() == (c.why == nullptr));
        if (c.why) CHECK(why == c.why);
    }
}
