// Letter pages and the drawing pad: frame steps, screen loads, and a long stroke drawn for real.
#include "bench/BenchApp.h"
#include "games/Drawing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace qa;

namespace {

using Screen = bench::BenchApp;

// The fathah browser: 34 tappable syllables and examples, the label, the browser and its titles.
// The pointer rests on a syllable, so every script's tap test hits something each frame.
void BM_LetterPageFrame(benchmark::State& state)
{
    Screen s("fatkha");
    for (int i = 0; i < 10; ++i) s.frame();
    InputState in;
    in.pointer = s.engine->camera().worldToScreen(s.engine->find("2_ba")->worldPosition());
    for (auto _ : state) s.frame(in);
}
BENCHMARK(BM_LetterPageFrame);

// Reading the screen file and checking every sprite and clip it names.
void BM_LetterPageSceneLoad(benchmark::State& state)
{
    FileAssets assets(QALAMORA_ASSET_DIR);
    ScriptRegistry registry;
    registerScripts(registry);
    for (auto _ : state) benchmark::DoNotOptimize(SceneLoader(assets, registry).load("fatkha"));
}
BENCHMARK(BM_LetterPageSceneLoad)->Unit(benchmark::kMicrosecond);

// Opening the screen from cold to its first drawn frame: the renderer starts empty, so every
// sprite of the shown page is decoded and uploaded.
void BM_LetterPageColdOpen(benchmark::State& state)
{
    for (auto _ : state) {
        Screen s("fatkha", true);
        if (!s.drawn()) { state.SkipWithError("no offscreen renderer"); return; }
        s.frame();
    }
}
BENCHMARK(BM_LetterPageColdOpen)->Unit(benchmark::kMillisecond);

// The writing screen drawn for real with one long stroke on the pad (0 vertices: the screen alone).
void BM_DrawingFrame(benchmark::State& state)
{
    Screen s("tulis huruf", true);
    if (!s.drawn()) { state.SkipWithError("no offscreen renderer"); return; }
    s.frame();
    InputState press;
    press.pointer = {640, 400};
    press.mouseDown = press.mouseHeld = true;
    s.frame(press);
    Drawing* pad = s.engine->find("pad_script")->script<Drawing>();
    if (!pad->currentGestureLineRenderer) { state.SkipWithError("no stroke"); return; }
    LineStrip& line = *pad->currentGestureLineRenderer->line;
    const int n = int(state.range(0));
    line.setVertexCount(n);
    for (int i = 0; i < n; ++i) {  // a scribble over the pad, like a child's long stroke
        float t = float(i) / float(n);
        line.vertices[std::size_t(i)] = {3.5f * std::sin(t * 40.f), 2.5f * std::sin(t * 23.f) - 0.35f, 0};
    }
    InputState up;
    up.pointer = {640, 400};
    up.mouseUp = true;
    s.frame(up);
    for (auto _ : state) s.frame();
    state.counters["vertices"] = double(line.vertexCount());
}
BENCHMARK(BM_DrawingFrame)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
