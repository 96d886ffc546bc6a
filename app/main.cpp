// Qalamora: picks the backend from the command line and runs the first screen.
#include "app/lib/App.h"
#include "app/lib/FrameLoop.h"
#include "app/lib/WindowHost.h"
#include "base/DeveloperLog.h"
#include "platform/FileAssets.h"
#include "platform/FilePreferences.h"
#include "platform/RecordFiles.h"
#include "platform/SystemLocale.h"
#include "platform/VoiceClips.h"
#include "platform/VoicePack.h"
#include "platform/WavMicrophone.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include "frame/LanguageSetting.h"
#include "platform/web/Page.h"
#include "platform/web/PageAssets.h"
#include "platform/web/PageMicrophone.h"

#include <emscripten.h>
#endif
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace qa;

namespace {

// What the app says of a file it could not load (a picture, a clip, a font) goes to standard
// error and to the trace, as the screens' own log lines do.
std::function<void(std::string_view)> intoTrace(Trace& trace)
{
    return [&trace](std::string_view line) {
        std::fprintf(stderr, "qalamora: %.*s\n", int(line.size()), line.data());
        trace.add("log", std::string(line));
    };
}

// The microphone a run hears: the WAV file --microphone names, else the machine's own.
std::unique_ptr<Microphone> fileMicrophone(const Options& o, Clock& clock, Trace& trace)
{
    if (o.microphone.empty()) return nullptr;
    return std::make_unique<WavMicrophone>(o.microphone, clock, trace);
}

int runHeadless(const Options& o, Assets& files, const ScriptRegistry& registry, Trace& trace,
                std::optional<InputPlayer>& player)
{
    VoiceAssets assets(files);
    HeadlessPlatform headless(assets, trace, o.size, languageCode(o.locale));
    Platform& p = headless.platform;
    p.voices = &assets;
    auto microphone = fileMicrophone(o, headless.clock, trace);
    p.microphone = microphone.get();
    headless.clock.date = o.today;
    // Pixels only when a screenshot may be asked for (a script may ask too).
    std::unique_ptr<Renderer> drawn;
    if (!o.screenshot.empty() || player) drawn = makeOffscreenRenderer(o.size, assets, true);
    if (drawn) p.renderer = drawn.get();
    std::unique_ptr<FilePreferences> filePrefs;
    std::unique_ptr<FileRecord> fileRecord;
    if (!o.prefsFile.empty()) {
        p.prefs = (filePrefs = std::make_unique<FilePreferences>(o.prefsFile, trace)).get();
        p.record = (fileRecord = std::make_unique<FileRecord>(FileRecord::besidePreferences(o.prefsFile))).get();
        assets.setFolder(VoiceAssets::besideRecord(FileRecord::besidePreferences(o.prefsFile)));
    }
    EnvironmentLocale systemLocale;
    if (o.locale.empty()) p.locale = &systemLocale;
    Engine engine(p, registry);
    engine.seed(o.seed.value_or(std::random_device{}()));
    if (!bootAsReached(engine, o.scene)) return 1;

    Limits limits(o);
    if (!o.frames && !o.seconds && !player && !o.monkey) limits.seconds = 10;
    std::optional<Monkey> monkey;
    if (o.monkey) monkey.emplace(o.seed.value_or(1));
    HeadlessHost host(headless.clock);
    return runFrames(o, engine, host, limits, player, monkey);
}

SdlOptions windowOptions(const Options& o, Assets& assets, bool scripted)
{
    SdlOptions so;
    so.size = o.size;
    so.fullscreen = o.fullscreen;
    so.fixedStep = scripted;  // a screenshot at the end of a run in real time is taken in real time too
    so.prefsFile = o.prefsFile;
    so.today = o.today;
    so.firstImages = [&assets, scene = o.scene] { return sceneImages(assets, scene); };
    so.localeOverride = o.locale.empty() ? "" : languageCode(o.locale);
    so.endsWithProcess = true;
    return so;
}

// The backend's platform with the kept recordings over its assets and the microphone it hears
// (in a page: the page's, and its files for voice packs).
Platform withVoices(SdlBackend& backend, VoiceAssets& voices, std::unique_ptr<Microphone>& microphone,
                    std::unique_ptr<PackFiles>& packFiles, const Options& o, Trace& trace)
{
    Platform p = backend.platform();
    if (!backend.recordFile().empty()) voices.setFolder(VoiceAssets::besideRecord(backend.recordFile()));
    p.voices = &voices;
    Audio* audio = p.audio;
    voices.changed = [audio](const std::string& clip) { if (audio) audio->forget(clip); };
#if defined(__EMSCRIPTEN__)
    voices.stored = [] { EM_ASM(FS.syncfs(false, function(err) { if (err) console.warn('recordings not stored: ' + err); });); };
#endif
    microphone = fileMicrophone(o, *p.clock, trace);
#if defined(__EMSCRIPTEN__)
    if (!microphone) microphone = std::make_unique<page::PageMicrophone>();
    p.packFiles = (packFiles = std::make_unique<page::PagePackFiles>()).get();
#else
    (void)packFiles;
#endif
    if (microphone) p.microphone = microphone.get();
    return p;
}

// A run in the window: the backend, the engine on it and what drives its frames. The desktop
// keeps it on the stack; the browser page keeps it on the heap (below).
struct WindowRun {
    WindowRun(const Options& options, Assets& files, const ScriptRegistry& registry, Trace& trace,
              bool scripted)
        : o(options), voices(files), backend(windowOptions(o, voices, scripted), voices, trace),
          p(withVoices(backend, voices, microphone, packFiles, o, trace)), engine(p, registry), host(backend, engine)
    {
    }
    // 0 once the first screen is up, else the run's exit status.
    int start()
    {
        if (!backend.ok()) {
            std::fprintf(stderr, "qalamora: %s\n", backend.error().c_str());
            return 1;
        }
        engine.seed(o.seed.value_or(std::random_device{}()));
        if (!bootAsReached(engine, o.scene)) return 1;
        if (o.monkey) monkey.emplace(o.seed.value_or(1));
        return 0;
    }
    const Options& o;
    VoiceAssets voices;
    std::unique_ptr<Microphone> microphone;
    std::unique_ptr<PackFiles> packFiles;
    SdlBackend backend;
    Platform p;
    Engine engine;
    WindowHost host;
    std::optional<Monkey> monkey;
};

#if !defined(__EMSCRIPTEN__)
int runWindow(const Options& o, Assets& assets, const ScriptRegistry& registry, Trace& trace,
              std::optional<InputPlayer>& player)
{
    WindowRun run(o, assets, registry, trace, player.has_value());
    if (int status = run.start(); status != 0) return status;
    return runFrames(o, run.engine, run.host, Limits(o), player, run.monkey);
}
#else
// In the browser the run outlives main(): the page goes on calling its frames, so everything
// the run uses is kept on the heap, for as long as the page is open.
struct BrowserRun {
    BrowserRun(const Options& options, PageAssets files, std::optional<InputPlayer> script)
        : o(options), assets(std::move(files)), player(std::move(script)),
          window(o, assets, registry, trace, player.has_value())
    {
        registerScripts(registry);
        trace.keepEntries(false);
        if (o.trace) trace.printTo(stdout);
    }
    // One frame, between what the page tells the app and what the app tells the page.
    bool step()
    {
        if (assets.refresh()) window.backend.picturesArrived();
        if (loop->step() != kGoOn) return false;
        if (LanguageSetting::language != toldLanguage) page::languageIs(toldLanguage = LanguageSetting::language);
        if (!toldDoubleSize && window.backend.drawsDoubleSize()) {
            toldDoubleSize = true;
            page::wantsDoubleSizePictures();
        }
        return true;
    }
    Options o;
    PageAssets assets;
    ScriptRegistry registry;
    Trace trace;
    DeveloperLogCapture logged{intoTrace(trace)};
    std::optional<InputPlayer> player;
    WindowRun window;
    std::optional<FrameLoop> loop;
    std::string toldLanguage;
    bool toldDoubleSize = false;
};
BrowserRun* browserRun = nullptr;

int runInBrowser(const Options& o, PageAssets assets, std::optional<InputPlayer> player)
{
    browserRun = new BrowserRun(o, std::move(assets), std::move(player));
    BrowserRun& run = *browserRun;
    if (int status = run.window.start(); status != 0) return status;
    run.loop.emplace(run.o, run.window.engine, run.window.host, Limits(run.o), run.player, run.window.monkey);
    emscripten_set_main_loop(
        [] {
            if (!browserRun->step()) emscripten_cancel_main_loop();
        },
        0, false);
    return 0;
}
#endif

// --import-voice and --export-voice: the recordings kept beside the child's record of a window
// run (beside --prefs when given).
int voicePack(const Options& o, Assets& assets)
{
    VoiceAssets voices(assets);
    std::filesystem::path record = o.prefsFile.empty() ? desktopRecordFile() : FileRecord::besidePreferences(o.prefsFile);
    if (record.empty()) {
        std::fprintf(stderr, "qalamora: no data folder to keep recordings in\n");
        return 1;
    }
    voices.setFolder(VoiceAssets::besideRecord(record));
    if (!o.exportVoice.empty()) {
        Trace quiet;
        FilePreferences prefs(o.prefsFile.empty() ? desktopPreferencesFile() : std::filesystem::path(o.prefsFile), quiet);
        VoicePackInfo info{prefs.get("language").value_or("Indonesia") == "English" ? "en" : "id", o.voiceBy, o.voiceLicence};
        std::string why;
        if (!exportVoicePack(voices, o.exportVoice, info, why)) {
            std::fprintf(stderr, "qalamora: cannot export the recordings to %s: %s\n", o.exportVoice.c_str(), why.c_str());
            return 1;
        }
        std::printf("exported %zu recordings to %s\n", voices.keptIds().size(), o.exportVoice.c_str());
        return 0;
    }
    VoicePackReport report = importVoicePack(voices, o.importVoice);
    for (const auto& line : reportLines(report)) std::printf("%s\n", line.c_str());
    return report.error.empty() && report.refused.empty() ? 0 : 1;
}

}  // namespace

#if defined(__EMSCRIPTEN__)
// The page's checks ask where a shown object is, in canvas pixels, to tap it as a child would:
// "x y", or "" when no such object is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qalamora_locate(const char* name)
{
    static std::string answer;
    answer.clear();
    Object* o = browserRun ? browserRun->window.engine.find(name) : nullptr;
    if (!o) return answer.c_str();
    Vec2 at = browserRun->window.engine.tapPoint(*o);
    answer = std::to_string(at.x) + " " + std::to_string(at.y);
    return answer.c_str();
}
#endif

#if defined(__EMSCRIPTEN__)
// The page runs one frame at once when it goes hidden, since the browser calls no more frames
// then: the window's hidden event reaches the app now, not when the page shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void qalamora_frame()
{
    if (browserRun && browserRun->loop && !browserRun->step()) emscripten_cancel_main_loop();
}
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Images are a few megabytes each and come and go with the screens. A fixed threshold keeps
    // them in their own mappings, which go back to the system when freed; glibc's moving
    // threshold would put them on the heap after the first free, and the heap never shrinks.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // A write past the file size limit fails like any other write (and is reported), instead of
    // ending the app.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "qalamora: %s\n", error.c_str());
        return 2;
    }
    const Options& o = *options;
    if (o.help) { std::fputs(usageText(), stdout); return 0; }
    if (o.version) { std::printf("qalamora %s\n", QALAMORA_VERSION); return 0; }

    FileAssets assets(o.assets.empty() ? FileAssets::locate(argv[0]) : std::filesystem::path(o.assets));
    ScriptRegistry registry;
    registerScripts(registry);
    if (o.checkContent) return checkContent(assets, registry, stdout) == 0 ? 0 : 1;
    if (!o.importVoice.empty() || !o.exportVoice.empty()) return voicePack(o, assets);
    if (o.listScreens) return listScreens(assets, registry, stdout) == 0 ? 0 : 1;

    std::optional<InputPlayer> player;
    if (!o.script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(o.script, ec)) {
            std::fprintf(stderr, "qalamora: script %s is a folder, not a file\n", o.script.c_str());
            return 2;
        }
        std::ifstream in(o.script);
        std::stringstream text;
        if (in) text << in.rdbuf();
        if (!in || in.bad()) { std::fprintf(stderr, "qalamora: cannot read script %s\n", o.script.c_str()); return 2; }
        auto commands = parseInputScript(text.str(), error);
        if (!commands) { std::fprintf(stderr, "qalamora: %s\n", error.c_str()); return 3; }
        player.emplace(std::move(*commands));
    }

    Trace trace;
    trace.keepEntries(false);
    if (o.trace) trace.printTo(stdout);
    DeveloperLogCapture logged(intoTrace(trace));
#if defined(__EMSCRIPTEN__)
    if (!o.headless) return runInBrowser(o, PageAssets(assets.root()), std::move(player));
    return runHeadless(o, assets, registry, trace, player);
#else
    return o.headless ? runHeadless(o, assets, registry, trace, player) : runWindow(o, assets, registry, trace, player);
#endif
}
