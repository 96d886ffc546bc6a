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
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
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

int runHeadless(const Options& o, Assets& assets, const ScriptRegistry& registry, Trace& trace,
                std::optional<InputPlayer>& player)
{
    HeadlessPlatform headless(assets, trace, o.size, languageCode(o.locale));
    Platform& p = headless.platform;
    SimulatedClock& clock = headless.clock;
    // Pixels only when a screenshot may be asked for (a script may ask too).
    std::unique_ptr<Renderer> drawn;
    if (!o.screenshot.empty() || player) drawn = makeOffscreenRenderer(o.size, assets);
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
    std::vector<std::string> visited{engine.sceneName()};
    InputState input;
    for (long frame = 0;; ++frame) {
        if (limits.reached(frame, clock.now())) break;
        if (monkey && frame >= *o.monkey) break;
        if (engine.quitting()) {
            if (!monkey) break;
            engine.clearQuit();  // keep exploring after the exit button
            engine.loadScene("main menu");
        }
        std::string shot;
        if (player) {
            if (int status = scriptedInput(o, player, engine, input, shot); status != kGoOn) {
                if (status != 0) return status;
                break;
            }
        } else if (monkey) {
            monkey->next(engine, input);
        } else {
            input = {};
        }
        engine.frame(input);
        if (!shot.empty() && !saveShot(*p.renderer, shot)) return 1;
        if (monkey && engine.sceneName() != visited.back()) visited.push_back(engine.sceneName());
        clock.advance(kFrameTime);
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

SdlOptions windowOptions(const Options& o, bool scripted)
{
    SdlOptions so;
    so.size = o.size;
    so.fullscreen = o.fullscreen;
    so.fixedStep = scripted || !o.screenshot.empty();
    so.prefsFile = o.prefsFile;
    so.localeOverride = o.locale.empty() ? "" : languageCode(o.locale);
    return so;
}

// A run in the window, one frame at a time: the desktop loops over it, the browser calls it at
// each animation frame.
class WindowRun {
public:
    WindowRun(const Options& o, Assets& assets, const ScriptRegistry& registry, Trace& trace,
              std::optional<InputPlayer>& player)
        : o_(o), player_(player), backend_(windowOptions(o, player.has_value()), assets, trace),
          p_(backend_.platform()), engine_(p_, registry), limits_(o)
    {
    }

    // 0 when the first screen is shown, else the run's exit status.
    int start()
    {
        if (!backend_.ok()) {
            std::fprintf(stderr, "qalamora: %s\n", backend_.error().c_str());
            return 1;
        }
        engine_.seed(o_.seed.value_or(std::random_device{}()));
        return engine_.boot(o_.scene) ? 0 : 1;
    }

    // kGoOn while the run goes on, else the run's exit status.
    int frame()
    {
        if (limits_.reached(frames_++, p_.clock->now()) || engine_.quitting() || !backend_.poll(input_)) return finish(0);
        std::string shot;
        if (player_) {
            if (int status = scriptedInput(o_, player_, engine_, input_, shot); status != kGoOn) return finish(status);
        }
        engine_.frame(input_);
        if (!shot.empty() && !saveShot(*p_.renderer, shot)) return 1;
        backend_.advanceFixedStep();
        return kGoOn;
    }

    Engine& engine() { return engine_; }

private:
    int finish(int status)
    {
        if (status == 0 && !o_.screenshot.empty() && !saveShot(*p_.renderer, o_.screenshot)) return 1;
        return status;
    }

    const Options& o_;
    std::optional<InputPlayer>& player_;
    SdlBackend backend_;
    Platform p_;
    Engine engine_;
    Limits limits_;
    InputState input_;
    long frames_ = 0;
};

#if defined(__EMSCRIPTEN__)
WindowRun* browserRun = nullptr;  // lives as long as the page

// The browser's run outlives main(): the page goes on calling its frames, so everything it uses
// is kept on the heap.
int runInBrowser(Options o, FileAssets assets, std::optional<InputPlayer> player, bool trace)
{
    struct Kept {
        Options o;
        FileAssets assets;
        ScriptRegistry registry;
        Trace trace;
        std::optional<InputPlayer> player;
    };
    auto* kept = new Kept{std::move(o), std::move(assets), {}, {}, std::move(player)};
    registerScripts(kept->registry);
    kept->trace.keepEntries(false);
    if (trace) kept->trace.printTo(stdout);
    browserRun = new WindowRun(kept->o, kept->assets, kept->registry, kept->trace, kept->player);
    if (int status = browserRun->start(); status != 0) return status;
    emscripten_set_main_loop(
        [] {
            if (browserRun->frame() != kGoOn) emscripten_cancel_main_loop();
        },
        0, false);
    return 0;
}
#else
int runWindow(const Options& o, Assets& assets, const ScriptRegistry& registry, Trace& trace,
              std::optional<InputPlayer>& player)
{
    WindowRun run(o, assets, registry, trace, player);
    if (int status = run.start(); status != 0) return status;
    int status;
    while ((status = run.frame()) == kGoOn) {}
    return status;
}
#endif

}  // namespace

#if defined(__EMSCRIPTEN__)
// The page's checks ask where a shown object is, in canvas pixels, to tap it as a child would:
// "x y", or "" when no such object is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qalamora_locate(const char* name)
{
    static std::string answer;
    answer.clear();
    Object* o = browserRun ? browserRun->engine().find(name) : nullptr;
    if (!o) return answer.c_str();
    Vec3 w = o->worldPosition();
    if (o->collider) {
        Vec3 s = o->worldScale();
        w.x += o->collider->offset.x * s.x;
        w.y += o->collider->offset.y * s.y;
    }
    Vec2 at = browserRun->engine().camera().worldToScreen(w);
    answer = std::to_string(at.x) + " " + std::to_string(at.y);
    return answer.c_str();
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
#if defined(__EMSCRIPTEN__)
    if (!o.headless) return runInBrowser(o, std::move(assets), std::move(player), o.trace);
    return runHeadless(o, assets, registry, trace, player);
#else
    return o.headless ? runHeadless(o, assets, registry, trace, player) : runWindow(o, assets, registry, trace, player);
#endif
}
