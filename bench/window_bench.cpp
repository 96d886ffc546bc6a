// The desktop window on the software path, as the app draws it: a frame where one thing moves
// (only its part of the window is drawn), the same frame drawn whole, and opening every shipped
// screen cold. The window is SDL's off-screen one unless SDL_VIDEODRIVER says otherwise.
#include "app/lib/App.h"
#include "engine/Engine.h"
#include "frame/Motion.h"
#include "frame/SettingsPanel.h"
#include "platform/FileAssets.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

using namespace qa;

namespace {

// One display connection for the whole run: a private X server (Xvfb) resets itself when its
// last client leaves, and refuses the next window while it does.
void holdDisplay()
{
    static const bool held = [] {
        return sdl::acquireLibraries() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    (void)held;
}

struct Window {
    explicit Window(Size size = {1280, 800})
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        holdDisplay();
        resetAppValues();
        registerScripts(registry);
        SdlOptions o;
        o.fixedStep = true;
        o.audio = false;
        o.localeOverride = "in";
        o.size = size;
        o.prefsFile = (std::filesystem::temp_directory_path() / ("qalamora-bench-prefs-" + std::to_string(getpid()))).string();
        prefsFile = o.prefsFile;
        backend = std::make_unique<SdlBackend>(o, assets, trace);
        if (!backend->ok()) return;
        platform = backend->platform();
        engine = std::make_unique<Engine>(platform, registry);
        engine->seed(1);
    }
    ~Window()
    {
        engine.reset();
        backend.reset();
        std::filesystem::remove(prefsFile);
    }
    bool open(const std::string& scene) { return engine && engine->boot(scene); }
    void frame()
    {
        engine->frame({});
        backend->advanceFixedStep();
    }
    sdl::SdlRenderer& renderer() { return static_cast<sdl::SdlRenderer&>(*platform.renderer); }

    FileAssets assets{QALAMORA_ASSET_DIR};
    Trace trace;
    ScriptRegistry registry;
    std::string prefsFile;
    std::unique_ptr<SdlBackend> backend;
    Platform platform;
    std::unique_ptr<Engine> engine;
};

// The letter quiz with one answer card sliding a pixel (at 1280x800) each frame, in a window of
// the benchmark's width and height.
void BM_WindowFrameQuiz(benchmark::State& state, bool whole)
{
    Window w({int(state.range(0)), int(state.range(1))});
    if (!w.open("kuis huruf")) { state.SkipWithError(w.backend->ok() ? "no quiz" : w.backend->error().c_str()); return; }
    for (int i = 0; i < 10; ++i) w.frame();
    Object* card = w.engine->find("card_a");
    if (!card) { state.SkipWithError("no card_a"); return; }
    float step = 1.f / Engine::kPixelsPerUnit;
    long drawn = 0;
    for (auto _ : state) {
        card->localPosition.x += step;
        step = -step;
        if (whole) w.renderer().invalidate();
        w.frame();
        drawn += w.renderer().drewLastFrame();
    }
    state.counters["drawn_frames"] = benchmark::Counter(double(drawn) / double(state.iterations()));
}
void windowSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);
    for (auto [w, h] : {std::pair{1280, 800}, {1024, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}}) b->Args({w, h});
}
BENCHMARK_CAPTURE(BM_WindowFrameQuiz, one_card_moves, false)->Apply(windowSizes);
BENCHMARK_CAPTURE(BM_WindowFrameQuiz, drawn_whole, true)->Apply(windowSizes);

// A frame of motion on a menu, at each window size: the settings panel sliding down and up
// again with the shade behind it (each time it comes to rest it is sent the other way), or one
// memory card turning over and over. Every timed frame moves something.
void BM_WindowMotion(benchmark::State& state, bool panel)
{
    Window w({int(state.range(0)), int(state.range(1))});
    if (!w.open(panel ? "main menu" : "puzzle memory")) {
        state.SkipWithError(w.backend->ok() ? "no screen" : w.backend->error().c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) w.frame();
    Object* moving = w.engine->find(panel ? "panel" : "0");
    Object* controller = panel ? nullptr : w.engine->find("PuzzleField");
    Script* owner = controller && !controller->scripts.empty() ? controller->scripts.front().get() : nullptr;
    if (!moving || (!panel && !owner)) { state.SkipWithError("nothing to move"); return; }
    float lastY = moving->worldPosition().y;
    int flipFrames = 0;
    long drawn = 0;
    double pixels = 0;  // drawn in all
    for (auto _ : state) {
        if (panel) {
            float y = moving->worldPosition().y;
            if (y == lastY)  // at rest: back the other way
                Setting::settingState = Setting::settingState == Setting::SettingState::appear
                                            ? Setting::SettingState::disappear
                                            : Setting::SettingState::appear;
            lastY = y;
        } else if (flipFrames-- <= 0) {
            owner->startCoroutine(Flip(*w.engine, moving, moving->sprite->sprite));
            flipFrames = int(kFlipTime * 60);
        }
        w.frame();
        drawn += w.renderer().drewLastFrame();
        pixels += double(w.renderer().redrawnPixels());
    }
    state.counters["drawn_frames"] = benchmark::Counter(double(drawn) / double(state.iterations()));
    // Of the window, the share a frame draws again (what it moves as a block aside).
    state.counters["redrawn"] = benchmark::Counter(pixels / double(state.iterations()) / (double(state.range(0)) * double(state.range(1))));
}
BENCHMARK_CAPTURE(BM_WindowMotion, panel_slide, true)->Apply(windowSizes);
BENCHMARK_CAPTURE(BM_WindowMotion, card_flip, false)->Apply(windowSizes);

// Every shipped screen opened cold, one after the other from the quiz menu, as a screen
// change does it: from the frame that applies the change to the first frame of the new screen.
// The click's time passes first, at 60 frames a second, as in the app. `warned`: as a button
// opens it, the screen is expected from the click's start (its images are decoded meanwhile);
// `unwarned`: as a screen opens without such a warning.
// The time is that of all screens together; worst_ms is the slowest screen's median over the
// iterations (the label names it), so one hiccup of a shared machine does not make the figure.
void BM_EveryScreenOpenCold(benchmark::State& state, bool warned)
{
    FileAssets assets(QALAMORA_ASSET_DIR);
    std::vector<std::string> scenes;
    for (const auto& path : assets.list("scenes", std::vector<std::string>{".json"}))
        scenes.push_back(std::filesystem::path(path).stem().string());
    const bool each = std::getenv("QALAMORA_BENCH_EACH");  // every screen's time on stderr
    std::vector<std::vector<double>> times(scenes.size());
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string& scene = scenes[i];
            Window w;
            if (!w.open("menu kuis")) { state.SkipWithError(w.backend->ok() ? "no quiz menu" : w.backend->error().c_str()); return; }
            w.frame();
            if (warned) w.engine->expectScene(scene);
            const auto frame = std::chrono::microseconds(16667);
            auto next = std::chrono::steady_clock::now();
            for (double t = 0; t < w.engine->clipLength("audio/ui/click.ogg"); t += 1.0 / 60) {
                next += frame;
                std::this_thread::sleep_until(next);
                w.frame();
            }
            auto start = std::chrono::steady_clock::now();
            w.engine->loadScene(scene);  // as a script asks for it during a frame
            w.frame();  // the change is applied at the end of this frame: the scene file read
            auto applied = std::chrono::steady_clock::now();
            w.frame();  // and the new screen drawn here, its images decoded
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            times[i].push_back(ms);
            if (each)
                std::fprintf(stderr, "%-24s %6.2f ms (%.2f ms to apply it)\n", scene.c_str(), ms,
                             std::chrono::duration<double, std::milli>(applied - start).count());
        }
        state.SetIterationTime(total / 1000);
    }
    double worst = 0;
    std::string worstScene;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto& t = times[i];
        if (t.empty()) continue;
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        if (t[t.size() / 2] > worst) { worst = t[t.size() / 2]; worstScene = scenes[i]; }
    }
    state.counters["worst_ms"] = worst;
    state.counters["screens"] = double(scenes.size());
    state.SetLabel(worstScene);
}
// The back key on every shipped screen that has a screen before it: the screen opened cold and
// looked at for half a second (30 frames in real time), then the key; from the frame that reads
// it to the end of the first frame of the screen it opens. No click announces that screen.
void BM_BackKeyOpenCold(benchmark::State& state)
{
    FileAssets assets(QALAMORA_ASSET_DIR);
    std::vector<std::string> scenes;
    for (const auto& path : assets.list("scenes", std::vector<std::string>{".json"}))
        scenes.push_back(std::filesystem::path(path).stem().string());
    const bool each = std::getenv("QALAMORA_BENCH_EACH");
    std::vector<std::vector<double>> times(scenes.size());
    std::vector<std::string> opened(scenes.size());
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            Window w;
            if (!w.open(scenes[i])) { state.SkipWithError(w.backend->ok() ? "a screen did not open" : w.backend->error().c_str()); return; }
            auto next = std::chrono::steady_clock::now();
            for (int f = 0; f < 30; ++f) {
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
                w.frame();
            }
            InputState back;
            back.backKey = true;
            auto start = std::chrono::steady_clock::now();
            w.engine->frame(back);  // the key read, the change applied at its end
            w.backend->advanceFixedStep();
            if (w.engine->sceneName() == scenes[i]) continue;  // nothing before it
            w.frame();  // the screen before drawn
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            times[i].push_back(ms);
            opened[i] = w.engine->sceneName();
            if (each) std::fprintf(stderr, "%-24s -> %-16s %6.2f ms\n", scenes[i].c_str(), opened[i].c_str(), ms);
        }
        state.SetIterationTime(total / 1000);
    }
    double worst = 0;
    std::string worstScene;
    int screens = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto& t = times[i];
        if (t.empty()) continue;
        ++screens;
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        if (t[t.size() / 2] > worst) { worst = t[t.size() / 2]; worstScene = scenes[i] + " -> " + opened[i]; }
    }
    state.counters["worst_ms"] = worst;
    state.counters["screens"] = screens;
    state.SetLabel(worstScene);
}

BENCHMARK_CAPTURE(BM_EveryScreenOpenCold, warned, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_EveryScreenOpenCold, unwarned, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BackKeyOpenCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
