// Frame steps of busy screens, scene loading, text caching in the desktop renderer, and the
// cost of a frame under a very close camera.
#include "bench/BenchApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace qa;

namespace {

using App = bench::BenchApp;

void BM_FrameStep(benchmark::State& state, const char* scene)
{
    App app(scene);
    for (int i = 0; i < 30; ++i) app.frame();
    for (auto _ : state) app.frame();
}
BENCHMARK_CAPTURE(BM_FrameStep, main_menu, "main menu");
BENCHMARK_CAPTURE(BM_FrameStep, letter_quiz, "kuis huruf");
BENCHMARK_CAPTURE(BM_FrameStep, result, "Scoreboard");

void BM_SceneLoad(benchmark::State& state, const char* scene)
{
    FileAssets assets(QALAMORA_ASSET_DIR);
    ScriptRegistry registry;
    registerScripts(registry);
    for (auto _ : state) benchmark::DoNotOptimize(SceneLoader(assets, registry).load(scene));
}
BENCHMARK_CAPTURE(BM_SceneLoad, main_menu, "main menu");
BENCHMARK_CAPTURE(BM_SceneLoad, letter_quiz, "kuis huruf");

// A screen change as the app does it: the old screen ends, the new one loads and draws its first frame.
void BM_ScreenChange(benchmark::State& state)
{
    App app("main menu");
    bool quiz = false;
    for (auto _ : state) {
        app.engine->loadScene(quiz ? "main menu" : "kuis huruf");
        quiz = !quiz;
        app.frame();
        app.frame();
    }
}
BENCHMARK(BM_ScreenChange);

// Opening a screen whose sprites are not yet in the renderer: the scene file, every image
// decoded, and the first frame drawn. The renderer itself is already up (fonts open).
void BM_ScreenOpenCold(benchmark::State& state, const char* scene)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>("menu kuis", true);
        app->frame();
        state.ResumeTiming();
        app->engine->loadScene(scene);
        app->frame();  // the screen changes at the end of this frame
        app->frame();  // and is drawn here
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_ScreenOpenCold, letter_quiz, "kuis huruf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenOpenCold, letter_page, "fatkha")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenOpenCold, main_menu, "main menu")->Unit(benchmark::kMillisecond);

// Drawing the letter quiz for real; a steady frame must make no new text textures.
void BM_QuizFrameSoftware(benchmark::State& state)
{
    App app("kuis huruf", true);
    if (!app.drawn()) { state.SkipWithError("no offscreen renderer"); return; }
    for (int i = 0; i < 10; ++i) app.frame();
    long before = app.renderer().texturesCreated();
    for (auto _ : state) app.frame();
    state.counters["new_textures_per_frame"] =
        benchmark::Counter(double(app.renderer().texturesCreated() - before) / double(state.iterations()));
}
BENCHMARK(BM_QuizFrameSoftware)->Unit(benchmark::kMillisecond);

// A camera so close that the backdrop is thousands of screens large: only what is on the
// screen may be drawn; size_5 is the usual camera.
void BM_CloseCameraFrame(benchmark::State& state, float cameraSize)
{
    App app("main menu", true);
    if (!app.drawn()) { state.SkipWithError("no offscreen renderer"); return; }
    app.engine->camera().size = cameraSize;
    app.engine->camera().fitWidth = 0;
    for (auto _ : state) app.frame();
}
BENCHMARK_CAPTURE(BM_CloseCameraFrame, size_5, 5.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CloseCameraFrame, size_0_1, 0.1f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CloseCameraFrame, size_0_01, 0.01f)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
