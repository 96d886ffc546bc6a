#include "platform/sdl/SdlBackend.h"

#include "platform/FilePreferences.h"
#include "platform/RecordingAds.h"
#include "platform/MemoryPreferences.h"
#include "platform/RecordFiles.h"
#include "platform/UserFolders.h"
#include "platform/sdl/DesktopRules.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMicrophone.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SessionBus.h"
#include "platform/sdl/WindowLoss.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#if defined(__EMSCRIPTEN__)
#include "platform/web/Page.h"

#include <emscripten.h>
#endif

namespace qa {

namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the preference folder is in memory, mirrored in the browser's storage (the page
// loads the mirror before the first frame). Each write is completed there first, temporary file
// and rename included, then the mirror is brought up to date.
class BrowserStoredPreferences : public Preferences {
public:
    explicit BrowserStoredPreferences(std::unique_ptr<Preferences> file) : file_(std::move(file)) {}
    std::optional<std::string> get(const std::string& key) override { return file_->get(key); }
    void set(const std::string& key, const std::string& value) override
    {
        file_->set(key, value);
        EM_ASM(FS.syncfs(false, function(err) { if (err) console.warn('preferences not stored: ' + err); }););
    }

private:
    std::unique_ptr<Preferences> file_;
};

// The child's record beside the preferences, mirrored to the browser's storage the same way.
class BrowserStoredRecord : public FileRecord {
public:
    using FileRecord::FileRecord;
    Saved save(const Merge& merge) override
    {
        Saved saved = FileRecord::save(merge);
        EM_ASM(FS.syncfs(false, function(err) { if (err) console.warn('record not stored: ' + err); }););
        // It is saved when notes were made (or after a clearing, which follows notes): it
        // holds something the child would miss if the browser cleared the site's storage.
        if (saved.ok) page::recordKept();
        return saved;
    }
};
using StoredRecord = BrowserStoredRecord;
#else
using StoredRecord = FileRecord;
#endif

class SdlClock : public Clock {
public:
    SdlClock(bool fixedStep, Clock* wall, std::string today)
        : fixed_(fixedStep), wall_(wall), start_(SDL_GetPerformanceCounter()), today_(std::move(today)) {}
    double now() override
    {
        if (fixed_) return double(frames_) / 60.0;
        if (wall_) return wall_->now();
        return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
    }
    std::string today() override { return today_.empty() ? Clock::today() : today_; }
    void step() { if (fixed_) ++frames_; }

private:
    bool fixed_;
    Clock* wall_;
    std::uint64_t start_;
    std::string today_;
    long frames_ = 0;
};

// Why the app is in the background; it is while any holds.
struct Away {
    bool hidden = false, minimized = false, sent = false;
    bool any() const { return hidden || minimized || sent; }
};

// The id of the app's desktop entry (packaging/app.qalamora.Qalamora.desktop) and its icon.
[[maybe_unused]] constexpr const char* kDesktopId = "app.qalamora.Qalamora";
constexpr const char* kNoDisplay = "no display to open a window on; use --headless for a run without one";

bool asked(const char* variable)
{
    const char* v = std::getenv(variable);
    return v && *v;
}

// Before SDL's video starts. Without a display SDL would settle for a window nobody sees; the
// window's class is the desktop id, so docks match it to its entry; and a session bus that
// does not answer must not hold the start. The error, or "".
std::string prepareVideo(Trace& trace)
{
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (!asked("SDL_VIDEODRIVER") && !asked("DISPLAY") && !asked("WAYLAND_DISPLAY")) return kNoDisplay;
    setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
    if (std::string bus = sdl::avoidSilentSessionBus(); !bus.empty()) trace.add("log", bus);
#else
    (void)trace;
#endif
    return "";
}

#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
// The focus key an SDL key stands for (held down, an arrow or Tab goes on moving).
FocusKey focusKeyOf(SDL_Keycode key, Uint16 mod)
{
    switch (key) {
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? FocusKey::Previous : FocusKey::Next;
    case SDLK_LEFT: return FocusKey::Left;
    case SDLK_RIGHT: return FocusKey::Right;
    case SDLK_UP: return FocusKey::Up;
    case SDLK_DOWN: return FocusKey::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return FocusKey::Press;
    default: return FocusKey::None;
    }
}
#endif

// SDL's video driver that shows nothing, taken when no display could be opened.
bool unseen(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The cores this process may run on (fewer than the machine's when it is pinned to some).
[[maybe_unused]] unsigned usableCores()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

struct SdlBackend::Impl {
    Impl(const SdlOptions& o, Assets& a, Trace& t) : options(o), assets(a), trace(t), clock(o.fixedStep, o.wallClock, o.today), locale(o.localeOverride), links(t), ads(t, clock) {}
    ~Impl();
    void open();
    void setIcon();
    void toggleFullscreen();  // the window to full screen and back (F11)
    Size windowed;            // its size before it went to full screen
    WindowPixels pixels() const;

    SdlOptions options;
    Assets& assets;
    Trace& trace;
    SdlClock clock;
    sdl::SdlLocale locale;
    sdl::SdlLinks links;
    RecordingAds ads;  // the desktop shows no ads: requests are only recorded
    bool libraries = false;
    bool video = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<sdl::SdlAudio> audio;
    std::unique_ptr<sdl::SdlMicrophone> microphone;
    std::filesystem::path recordFile;  // where the child's record is kept ("": in memory)
#if !defined(__EMSCRIPTEN__)
    std::jthread fontLoader;  // loads the font library once the first frame is shown
#endif
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<RecordFile> record;  // beside the preferences file, wherever that is
    std::string error;
    PointerTracker pointer;
    int events = 0;  // taken by the last poll
    Away away;
};

void SdlBackend::Impl::open()
{
    // The first screen's images are listed and decoded on other threads while SDL starts and the
    // window opens; the assets are the lister's alone until it is done (below). (A browser page
    // has no threads; there they are decoded when first drawn.)
    auto prefetch = std::make_unique<ImagePrefetch>();
    Size size{options.size.w > 0 ? options.size.w : 1280, options.size.h > 0 ? options.size.h : 800};
#if !defined(__EMSCRIPTEN__)
    std::jthread lister;
    if (options.firstImages)
        lister = std::jthread([this, &prefetch, size] {
            std::vector<std::pair<std::string, std::string>> files;
            for (const auto& image : options.firstImages()) {
                // Full screen, the window's size is known once it is open: the pictures themselves.
                std::string file = options.fullscreen ? image : sdl::pictureFileAt(assets, image, size);
                files.emplace_back(file, assets.filePath(file));
            }
            prefetch->start(std::move(files), std::clamp(usableCores(), 1u, 4u));
        });
#endif
    if (!sdl::acquireLibraries()) { error = std::string("SDL could not start: ") + SDL_GetError(); return; }
    libraries = true;
    const char* gpu = std::getenv("QALAMORA_GPU");
    if (!(gpu && std::strcmp(gpu, "1") == 0)) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (error = prepareVideo(trace); !error.empty()) return;
    if (!sdl::initVideoWithoutInputMethod()) { error = std::string("no display: ") + SDL_GetError(); return; }
    video = true;
    if (unseen(SDL_GetCurrentVideoDriver()) && !asked("SDL_VIDEODRIVER")) { error = kNoDisplay; return; }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Qalamora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
    if (!window) { error = std::string("cannot open the window: ") + SDL_GetError(); return; }
    sdl::watchWindowLoss(window);
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (options.fixedStep ? 0 : SDL_RENDERER_PRESENTVSYNC);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, rflags);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) { error = std::string("cannot draw in the window: ") + SDL_GetError(); return; }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
#if defined(__EMSCRIPTEN__)
    bool pace = false;  // the browser calls each frame at its own pace
#else
    bool software = info.name && std::strcmp(info.name, "software") == 0;
    // A wall clock of a test's own keeps no pace with the real one.
    bool pace = !options.fixedStep && !options.wallClock && (software || !(info.flags & SDL_RENDERER_PRESENTVSYNC));
    if (lister.joinable()) lister.join();
#endif
    renderer = std::make_unique<sdl::SdlRenderer>(r, nullptr, assets, pace);
    renderer->adoptPrefetch(std::move(prefetch));

    // Neither sound nor text is needed for the first picture: the sound device opens once it is
    // shown, and the font library is loaded then on a thread of its own. A text off the screen
    // waits for the second frame, rather than have the fonts loaded to find out whether it
    // reaches onto the screen; the second frame draws it where it does.
    audio = std::make_unique<sdl::SdlAudio>(assets, clock, options.audio);
    microphone = std::make_unique<sdl::SdlMicrophone>(trace);
    if (options.endsWithProcess) audio->leaveToProcessEnd();
    if (!options.fixedStep) renderer->holdOffScreenTexts();
    // The window's icon too: the first picture does not wait for it to be decoded.
    renderer->afterFirstPresent([this] {
        setIcon();
        audio->open();
#if !defined(__EMSCRIPTEN__)
        fontLoader = std::jthread([] { sdl::loadFontLibrary(); });
#endif
    });

    // The preferences are the user's configuration; on the desktop the child's record is data and
    // is kept in the app's data folder (else beside the preferences), and only there: a record that
    // cannot be stored there stays in memory for the run.
    std::filesystem::path recordFile;
    // A choice is written off the main thread; a scripted run waits for each write, as its saves.
    const auto writes = options.fixedStep ? FilePreferences::Writes::waited : FilePreferences::Writes::inBackground;
    if (!options.prefsFile.empty()) {
        prefs = std::make_unique<FilePreferences>(options.prefsFile, trace, FilePreferences::kLockWait, writes);
        recordFile = FileRecord::besidePreferences(options.prefsFile);
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    } else {
        auto config = configFolder();
        auto data = dataFolder();
        if (config && data) moveOldPreferences(*config / "prefs.json", *data / "prefs.json", trace);
        if (config) {
            prefs = std::make_unique<FilePreferences>(*config / "prefs.json", trace, FilePreferences::kLockWait, writes);
        } else {
            prefs = std::make_unique<MemoryPreferences>(trace);
            trace.add("log", "preferences are kept in memory only: neither XDG_CONFIG_HOME nor HOME is an absolute folder");
        }
        if (data) recordFile = *data / "record.json";
        else trace.add("log", "the child's record is kept in memory only: neither XDG_DATA_HOME nor HOME is an absolute folder");
#else
    } else if (char* dir = SDL_GetPrefPath("Qalamora", "qalamora")) {
        std::filesystem::path prefsFile = std::string(dir) + "prefs.json";
        SDL_free(dir);
        prefs = std::make_unique<FilePreferences>(prefsFile, trace, FilePreferences::kLockWait, writes);
        recordFile = FileRecord::besidePreferences(prefsFile);
#if defined(__EMSCRIPTEN__)
        prefs = std::make_unique<BrowserStoredPreferences>(std::move(prefs));
#endif
    } else {
        prefs = std::make_unique<MemoryPreferences>(trace);
        trace.add("log", "preferences are kept in memory only");
#endif
    }
    if (!recordFile.empty()) record = std::make_unique<StoredRecord>(recordFile);
    else record = std::make_unique<MemoryRecord>();
    this->recordFile = recordFile;
}

void SdlBackend::Impl::toggleFullscreen()
{
    if (!window) return;
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) {
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    // Back at its size (without a window manager, X leaves it as large as the screen).
    if (windowed.w > 0 && windowed.h > 0) SDL_SetWindowSize(window, windowed.w, windowed.h);
}

void SdlBackend::Impl::setIcon()
{
    const std::string icon = "sprites/ui/icon.png";
    auto image = assets.exists(icon) ? decodeImage(assets.filePath(icon)) : std::nullopt;
    if (!image) return;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.get(), image->w, image->h, 32, image->w * 4,
                                                            SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
}

SdlBackend::Impl::~Impl()
{
#if !defined(__EMSCRIPTEN__)
    if (fontLoader.joinable()) fontLoader.join();
#endif
    renderer.reset();  // destroys the SDL renderer with its textures and fonts
    if (window) SDL_DestroyWindow(window);
    sdl::settleWindowLoss();
    audio.reset();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (libraries) sdl::releaseLibraries();
}

WindowPixels SdlBackend::Impl::pixels() const
{
    WindowPixels p;
    if (window) SDL_GetWindowSize(window, &p.window.w, &p.window.h);
    if (renderer) p.output = renderer->screenSize();
    return p;
}

SdlBackend::SdlBackend(const SdlOptions& options, Assets& assets, Trace& trace)
    : impl_(std::make_unique<Impl>(options, assets, trace))
{
    impl_->open();
}

SdlBackend::~SdlBackend() = default;

std::filesystem::path SdlBackend::recordFile() const { return impl_->recordFile; }

bool SdlBackend::ok() const { return impl_->error.empty() && impl_->renderer; }
const std::string& SdlBackend::error() const { return impl_->error; }
std::uint32_t SdlBackend::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

std::optional<Rect> SdlBackend::drawnArea() const
{
    if (!impl_->renderer || !impl_->renderer->drewLastFrame()) return std::nullopt;
    return impl_->renderer->drawnArea();
}

bool SdlBackend::drawsDoubleSize() const { return impl_->renderer && sdl::drawsDoubleSize(impl_->renderer->screenSize()); }

void SdlBackend::picturesArrived()
{
    if (impl_->renderer) impl_->renderer->picturesArrived();
}

Platform SdlBackend::platform()
{
    Platform p;
    p.clock = &impl_->clock;
    p.audio = impl_->audio.get();
    p.renderer = impl_->renderer.get();
    p.assets = &impl_->assets;
    p.prefs = impl_->prefs.get();
    p.record = impl_->record.get();
    p.locale = &impl_->locale;
    p.links = &impl_->links;
    p.ads = &impl_->ads;
    p.trace = &impl_->trace;
    p.microphone = impl_->microphone.get();
    p.running = RunningPlatform::Desktop;
    p.waitForWork = impl_->options.fixedStep;  // a scripted run repeats as headless runs do
#if defined(__EMSCRIPTEN__)
    p.canQuit = false;
#endif
    return p;
}

void SdlBackend::advanceFixedStep() { impl_->clock.step(); }

bool SdlBackend::inBackground() const { return impl_->away.any(); }

bool SdlBackend::waitWhileStill(double quietSeconds)
{
#if defined(__EMSCRIPTEN__)
    (void)quietSeconds;
    return false;  // the page calls each frame; there is nothing to wait in
#else
    Impl& m = *impl_;
    // Still: the last frame changed no pixel and nothing came in. A frame still runs at least
    // every kStillCheck seconds for whatever a screen watches without a timed wait.
    constexpr double kStillCheck = 0.25;
    if (m.options.fixedStep || !m.renderer || m.renderer->drewLastFrame() || m.events > 0) return false;
    double wait = std::min(quietSeconds, kStillCheck);
    if (wait < 0.002) return false;
    if (m.options.wallClock) m.options.wallClock->sleep(wait);
    else sdl::waitForInput(m.window, int(wait * 1000));  // what comes stays queued for poll()
    return true;
#endif
}

bool SdlBackend::poll(InputState& input)
{
    Impl& m = *impl_;
    m.pointer.beginFrame();
    bool open = true;
    SDL_Event e;
    m.events = 0;
    WindowPixels pixels = m.pixels();
    while (SDL_PollEvent(&e)) {
        ++m.events;
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) m.pointer.mouseMove(pixels.mouse(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                m.pointer.mouseButton(pixels.mouse(float(e.button.x), float(e.button.y)), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = pixels.finger(e.tfinger.x, e.tfinger.y);
            std::int64_t id = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) m.pointer.fingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) m.pointer.fingerMove(id, p);
            else m.pointer.fingerUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                                  e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                m.pointer.backKey();
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
            // The desktop's keyboard: F11 for full screen, the focus keys for the buttons.
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) m.toggleFullscreen();
            if (FocusKey key = focusKeyOf(e.key.keysym.sym, e.key.keysym.mod); key != FocusKey::None) m.pointer.focusKey(key);
#endif
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m.renderer) {
                m.renderer->outputResized();
                pixels = m.pixels();  // the events after it are in the new size
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && m.renderer) m.renderer->invalidate();
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) m.away.hidden = true;
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) m.away.hidden = false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) m.away.minimized = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                m.away.minimized = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: m.away.sent = true; break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: m.away.sent = false; break;
        case SDL_LOCALECHANGED: m.locale.refresh(); break;
        default: break;
        }
    }
    input = m.pointer.state();
    return open && !sdl::windowLost();  // a window destroyed from outside is a normal quit
}

std::filesystem::path desktopPreferencesFile()
{
    auto folder = configFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    return folder ? *folder / "prefs.json" : std::filesystem::path();
}

std::filesystem::path desktopRecordFile()
{
    char* dir = SDL_GetPrefPath("Qalamora", "qalamora");
    if (!dir) return {};
    std::filesystem::path file = std::string(dir) + "record.json";
    SDL_free(dir);
    return file;
}

std::unique_ptr<Renderer> makeOffscreenRenderer(Size size, Assets& assets, bool onlyForScreenshots)
{
    if (size.w <= 0 || size.h <= 0) return nullptr;
    if (!sdl::acquireLibraries()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        if (surface) SDL_FreeSurface(surface);
        sdl::releaseLibraries();
        return nullptr;
    }
    // The renderer owns the surface; the libraries stay up for as long as it lives.
    class Holder : public Renderer {
    public:
        Holder(SDL_Renderer* r, SDL_Surface* s, Assets& a, bool onDemand) : inner_(std::make_unique<sdl::SdlRenderer>(r, s, a, false))
        {
            inner_->drawOnDemand(onDemand);
        }
        ~Holder() override { inner_.reset(); sdl::releaseLibraries(); }
        Size screenSize() override { return inner_->screenSize(); }
        void begin(Color c) override { inner_->begin(c); }
        void sprite(const SpriteDraw& d) override { inner_->sprite(d); }
        void text(const TextDraw& d) override { inner_->text(d); }
        void line(const LineDraw& d) override { inner_->line(d); }
        void end() override { inner_->end(); }
        bool screenshot(const std::string& path) override { return inner_->screenshot(path); }
        bool capture(Picture& out) override { return inner_->capture(out); }
        void screenChanged(const std::vector<std::string>& images) override { inner_->screenChanged(images); }
        long texturesCreated() const override { return inner_->texturesCreated(); }

    private:
        std::unique_ptr<sdl::SdlRenderer> inner_;
    };
    return std::make_unique<Holder>(r, surface, assets, onlyForScreenshots);
}

}  // namespace qa
