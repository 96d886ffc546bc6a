// The desktop backend: an SDL2 window with sprites decoded by stb, SDL_ttf text (HarfBuzz shaping
// for Arabic), sound mixed on an SDL audio device, a preferences file and the system locale.
#pragma once

#include "platform/Platform.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qa {

// The window's wall clock. A test hands in its own: the window then moves it on by what it would
// sleep instead of sleeping.
class WallClock : public Clock {
public:
    virtual void sleep(double seconds) = 0;
};

struct SdlOptions {
    Size size{1280, 800};
    bool fullscreen = false;
    bool fixedStep = false;      // simulated 1/60 s frames (scripts, screenshots) instead of wall time
    std::string prefsFile;       // empty: "prefs.json" under SDL's per-user preference folder
    std::string localeOverride;  // empty: ask the system
    bool audio = true;
    // The first screen's images, listed and decoded on other threads while the window opens.
    std::function<std::vector<std::string>()> firstImages;
    WallClock* wallClock = nullptr;  // null: the system's
    std::string today;               // "YYYY-MM-DD" instead of the system's date
    // The run ends with the process: what the process's end takes down by itself (the sound
    // device, whose closing waits for its sound to drain) is left to it.
    bool endsWithProcess = false;
};

class SdlBackend {
public:
    SdlBackend(const SdlOptions& options, Assets& assets, Trace& trace);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool ok() const;                 // false (with a message on stderr) when the window could not open
    std::filesystem::path recordFile() const;  // where the child's record is kept; "" when in memory
    const std::string& error() const;
    Platform platform();             // clock, audio, renderer, assets, prefs, locale, links, trace
    // Pumps the system's events into `input` for the next frame; false once the window was closed.
    bool poll(InputState& input);
    void advanceFixedStep();         // with fixedStep: the clock moves one frame
    // After a frame that changed nothing on a screen that stays as it is for `quietSeconds`
    // unless input comes, sleeps until an event or until then; true when it slept. Never with
    // fixedStep.
    bool waitWhileStill(double quietSeconds);
    // The window is hidden or minimized, or the system sent the app to the background.
    bool inBackground() const;
    std::uint32_t windowId() const;
    // The part of the window the last frame drew; none when it changed nothing.
    std::optional<Rect> drawnArea() const;
    // Whether the window is drawn at a scale that takes the pictures' double-size copies.
    bool drawsDoubleSize() const;
    // The asset files gained some since the last frame (a pack came in the page).
    void picturesArrived();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where a window run keeps its files when --prefs names none: the preferences in the user's
// configuration, the child's record in the app's data folder; "" when there is no such place.
std::filesystem::path desktopPreferencesFile();
std::filesystem::path desktopRecordFile();

// A renderer that draws into an off-screen surface with SDL's software renderer; it needs no
// display and no video driver. The headless run uses it when it is asked for screenshots.
// `onlyForScreenshots`: frames are recorded, and only the last one is drawn when a screenshot
// is taken; the picture is the same, at a fraction of the cost.
std::unique_ptr<Renderer> makeOffscreenRenderer(Size size, Assets& assets, bool onlyForScreenshots = false);

}  // namespace qa
