// The headless twin of the desktop backend: simulated time, silent voices that last as long
// as their clips, no pixels, in-memory preferences and a locale given on the command line.
#pragma once

#include "platform/Platform.h"
#include "platform/RecordingAds.h"

#include <map>

namespace qa {

class SimulatedClock : public Clock {
public:
    double now() override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class SilentAudio : public Audio {
public:
    SilentAudio(Assets& assets, Clock& clock) : assets_(assets), clock_(clock) {}
    VoiceId play(const std::string& clip, float volume) override;
    VoiceId stream(const std::string& clip, float volume) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    bool isPlaying(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const;
    double untilVoiceEnds() override;

private:
    struct Voice { double ends; float volume; };
    Assets& assets_;
    Clock& clock_;
    VoiceId next_ = 1;
    std::map<VoiceId, Voice> voices_;
};

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size size) : size_(size) {}
    Size screenSize() override { return size_; }
    void setScreenSize(Size s) { size_ = s; }
    void begin(Color) override {}
    void sprite(const SpriteDraw&) override {}
    void text(const TextDraw& d) override { lastTexts.push_back(d); }
    void line(const LineDraw&) override {}
    void end() override { frameTexts.swap(lastTexts); lastTexts.clear(); }
    bool screenshot(const std::string&) override { return false; }

    std::vector<TextDraw> frameTexts;  // every text drawn in the last finished frame

private:
    Size size_;
    std::vector<TextDraw> lastTexts;
};

class MemoryPreferences : public Preferences {
public:
    explicit MemoryPreferences(Trace& trace) : trace_(trace) {}
    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& value) override;

private:
    Trace& trace_;
    std::map<std::string, std::string> values_;
};

class FixedLocale : public Locale {
public:
    explicit FixedLocale(std::string code) : code_(std::move(code)) {}
    std::string language() override { ++queries; return code_; }
    void set(std::string code) { code_ = std::move(code); }
    int queries = 0;

private:
    std::string code_;
};

class RecordingLinks : public Links {
public:
    explicit RecordingLinks(Trace& trace) : trace_(trace) {}
    std::string persistentDataPath() override { return dataFolder; }
    std::string dataFolder;  // empty unless a test gives one
    void openUrl(const std::string& url) override;
    void share(const std::string& subject, const std::string& title, const std::string& text,
               const std::string& imagePath) override;

private:
    Trace& trace_;
};

// Everything a headless run needs, wired into one Platform. Callers may point `platform` at a
// renderer, preferences or locale of their own.
struct HeadlessPlatform {
    HeadlessPlatform(Assets& assets, Trace& trace, Size screen = {1280, 800}, std::string localeCode = "in")
        : audio(assets, clock), renderer(screen), prefs(trace), locale(std::move(localeCode)), links(trace), ads(trace, clock)
    {
        platform.clock = &clock;
        platform.audio = &audio;
        platform.renderer = &renderer;
        platform.assets = &assets;
        platform.prefs = &prefs;
        platform.locale = &locale;
        platform.links = &links;
        platform.ads = &ads;
        platform.trace = &trace;
    }
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    SimulatedClock clock;
    SilentAudio audio;
    NullRenderer renderer;
    MemoryPreferences prefs;
    FixedLocale locale;
    RecordingLinks links;
    RecordingAds ads;
    Platform platform;
};

}  // namespace qa
