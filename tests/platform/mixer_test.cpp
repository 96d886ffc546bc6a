// The mixer driven with plain buffers, as the sound device's callback drives it: what comes out
// for the voices that play, and which decoded clips it keeps.
#include "platform/Mixer.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qa;

namespace {

using Samples = Mixer::Samples;

// Music that adds a steady level.
struct SteadyMusic : Mixer::Stream {
    explicit SteadyMusic(float level) : level(level) {}
    void render(float* out, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i) out[i] += level;
    }
    float level;
};

// Mixes `buffers` buffers of `count` samples one after the other.
std::vector<float> mixBuffers(Mixer& mixer, std::size_t count, int buffers)
{
    std::vector<float> out;
    for (int b = 0; b < buffers; ++b) {
        // The mixer has to replace these sevens: if it added to them, even silence would come out
        // at full scale.
        std::vector<float> buffer(count, 7.f);  // what the device left there before
        mixer.mix(buffer.data(), count);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

// A 16-bit sample becomes a level by division by 32768, so 16384 gives 0.5.
const Samples kHalf{16384, -16384, 8192, 0};  // 0.5, -0.5, 0.25, 0
const Samples kQuarter{8192, 8192, 8192, 8192};
// Each sample is about 0.92 of full scale, so two such voices together go well past 1 and need the
// clamp.
const Samples kLoud{30000, -30000, 30000, -30000};
// Six samples: a buffer of four leaves two over for the next one.
const Samples kLong{16384, 16384, 16384, 16384, 8192, 8192};

}  // namespace

TEST_CASE("the mixer sums its voices at their volumes, clamps to full scale and ends a voice where its clip ends")
{
    struct Voice {
        const Samples* clip;
        float volume;
    };
    struct Case {
        const char* name;
        std::vector<Voice> voices;
        float music;  // 0: none
        std::size_t count;
        int buffers;
        std::vector<float> out;
        bool playingAfter;  // the first voice
    };
    const std::vector<Case> cases{
        {"one voice", {{&kHalf, 1}}, 0, 4, 1, {0.5f, -0.5f, 0.25f, 0}, false},
        {"nothing playing is silence", {}, 0, 3, 1, {0, 0, 0}, false},
        {"two voices summed", {{&kHalf, 1}, {&kQuarter, 1}}, 0, 4, 1, {0.75f, -0.25f, 0.5f, 0.25f}, false},
        {"volume applied", {{&kHalf, 0.5f}}, 0, 4, 1, {0.25f, -0.25f, 0.125f, 0}, false},
        {"volume held between 0 and 1", {{&kHalf, 3}, {&kQuarter, -1}}, 0, 4, 1, {0.5f, -0.5f, 0.25f, 0}, false},
        {"clamped at full scale", {{&kLoud, 1}, {&kLoud, 1}}, 0, 4, 1, {1, -1, 1, -1}, false},
        {"a voice ending mid-buffer", {{&kHalf, 1}}, 0, 6, 1, {0.5f, -0.5f, 0.25f, 0, 0, 0}, false},
        {"a voice going on into the next buffer", {{&kLong, 1}}, 0, 4, 2, {0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0, 0}, false},
        {"a voice longer than the buffer still plays", {{&kLong, 1}}, 0, 4, 1, {0.5f, 0.5f, 0.5f, 0.5f}, true},
        {"the music added before clamping", {{&kHalf, 1}}, 0.75f, 4, 1, {1, 0.25f, 1, 0.75f}, false},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        Mixer mixer;
        std::vector<VoiceId> ids;
        for (const Voice& v : c.voices) ids.push_back(mixer.play(*v.clip, v.volume));
        for (VoiceId id : ids) CHECK(mixer.isPlaying(id));
        if (c.music != 0) mixer.setMusic(std::make_unique<SteadyMusic>(c.music), 1, 0);  // no fade-in
        std::vector<float> out = mixBuffers(mixer, c.count, c.buffers);
        REQUIRE(out.size() == c.out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            CAPTURE(i);
            CHECK(out[i] == doctest::Approx(c.out[i]).epsilon(1e-6));
        }
        if (!ids.empty()) CHECK(mixer.isPlaying(ids[0]) == c.playingAfter);
    }
}

TEST_CASE("a stopped voice goes quiet at once, and its id never stops the voice that takes its channel")
{
    Mixer mixer;
    VoiceId first = mixer.play(kLong, 1);
    mixBuffers(mixer, 2, 1);
    CHECK(mixer.untilVoiceEnds(1) == doctest::Approx(2));  // four samples, two frames, left
    mixer.stop(first);
    CHECK_FALSE(mixer.isPlaying(first));
    // With no voice playing there is no end to wait for, and the answer is infinity, not 0.
    CHECK(mixer.untilVoiceEnds(1) == std::numeric_limits<double>::infinity());
    CHECK(mixBuffers(mixer, 4, 1) == std::vector<float>{0, 0, 0, 0});

    VoiceId second = mixer.play(kQuarter, 1);  // on the channel the first had
    CHECK(second != first);
    // Both calls with the old id must do nothing. Had either reached the channel, the next buffer
    // would be silent instead of 0.25.
    mixer.stop(first);
    mixer.setVolume(first, 0);
    CHECK(mixer.isPlaying(second));
    // Exact comparison works here because 0.25 and 0.125 have exact float values.
    CHECK(mixBuffers(mixer, 2, 1) == std::vector<float>{0.25f, 0.25f});
    mixer.setVolume(second, 0.5f);
    CHECK(mixBuffers(mixer, 2, 1) == std::vector<float>{0.125f, 0.125f});
    // The two buffers have used up all four samples, so this stops a voice that has already ended,
    // which must do no harm.
    mixer.stop(second);

    std::vector<VoiceId> all;
    // Nothing is mixed in this loop, so no voice ends and each one keeps its channel.
    for (int i = 0; i < Mixer::kChannels; ++i) all.push_back(mixer.play(kLong, 1));
    CHECK(std::set<VoiceId>(all.begin(), all.end()).size() == std::size_t(Mixer::kChannels));
    // 0 is kept out of the ids because play returns it when no channel is free.
    CHECK(std::find(all.begin(), all.end(), VoiceId(0)) == all.end());
    CHECK(mixer.play(kLong, 1) == 0);  // every channel busy
}

TEST_CASE("the decoded clips stay within their bound, the least recently played that is not playing freed first")
{
    // Clips of 20 samples (40 bytes) under a bound of 100 bytes: two fit, a third frees one.
    enum Op { Keep, Use, Play, Fail };
    struct Step {
        Op op;
        std::string clip;
        // A sample takes two bytes, so the default clip is 40 bytes and a clip of 45 samples is
        // 90.
        std::size_t samples = 20;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::set<std::string> held;
    };
    // Where "c" has 90 bytes, freeing "a" still leaves 130, so "b" goes too. Where "a" plays, it
    // is the oldest but may not be freed, so "b" goes in its place.
    const std::vector<Case> cases{
        {"within the bound nothing is freed", {{Keep, "a"}, {Keep, "b"}}, {"a", "b"}},
        {"the oldest goes", {{Keep, "a"}, {Keep, "b"}, {Keep, "c"}}, {"b", "c"}},
        {"a clip played again is recent", {{Keep, "a"}, {Keep, "b"}, {Use, "a"}, {Keep, "c"}}, {"a", "c"}},
        {"a clip playing is kept", {{Keep, "a"}, {Play, "a"}, {Keep, "b"}, {Keep, "c"}}, {"a", "c"}},
        {"one after another", {{Keep, "a"}, {Keep, "b"}, {Keep, "c"}, {Keep, "d"}, {Keep, "e"}}, {"d", "e"}},
        {"as many go as the bound needs", {{Keep, "a"}, {Keep, "b"}, {Keep, "c", 45}}, {"c"}},
        {"a clip beyond the bound alone is still kept", {{Keep, "a"}, {Keep, "b", 60}}, {"b"}},
        {"over the bound when everything else plays", {{Keep, "a"}, {Keep, "b"}, {Play, "a"}, {Play, "b"}, {Keep, "c"}}, {"a", "b", "c"}},
        {"a clip that cannot be decoded holds nothing", {{Keep, "a"}, {Fail, "x"}, {Keep, "b"}}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        Mixer mixer(100);
        std::map<std::string, std::size_t> bytes;
        for (const Step& s : c.steps) {
            // The parentheses matter: they make s.samples samples of value 100, where braces would
            // list two samples.
            if (s.op == Keep) CHECK(mixer.keep(s.clip, Samples(s.samples, 100)) != nullptr);
            if (s.op == Keep) bytes[s.clip] = s.samples * 2;
            if (s.op == Fail) CHECK(mixer.keep(s.clip, std::nullopt) == nullptr);
            // cached has three answers: empty for a clip not known, null for one that failed to
            // decode, and otherwise the clip. value_or folds the first two together, as neither
            // can be played.
            if (s.op == Use) CHECK(mixer.cached(s.clip).value_or(nullptr) != nullptr);
            // The first star opens the optional and the second the pointer, so a Play step may
            // only name a clip still held. No buffer is mixed, so the voice plays on to the end of
            // the case.
            if (s.op == Play) CHECK(mixer.play(**mixer.cached(s.clip), 1) != 0);
        }
        std::set<std::string> held;
        std::size_t heldBytes = 0;
        for (const char* clip : {"a", "b", "c", "d", "e", "x"})
            if (mixer.holds(clip)) held.insert(clip), heldBytes += bytes[clip];
        CHECK(held == c.held);
        // The mixer's own total must match the clips found, so a freed clip's bytes have to be
        // taken off again.
        CHECK(mixer.clipBytes() == heldBytes);
    }

    SUBCASE("a clip that could not be decoded is not tried again")
    {
        Mixer mixer;
        CHECK_FALSE(mixer.cached("x").has_value());
        mixer.keep("x", std::nullopt);
        // Now there is an answer, and it is null: that tells a known failure from a clip never
        // tried.
        REQUIRE(mixer.cached("x").has_value());
        CHECK(*mixer.cached("x") == nullptr);
    }
}

TEST_CASE("a voice id never claims a channel that went on to play another clip")
{
    VoiceBook book;
    VoiceId first = book.start(3);
    // An empty optional equals no number, so this also demands that the id is found.
    REQUIRE(book.channel(first) == 3);
    // finished takes the channel, not the id, and whichever voice held that channel loses it.
    book.finished(3);
    CHECK_FALSE(book.channel(first));
    VoiceId second = book.start(3);  // the channel is reused
    CHECK(second != first);
    CHECK_FALSE(book.channel(first));
    CHECK(book.channel(second) == 3);

    VoiceId other = book.start(5);
    book.finished(3);
    // Compacting may drop finished voices, but ids already handed out must keep leading to their
    // channels.
    book.compact();
    CHECK_FALSE(book.channel(second));
    CHECK(book.channel(other) == 5);  // still found after the table shrank
    CHECK_FALSE(book.channel(0));
    // An id that was never handed out is simply not found, just like 0.
    CHECK_FALSE(book.channel(other + 100));
    // Channels run from 0 to kMaxChannels - 1; one past the end is refused with id 0.
    CHECK(book.start(VoiceBook::kMaxChannels) == 0);
}

namespace {

// Music of one steady tone: any change of its level is the mixer's doing.
struct ToneMusic : Mixer::Stream {
    void render(float* out, std::size_t count) override
    {
        for (std::size_t i = 0; i + 1 < count; i += 2, ++frame) out[i] = out[i + 1] = 0.5f * float(std::sin(frame * 2 * 3.14159265358979 * 440 / 22050));
    }
    long frame = 0;
};

// The level of every 5 ms of the left channel, in dBFS; anything under -60 dBFS counts as -60.
std::vector<double> levels5ms(const std::vector<float>& stereo, int rate)
{
    const std::size_t window = std::size_t(rate) / 200;
    std::vector<double> out;
    for (std::size_t at = 0; (at + window) * 2 <= stereo.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += double(stereo[2 * i]) * stereo[2 * i];
        out.push_back(std::max(-60.0, 10 * std::log10(sum / double(window) + 1e-30)));
    }
    return out;
}

double largestStep(const std::vector<double>& levels, std::size_t from, std::size_t to)
{
    double step = 0;
    for (std::size_t i = from + 1; i < std::min(to, levels.size()); ++i) step = std::max(step, std::abs(levels[i] - levels[i - 1]));
    return step;
}

}  // namespace

TEST_CASE("the music fades in over about a second and glides to a new volume over about 0.3 s, never 3 dB from one 5 ms to the next")
{
    // As the sound device drives it: 1024 frames a callback at 22050 Hz, the volume set between
    // callbacks, as the frames of the app set it: 1 when the music object starts, the menu's 0.75
    // in the first frame, a content screen's tenth of it after 1.5 s.
    constexpr int kRate = 22050;
    Mixer mixer;
    mixer.setRate(kRate);
    mixer.setMusic(std::make_unique<ToneMusic>(), 1);
    std::vector<float> out;
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1024.0 / kRate) {
            std::vector<float> buffer(2048);
            mixer.mix(buffer.data(), buffer.size());
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
    };
    run(0.02);
    mixer.setMusicVolume(0.75f);
    run(1.5);
    const std::size_t change = out.size() / 2 / (kRate / 200);  // the 5 ms window of the change
    mixer.setMusicVolume(0.075f);
    run(0.6);
    std::vector<double> level = levels5ms(out, kRate);
    const double full = 20 * std::log10(0.5 / std::sqrt(2.0));  // the tone's own level

    CHECK(largestStep(level, 0, 10) <= 3);                       // the first 50 ms
    CHECK(largestStep(level, change - 5, change + 5) <= 3);      // the 50 ms around the change
    CHECK(largestStep(level, 0, level.size()) <= 3);             // and everywhere
    CHECK(level[2] < full - 40);                                 // it starts from silence,
    CHECK(level[100] < full - 20);                               // is still rising at 0.5 s
    CHECK(std::abs(level[220] - (full + 10 * std::log10(0.75))) < 0.5);  // and is there at 1.1 s
    CHECK(level[change + 30] > full + 10 * std::log10(0.075) + 1);  // 0.15 s into the glide it is on its way
    CHECK(std::abs(level[change + 70] - (full + 10 * std::log10(0.075))) < 0.5);  // and there at 0.35 s
}

TEST_CASE("the music's volume is heard as the square root of it: a tenth 10 dB down, not 20, and 0 silent")
{
    // Once it has settled, against the music at 1: the menus' 0.75 is 1.2 dB under it, a content
    // screen's tenth of the menus' 0.5 (0.05) 13 dB under it, and 0 (muted) nothing at all.
    auto settled = [](float volume) {
        Mixer mixer;
        mixer.setMusic(std::make_unique<ToneMusic>(), volume, 0.01);
        mixBuffers(mixer, 2 * 22050, 1);  // a second to settle
        return mixBuffers(mixer, 2 * 2205, 1);
    };
    auto rms = [](const std::vector<float>& out) {
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        return 10 * std::log10(sum / double(out.size()));
    };
    const double full = rms(settled(1));
    struct Case { float volume; double db; };
    for (const Case c : {Case{0.75f, -1.25}, Case{0.5f, -3.01}, Case{0.1f, -10}, Case{0.05f, -13.01}, Case{0.001f, -30}}) {
        CAPTURE(c.volume);
        CHECK(std::abs(rms(settled(c.volume)) - full - c.db) < 0.05);
    }
    for (float v : settled(0)) CHECK(v == 0);
}
