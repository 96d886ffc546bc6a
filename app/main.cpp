// Qalamora: picks the backend from the command line and runs the first screen.
#include "app/lib/App.h"
#include "platform/FileAssets.h"
#include "platform/FilePreferences.h"
#include "platform/SystemLocale.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

using namespace qa;

namespace {

// Where a run ends: after so many frames or seconds; negative means no limit.
struct Limits {
    long frames = -1;
    double seconds = -1;
    Limits(const Options& o) : frames(o.frames.value_or(-1)), seconds(o.seconds.value_or(-1)) {}
    bool reached(long frame, double time) const
    {
        return (frames >= 0 && frame >= frames) || (seconds >= 0 && time >= seconds - 1e-9);
    }
};

bool saveShot(Renderer& renderer, const std::string& path)
{
    if (renderer.screenshot(path)) return true;
    std::fprintf(stderr, "qalamora: could not write screenshot %s\n", path.c_str());
    return false;
}

constexpr int kGoOn = -1;

// The next frame's input from the script. kGoOn to go on; otherwise the run ends with that
// exit status (3 for a script error, 0 when the script is over and no time limit was given).
int scriptedInput(const Options& o, std::optional<InputPlayer>& player, Engine& engine, InputState& input,
                  std::string& shot)
{
    std::string error;
    if (player->next(engine, input, error, shot)) return kGoOn;
    if (!error.empty()) {
        std::fprintf(stderr, "qalamora: %s\n", error.c_str());
        return 3;
    }
    player.reset();
    input = {};
    return o.frames || o.seconds ? kGoOn : 0;
}

// What a backend does around the shared frame loop.
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // The system's input for the next frame; false once the app should end (the window closed).
    virtual bool poll(InputState& input) = 0;
    // After each frame the backend moves its clock on. This is where a window backend decides
    // whether the next frame needs drawing and how long it may wait for an event before it.
    virtual void endFrame() = 0;
};

// The frame loop of every backend: input from the system, the script or the monkey, one engine
// frame, the screenshots asked for. Returns the exit status.
int runFrames(const Options& o, Engine& engine, FrameHost& host, Limits limits, std::optional<InputPlayer>& player,
              std::optional<Monkey>& monkey)
{
    Platform& p = engine.platform();
    std::vector<std::string> visited{engine.sceneName()};
    InputState input;
    for (long frame = 0;; ++frame) {
        if (limits.reached(frame, p.clock->now())) break;
        if (monkey && frame >= *o.monkey) break;
        if (engine.quitting()) {
            if (!monkey) break;
            engine.clearQuit();  // keep exploring after the exit button
            engine.loadScene("main menu");
        }
        if (!host.poll(input)) break;
        std::string shot;
        if (player) {
            if (int status = scriptedInput(o, player, engine, input, shot); status != kGoOn) {
                if (status != 0) return status;
                break;
            }
        } else if (monkey) {
            monkey->next(engine, input);
        }
        engine.frame(input);
        if (!shot.empty() && !saveShot(*p.renderer, shot)) return 1;
        if (monkey && engine.sceneName() != visited.back()) visited.push_back(engine.sceneName());
        host.endFrame();
    }
    if (!o.screenshot.empty() && !saveShot(*p.renderer, o.screenshot)) return 1;
    if (monkey) {
        std::set<std::string> unique(visited.begin(), visited.end());
        std::printf("monkey: %d frames, %zu screen changes, %zu screens:", *o.monkey, visited.size() - 1, unique.size());
        for (const auto& s : unique) std::printf(" [%s]", s.c_str());
        std::printf("\n");
    }
    return 0;
}

// Simulated time: every frame is 1/60 s later, whatever it took.
class HeadlessHost : public FrameHost {
public:
    explicit HeadlessHost(SimulatedClock& clock) : clock_(clock) {}
    bool poll(InputState& input) override
    {
        input = {};
        return true;
    }
    void endFrame() override { clock_.advance(kFrameTime); }

private:
    SimulatedClock& clock_;
};

class WindowHost : public FrameHost {
public:
    explicit WindowHost(SdlBackend& backend) : backend_(backend) {}
    bool poll(InputState& input) override { return backend_.poll(input); }
    void endFrame() override { backend_.advanceFixedStep(); }

private:
    SdlBackend& backend_;
};

int runHeadless(const Options& o, Assets& assets, const ScriptRegistry& registry, Trace& trace,
                std::optional<InputPlayer>& player)
{
    HeadlessPlatform headless(assets, trace, o.size, languageCode(o.locale));
    Platform& p = headless.platform;
    // Pixels only when a screenshot may be asked for (a script may ask too).
    std::unique_ptr<Renderer> drawn;
    if (!o.screenshot.empty() || player) drawn = makeOffscreenRenderer(o.size, assets, true);
    if (drawn) p.renderer = drawn.get();
    std::unique_ptr<FilePreferences> filePrefs;
    if (!o.prefsFile.empty()) p.prefs = (filePrefs = std::make_unique<FilePreferences>(o.prefsFile, trace)).get();
    EnvironmentLocale systemLocale;
    if (o.locale.empty()) p.locale = &systemLocale;
    Engine engine(p, registry);
    engine.seed(o.seed.value_or(std::random_device{}()));
    if (!engine.boot(o.scene)) return 1;

    Limits limits(o);
    if (!o.frames && !o.seconds && !player && !o.monkey) limits.seconds = 10;
    std::optional<Monkey> monkey;
    if (o.monkey) monkey.emplace(o.seed.value_or(1));
    HeadlessHost host(headless.clock);
    return runFrames(o, engine, host, limits, player, monkey);
}

int runWindow(const Options& o, Assets& assets, const ScriptRegistry& registry, Trace& trace,
              std::optional<InputPlayer>& player)
{
    SdlOptions so;
    so.size = o.size;
    so.fullscreen = o.fullscreen;
    so.fixedStep = player.has_value() || !o.screenshot.empty();
    so.prefsFile = o.prefsFile;
    so.firstImages = sceneImages(assets, o.scene);
    so.localeOverride = o.locale.empty() ? "" : languageCode(o.locale);
    SdlBackend backend(so, assets, trace);
    if (!backend.ok()) {
        std::fprintf(stderr, "qalamora: %s\n", backend.error().c_str());
        return 1;
    }
    Platform p = backend.platform();
    Engine engine(p, registry);
    engine.seed(o.seed.value_or(std::random_device{}()));
    if (!engine.boot(o.scene)) return 1;
    std::optional<Monkey> monkey;
    if (o.monkey) monkey.emplace(o.seed.value_or(1));
    WindowHost host(backend);
    return runFrames(o, engine, host, Limits(o), player, monkey);
}

}  // namespace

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
    return o.headless ? runHeadless(o, assets, registry, trace, player) : runWindow(o, assets, registry, trace, player);
}
