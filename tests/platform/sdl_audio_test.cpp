// Clips for the SDL sound device: they are read and converted a piece at a time, and each must
// still play for as long as its file lasts, whatever its format and the device's rate.
#include "base/DeveloperLog.h"
#include "platform/ClipLength.h"
#include "platform/FileAssets.h"
#include "platform/Mixer.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/support/Harness.h"
#include "tests/support/TestWindow.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qa;

namespace {

// A WAV file of a steady tone.
void writeWav(const std::filesystem::path& path, int rate, int channels, int bits, double seconds)
{
    auto frames = std::uint32_t(rate * seconds);
    std::uint32_t bytes = frames * std::uint32_t(channels * bits / 8);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(std::uint16_t(channels));
    u32(std::uint32_t(rate)), u32(std::uint32_t(rate * channels * bits / 8)), u16(std::uint16_t(channels * bits / 8)), u16(std::uint16_t(bits));
    out.write("data", 4), u32(bytes);
    for (std::uint32_t i = 0; i < frames * std::uint32_t(channels); ++i) {
        double v = 0.4 * std::sin(double(i / std::uint32_t(channels)) * 0.05);
        if (bits == 8) out.put(char(std::uint8_t(128 + std::lround(v * 127))));
        else u16(std::uint16_t(std::int16_t(std::lround(v * 32767))));
    }
}

}  // namespace

TEST_CASE("a clip decoded for the sound device lasts as long as its file, in every format and at every rate")
{
    test::TempFolder dir;
    std::filesystem::create_directories(dir / "audio");
    writeWav(dir / "audio/low.wav", 11025, 1, 8, 0.75);
    writeWav(dir / "audio/stereo.wav", 22050, 2, 16, 1.3);
    for (const char* ogg : {"click.ogg", "word.ogg"})
        std::filesystem::copy_file(std::filesystem::path(qa::test::fixtureAssets()) / "audio" / ogg, dir / "audio" / ogg);
    FileAssets assets(dir.path().string());
    for (int rate : {22050, 44100})
        for (const char* clip : {"audio/low.wav", "audio/stereo.wav", "audio/click.ogg", "audio/word.ogg"}) {
            CAPTURE(rate);
            CAPTURE(std::string(clip));
            auto seconds = clipFileSeconds(assets.filePath(clip));
            REQUIRE(seconds);
            auto samples = sdl::decodeClip(assets.filePath(clip), rate);
            REQUIRE(samples);
            Mixer mixer;
            VoiceId voice = mixer.play(*samples, 1);
            REQUIRE(voice != 0);
            double left = mixer.untilVoiceEnds(rate);
            CHECK(left <= *seconds + 0.002);
            CHECK(left >= *seconds - 0.03);
            // The device takes it a buffer at a time until it ends.
            std::vector<float> buffer(1024);
            std::size_t buffers = 0;
            while (mixer.isPlaying(voice) && buffers < 1000) mixer.mix(buffer.data(), buffer.size()), ++buffers;
            CHECK(buffers == (samples->size() + buffer.size() - 1) / buffer.size());
        }
}

// Opening the sound device takes a while (and more with a real sound server): the window shows
// the first screen first. Its music and anything it played before then start when the device
// opens, under the voices the screen was given.
TEST_CASE("in the window the sound device opens after the first frame is shown, and what was played before starts then")
{
    SdlOptions options;
    options.fixedStep = true;
    test::TestWindow window(options);
    Platform& p = window.platform;
    Engine& engine = window.engine;
    auto* audio = dynamic_cast<sdl::SdlAudio*>(p.audio);
    REQUIRE(audio);
    REQUIRE(engine.boot("main menu"));
    Object* music = engine.find("music");
    Object* huruf = engine.find("button_huruf");
    Object* tajwid = engine.find("button_tajwid");
    REQUIRE(music);
    REQUIRE(huruf);
    REQUIRE(tajwid);
    engine.play(*huruf);   // a click before anything is shown
    engine.play(*tajwid);  // and another, stopped before it could start
    p.audio->stop(tajwid->audio->voice);

    CHECK_FALSE(audio->deviceOpen());
    CHECK(engine.isPlaying(*music));
    CHECK(engine.isPlaying(*huruf));
    CHECK_FALSE(engine.isPlaying(*tajwid));

    // The first frame, presented: the device opens on a thread of its own meanwhile, and the
    // voices asked for wait for it. The test runner asks for SDL's dummy device, which always
    // opens; on a machine without the device asked for, the voices are simulated, and what the
    // screen hears is the same.
    engine.frame(InputState{});
    CHECK(engine.isPlaying(*huruf));
    audio->waitUntilOpen();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") CHECK(audio->deviceOpen());
    CHECK(audio->deviceOpen() == !audio->silent());
    CHECK(engine.isPlaying(*music));
    CHECK(engine.isPlaying(*huruf));
    CHECK_FALSE(engine.isPlaying(*tajwid));
    // The click was started on the device just now, whole.
    auto click = clipFileSeconds(window.assets.filePath(huruf->audio->clip));
    REQUIRE(click);
    CHECK(audio->untilVoiceEnds() == doctest::Approx(*click).epsilon(0.1));
    engine.setVolume(*music, 0.25f);  // the early voice id still reaches the music
    p.audio->stop(music->audio->voice);
    CHECK_FALSE(engine.isPlaying(*music));
}

// What the sound device is handed, through SDL's "disk" driver, which writes it to a file: a clip
// played at a volume reaches the device scaled by it.
TEST_CASE("a clip reaches the sound device at the volume it was played at")
{
    test::TempFolder dir;
    writeWav(dir / "tone.wav", 22050, 1, 16, 0.3);  // a steady tone, peak 0.4
    FileAssets assets(dir.path().string());
    std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    // The loudest sample the device got while `play` ran.
    auto loudest = [&](const std::string& name, auto play) {
        std::string file = (dir / name).string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // a buffer a millisecond, not in real time
        float peak = 0;
        SDL_LogOutputFunction said = nullptr;
        void* saidTo = nullptr;
        SDL_LogGetOutputFunction(&said, &saidTo);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);  // "you are using disk i/o"
        {
            SimulatedClock clock;
            sdl::SdlAudio audio(assets, clock, true);
            audio.open();
            audio.waitUntilOpen();
            REQUIRE(audio.deviceOpen());
            VoiceId voice = play(audio);
            for (int i = 0; i < 5000 && audio.isPlaying(voice); ++i) SDL_Delay(1);
            CHECK_FALSE(audio.isPlaying(voice));
        }
        SDL_LogSetOutputFunction(said, saidTo);
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        std::ifstream in(file, std::ios::binary);
        for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) peak = std::max(peak, std::fabs(v));
        return peak;
    };
    float full = loudest("full.raw", [](sdl::SdlAudio& a) { return a.play("tone.wav", 1.f); });
    float quarter = loudest("quarter.raw", [](sdl::SdlAudio& a) { return a.play("tone.wav", 0.25f); });
    CHECK(full == doctest::Approx(0.4).epsilon(0.05));
    CHECK(quarter == doctest::Approx(0.1).epsilon(0.05));
}

// A scripted run in the window counts simulated time, far ahead of the sound device, which plays
// in real time. A letter page refuses a tap while its letter still speaks: it must ask the one
// clock its waits count on, or a child's third tap is refused for a clip long over.
TEST_CASE("in a scripted window run each letter tapped after the last one's length is heard")
{
    SdlOptions options;
    options.fixedStep = true;
    test::TestWindow window(options);
    Engine& engine = window.engine;
    auto* audio = dynamic_cast<sdl::SdlAudio*>(window.platform.audio);
    REQUIRE(audio);
    REQUIRE(engine.boot("huruf"));
    auto frame = [&](InputState in = {}) {
        engine.frame(in);
        window.backend.advanceFixedStep();
    };
    frame();
    audio->waitUntilOpen();
    auto tap = [&](const std::string& name) {
        InputState in;
        in.pointer = engine.tapPoint(*engine.find(name));
        in.mouseDown = in.mouseHeld = true;
        frame(in);
        in.mouseDown = in.mouseHeld = false;
        in.mouseUp = true;
        frame(in);
    };
    const std::vector<std::string> letters = {"2_ba", "3_ta", "4_tsa"};
    for (const std::string& letter : letters) {
        tap(letter);
        double length = engine.clipLength("audio/hijaiyah/" + letter + ".ogg");
        REQUIRE(length > 0);
        for (int f = 0; f < int(length * 60) + 30; ++f) frame();  // in simulated time, at once
    }
    std::vector<std::string> heard;
    for (const auto& clip : window.trace.details("clip"))
        if (clip.starts_with("audio/hijaiyah/")) heard.push_back(clip.substr(0, clip.find('\t')));
    CHECK(heard == std::vector<std::string>{"audio/hijaiyah/2_ba.ogg", "audio/hijaiyah/3_ta.ogg", "audio/hijaiyah/4_tsa.ogg"});
}

// A damaged clip is named once, by the screen that names it (engine/Scene.cpp); the sound device
// then passes it over without trying to decode it again or saying so twice more.
TEST_CASE("a clip the asset store cannot read is passed over by the sound device without another log line")
{
    test::TempFolder dir;
    writeWav(dir / "tone.wav", 22050, 1, 16, 0.2);
    std::string ogg;
    {
        std::ifstream in(std::filesystem::path(test::shippedAssets()) / "audio/ui/click.ogg", std::ios::binary);
        ogg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    REQUIRE(ogg.size() > 400);
    std::ofstream(dir / "empty.ogg", std::ios::binary);
    std::ofstream(dir / "noise.ogg", std::ios::binary) << std::string(4000, 'x');
    std::ofstream(dir / "cut.ogg", std::ios::binary) << ogg.substr(0, 200);
    FileAssets assets(dir.path().string());
    std::vector<std::string> logs;
    DeveloperLogCapture capture([&](std::string_view line) { logs.emplace_back(line); });
    SimulatedClock clock;
    sdl::SdlAudio audio(assets, clock, true);
    audio.open();
    audio.waitUntilOpen();
    REQUIRE(audio.deviceOpen());
    for (const char* clip : {"empty.ogg", "noise.ogg", "cut.ogg"}) {
        CAPTURE(std::string(clip));
        REQUIRE_FALSE(assets.clipLength(clip));  // the screen that names it has said so
        logs.clear();
        CHECK(audio.play(clip, 1.f) == 0);
        CHECK(logs.empty());
    }
    VoiceId tone = audio.play("tone.wav", 1.f);  // a clip that can be read still plays
    CHECK(audio.isPlaying(tone));
}
