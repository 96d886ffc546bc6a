// The interfaces through which the engine and the screen scripts reach the machine.
// Each backend (desktop, headless, Android) fills a Platform with its own implementations.
#pragma once

#include "base/Math.h"
#include "platform/Trace.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qa {

// Codes of the running system, as the drawing pad and the back key ask for them.
enum class RunningPlatform { Desktop = 0, Android = 11, IPhone = 8 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    Vec2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

// The keys that move the keyboard's focus between the buttons of a screen, and press the one
// it is on (Tab and Shift+Tab, the arrows, Enter or the space bar on the desktop).
enum class FocusKey { None, Next, Previous, Left, Right, Up, Down, Press };

// Input as seen during one frame. Positions are screen pixels with the origin at the top-left.
struct InputState {
    Vec2 pointer;
    bool mouseDown = false;  // primary button went down this frame
    bool mouseHeld = false;
    bool mouseUp = false;  // primary button was released this frame
    std::vector<Touch> touches;
    bool backKey = false;  // Escape on the desktop, the back key on Android
    FocusKey focusKey = FocusKey::None;  // the last focus key of this frame
};

// Wall or simulated time; the engine asks once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() = 0;  // seconds since the app started
    // The local calendar date, "YYYY-MM-DD".
    virtual std::string today();
};

using VoiceId = std::uint32_t;

class Audio {
public:
    virtual ~Audio() = default;
    // Starts `clip` (an asset path) and returns a handle; 0 when the clip could not be played.
    virtual VoiceId play(const std::string& clip, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Music: streamed from its file as it plays rather than held decoded, and looped until it is
    // stopped. One piece at a time; starting another replaces it.
    virtual VoiceId stream(const std::string& clip, float volume) { return play(clip, volume); }
    // Called once per frame with the engine's time, so simulated voices can end.
    virtual void tick(double /*now*/) {}
    // Seconds until the first playing clip ends; infinity when none plays (music loops on).
    virtual double untilVoiceEnds() { return std::numeric_limits<double>::infinity(); }
    // Holds every voice where it is (true) and lets them all go on (false): the app in the background.
    virtual void pause(bool /*paused*/) {}
    // The file behind `clip` has changed (a recording kept in its place): what was decoded of
    // it is let go, so its next play reads it again.
    virtual void forget(const std::string& /*clip*/) {}
};

// A capture device: what the microphone hears, in one channel, as it comes. In a page the
// browser asks the user first; on a machine without one, or when the user says no, it never
// comes on.
class Microphone {
public:
    enum class State { off, asking, on, none, refused };
    virtual ~Microphone() = default;
    virtual void start() = 0;  // opens the device and starts hearing
    virtual void stop() = 0;   // stops hearing and lets go of the device; what it heard can still be taken
    virtual State state() = 0;
    virtual int rate() const = 0;  // frames a second of what take() gives
    // What was heard since the last call, samples from -1 to 1.
    virtual std::vector<float> take() = 0;
};

enum class TextAlign { UpperLeft, MiddleCenter, UpperCenter, MiddleLeft };

enum class FontFace { Ui, UiBold, Arabic };

struct TextDraw {
    std::string text;
    Rect box;                 // screen pixels, origin top-left
    float fontPixels = 20;    // glyph height in screen pixels
    float stretchX = 1;       // horizontal stretch on top of the font size (overlay scale sx / sy)
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::MiddleCenter;
    FontFace face = FontFace::Ui;
};

struct SpriteDraw {
    std::string image;  // asset path
    Rect box;           // screen pixels, origin top-left
    Color tint{1, 1, 1, 1};
    bool flipX = false;
};

struct LineDraw {
    std::span<const Vec2> points;  // screen pixels
    float widthPixels = 8;
    Color color{0, 0, 0, 1};
    // Names the same growing line from frame to frame (0: unnamed), so a renderer may keep
    // what it drew and add only the new end.
    std::uint64_t id = 0;
};

// A picture of the screen: 24-bit RGB rows from the top.
struct Picture {
    Size size;
    std::vector<std::uint8_t> rgb;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual Size screenSize() = 0;
    virtual void begin(Color clear) = 0;
    virtual void sprite(const SpriteDraw& draw) = 0;
    virtual void text(const TextDraw& draw) = 0;
    virtual void line(const LineDraw& draw) = 0;
    virtual void end() = 0;
    // Writes the last finished frame as PNG; false when this renderer cannot.
    virtual bool screenshot(const std::string& path) = 0;
    // Copies the last finished frame; false when this renderer has no pixels to give.
    virtual bool capture(Picture& /*out*/) { return false; }
    // A new screen is about to be drawn with (mostly) these sprite images: a renderer may let go
    // of the others and start preparing these.
    virtual void screenChanged(const std::vector<std::string>& /*images*/) {}
    // A screen showing these images is about to open (after a button's click): a renderer may
    // start preparing them while the current screen is still drawn.
    virtual void screenComing(const std::vector<std::string>& /*images*/) {}
    // That screen will draw (some of) these texts: a renderer may prepare them meanwhile.
    virtual void textsComing(const std::vector<TextDraw>& /*texts*/) {}
    // Textures made so far (sprites and texts, their scaled copies aside): a steady frame should add none.
    virtual long texturesCreated() const { return 0; }
};

// A picture's double-size copy, for large windows, is NAME@2x.png beside NAME.png.
// The copy's name of a PNG picture; "" for any other file.
inline std::string doubleSizeName(const std::string& picture)
{
    return picture.ends_with(".png") ? picture.substr(0, picture.size() - 4) + "@2x.png" : "";
}
// The picture a double-size copy stands for; "" when `path` names no copy.
inline std::string pictureOfDoubleSize(const std::string& path)
{
    static const std::string kSuffix = "@2x.png";
    return path.size() > kSuffix.size() && path.ends_with(kSuffix) ? path.substr(0, path.size() - kSuffix.size()) + ".png" : "";
}

// Read-only store of the app's assets, addressed by paths relative to the asset root.
class Assets {
public:
    virtual ~Assets() = default;
    virtual bool exists(const std::string& path) = 0;
    virtual std::optional<std::string> readText(const std::string& path) = 0;
    // Every asset directly under `folder` whose extension is one of `extensions`, sorted by name.
    // A picture's double-size copy (NAME@2x.png beside NAME.png, for large windows) is not one of
    // them: it stands for its picture.
    virtual std::vector<std::string> list(const std::string& folder, std::span<const std::string> extensions) = 0;
    // Every picture's double-size copy in the store, in every folder, sorted by name.
    virtual std::vector<std::string> doubleSizeCopies() = 0;
    virtual std::optional<Size> imageSize(const std::string& path) = 0;  // pixels
    // Whether the whole picture decodes (its header alone gives imageSize).
    virtual bool imageDecodes(const std::string& path) { return imageSize(path).has_value(); }
    virtual std::optional<double> clipLength(const std::string& path) = 0;  // seconds
    virtual std::string filePath(const std::string& path) = 0;  // for loaders that want a file name
    // The file the trace names when `clip` plays: itself, or what plays in its place.
    virtual std::string playedAs(const std::string& clip) { return clip; }
    // Whether every file screen `scene` needs is here. A page that downloads the files of its
    // later screens after the first ones says no until they have come; a folder always has them.
    virtual bool screenReady(const std::string& /*scene*/) { return true; }
};

// Persistent key-value texts. Reads are served from memory.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
};

// The one small file the app keeps besides its preferences: the child's record. Written whole
// (a new file renamed over the old one), read whole; nothing in it leaves the device.
class RecordFile {
public:
    // Given what is stored now (nullopt: nothing yet), the text to store in its place; nullopt
    // when what is stored is not a record of this app.
    using Merge = std::function<std::optional<std::string>(const std::optional<std::string>& stored)>;
    struct Saved {
        bool ok = false;                // stored
        std::string why;                // when not: why, for the developer's log
        std::vector<std::string> logs;  // what else happened (a record set aside, leftovers removed)
    };
    virtual ~RecordFile() = default;
    // The stored text, for a look: nullopt when nothing is stored (`why` empty) or what is there
    // cannot be ours (`why` says why: too big, not a regular file, unreadable).
    virtual std::optional<std::string> read(std::string& why) = 0;
    // One save, on any thread: under a lock every copy of the app takes, what is stored is read
    // afresh and replaced whole by what `merge` makes of it. What is there but is no record of
    // this app is first set aside beside it, under a name of its own, and `merge` starts anew.
    virtual Saved save(const Merge& merge) = 0;
    virtual std::string where() const = 0;  // for log lines
};

class Locale {
public:
    virtual ~Locale() = default;
    // The system's two-letter language code ("in" for Indonesian, "en", "ar", ...),
    // or the text of the failure when the system cannot be asked.
    virtual std::string language() = 0;
};

// Links, mail and share intents leave the app through here.
class Links {
public:
    virtual ~Links() = default;
    virtual void openUrl(const std::string& url) = 0;
    // Hands a message to the system's sharing; `imagePath` is empty or a picture file to attach.
    virtual void share(const std::string& subject, const std::string& title, const std::string& text,
                       const std::string& imagePath) = 0;
    // The folder where the app may keep files of its own from run to run.
    virtual std::string persistentDataPath() { return {}; }
    virtual bool fileExists(const std::string& path);
};

// The advertising service. A mobile bridge adapts the real SDK; the backends of this machine
// request nothing over the network and only record what they are asked. Handles are never
// reused; 0 is no ad.
using AdHandle = std::uint32_t;

struct AdRequest {
    bool childDirected = false;  // treat the request as directed at children
};

class Ads {
public:
    virtual ~Ads() = default;
    // A banner of the standard size at the bottom of the screen, for `unitId`.
    virtual AdHandle createBanner(const std::string& unitId) = 0;
    virtual void loadBanner(AdHandle banner, const AdRequest& request) = 0;
    virtual void showBanner(AdHandle banner) = 0;
    virtual void hideBanner(AdHandle banner) = 0;
    virtual void destroyBanner(AdHandle banner) = 0;
    virtual AdHandle createInterstitial(const std::string& unitId) = 0;
    virtual void loadInterstitial(AdHandle interstitial, const AdRequest& request) = 0;
    virtual bool isLoaded(AdHandle interstitial) = 0;
    virtual void showInterstitial(AdHandle interstitial) = 0;
    virtual void destroyInterstitial(AdHandle interstitial) = 0;
    // Screen pixels at the bottom that a banner really covers now; the screen is laid out above.
    virtual int bannerHeight() { return 0; }
};

// Voice packs moved by hand where the app runs in a page: a file the person picks to import,
// and a file handed to them to keep. The desktop moves them with --import-voice and
// --export-voice instead, and has none.
class PackFiles {
public:
    virtual ~PackFiles() = default;
    virtual void pick() = 0;  // asks the person for a pack; it comes later, through picked()
    // The path of the pack picked since the last call, once it is there.
    virtual std::optional<std::string> picked() = 0;
    virtual std::string scratch() = 0;  // where to write a pack that is to be offered
    virtual void offer(const std::string& path, const std::string& name) = 0;  // hands it over as `name`
};

class VoiceAssets;  // platform/VoiceClips.h

struct Platform {
    Clock* clock = nullptr;
    Audio* audio = nullptr;
    Renderer* renderer = nullptr;
    Assets* assets = nullptr;
    Preferences* prefs = nullptr;
    RecordFile* record = nullptr;
    Locale* locale = nullptr;
    Links* links = nullptr;
    Ads* ads = nullptr;
    Trace* trace = nullptr;
    Microphone* microphone = nullptr;  // none: the machine has no microphone
    VoiceAssets* voices = nullptr;     // the recordings kept in place of shipped clips; none: nothing can be kept
    PackFiles* packFiles = nullptr;    // none: packs move by the command line
    RunningPlatform running = RunningPlatform::Desktop;
    // Headless and scripted runs: work taken off the main thread (the record's saves) is waited
    // for where it starts, so a run's trace and files are the same each time.
    bool waitForWork = false;
    bool canQuit = true;  // not in a browser page, where quitting would leave a blank canvas
};

}  // namespace qa
