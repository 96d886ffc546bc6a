// The desktop window on the software path, as the app draws it: a frame where one thing moves
// (only its part of the window is drawn), the same frame drawn whole, and opening every shipped
// screen cold. The window is SDL's off-screen one unless SDL_VIDEODRIVER says otherwise.
#include "app/lib/App.h"
#include "engine/Engine.h"
#include "platform/FileAssets.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace qa;

namespace {

struct Window {
    Window()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        resetAppValues();
        registerScripts(registry);
        SdlOptions o;
        o.fixedStep = true;
        o.audio = false;
        o.localeOverride = "in";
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

// The letter quiz at 1280x800 with one answer card sliding a pixel each frame.
void BM_WindowFrameQuiz(benchmark::State& state, bool whole)
{
    Window w;
    if (!w.open("kuis huruf")) { state.SkipWithError("no window"); return; }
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
BENCHMARK_CAPTURE(BM_WindowFrameQuiz, one_card_moves, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrameQuiz, drawn_whole, true)->Unit(benchmark::kMillisecond);

// Every shipped screen opened cold, one after the other from the quiz menu, as a screen
// change does it: from the frame that applies the change to the first frame of the new screen.
// The time is that of all screens together; the label names the slowest, worst_ms its time.
void BM_EveryScreenOpenCold(benchmark::State& state)
{
    FileAssets assets(QALAMORA_ASSET_DIR);
    std::vector<std::string> scenes;
    for (const auto& path : assets.list("scenes", std::vector<std::string>{".json"}))
        scenes.push_back(std::filesystem::path(path).stem().string());
    double worst = 0;
    std::string worstScene;
    for (auto _ : state) {
        double total = 0;
        for (const auto& scene : scenes) {
            Window w;
            if (!w.open("menu kuis")) { state.SkipWithError(w.backend->ok() ? "no quiz menu" : w.backend->error().c_str()); return; }
            w.frame();
            w.engine->loadScene(scene);
            auto start = std::chrono::steady_clock::now();
            w.frame();  // the change is applied at the end of this frame: the scene file read
            w.frame();  // and the new screen drawn here, its images decoded
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            if (ms > worst) { worst = ms; worstScene = scene; }
        }
        state.SetIterationTime(total / 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["screens"] = double(scenes.size());
    state.SetLabel(worstScene);
}
BENCHMARK(BM_EveryScreenOpenCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
