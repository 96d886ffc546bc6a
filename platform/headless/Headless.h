// The headless twin of the desktop backend: simulated time, silent voices that last as long
// as their clips, no pixels, in-memory preferences and a locale given on the command line.
#pragma once

#include "platform/MemoryPreferences.h"
#include "platform/RecordFiles.h"
#include "platform/Platform.h"
#include "platform/RecordingAds.h"
#include "platform/SilentAudio.h"

#include <map>

namespace qa {

class SimulatedClock : public Clock {
public:
    double now() override { return now_; }
    std::string today() override { return date.empty() ? Clock::today() : date; }
    std::string date;  // "YYYY-MM-DD" to use instead of the real date
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size size) : size_(size) {}
    Size screenSize() override { return size_; }
    void setScreenSize(Size s) { size_ = s; }
    void begin(Color) override {}
    void sprite(const SpriteDraw& d) override
    {
        if (recordSprites) lastSprites.push_back(d);
    }
    void text(const TextDraw& d) override { lastTexts.push_back(d); }
    void line(const LineDraw&) override {}
    void end() override
    {
        frameTexts.swap(lastTexts);
        lastTexts.clear();
        frameSprites.swap(lastSprites);
        lastSprites.clear();
    }
    bool screenshot(const std::string&) override { return false; }
    // With `pictures` set, captures give a plain grey picture of the screen's size.
    bool capture(Picture& out) override
    {
        if (!pictures) return false;
        out.size = size_;
        out.rgb.assign(std::size_t(size_.w) * std::size_t(size_.h) * 3, 0x80);
        return true;
    }
    bool pictures = false;

    std::vector<TextDraw> frameTexts;  // every text drawn in the last finished frame
    bool recordSprites = false;            // whether to keep frameSprites
    std::vector<SpriteDraw> frameSprites;  // with recordSprites: every sprite drawn in the last finished frame

private:
    Size size_;
    std::vector<TextDraw> lastTexts;
    std::vector<SpriteDraw> lastSprites;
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
        platform.record = &record;
        platform.locale = &locale;
        platform.links = &links;
        platform.ads = &ads;
        platform.trace = &trace;
        platform.waitForWork = true;
    }
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    SimulatedClock clock;
    SilentAudio audio;
    NullRenderer renderer;
    MemoryPreferences prefs;
    MemoryRecord record;
    FixedLocale locale;
    RecordingLinks links;
    RecordingAds ads;
    Platform platform;
};

}  // namespace qa
