// The quizzes' frame steps and the surah reader's first open with its pictures.
#include "bench/BenchApp.h"
#include "learning/DetailSurat.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace qa;

namespace {

using App = bench::BenchApp;

// A quiz waiting for its answer, the pointer resting on answer "a": every frame runs the tap
// test against a hit and draws the labels.
void BM_QuizFrame(benchmark::State& state, const char* scene)
{
    App app(scene);
    for (int i = 0; i < 30; ++i) app.frame();
    InputState in;
    in.pointer = app.engine->camera().worldToScreen(app.engine->find("a")->worldPosition());
    for (auto _ : state) app.frame(in);
}
BENCHMARK_CAPTURE(BM_QuizFrame, letters, "kuis huruf")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuizFrame, harakat, "kuis harakat")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuizFrame, tajwid, "kuis tajwid")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuizFrame, surah, "kuis surat")->Unit(benchmark::kMicrosecond);

// From the surah menu to the reader's first drawn frame, its title, text page and buttons decoded
// and uploaded for the first time.
void BM_SurahReaderOpenCold(benchmark::State& state, const char* surah)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>("menu surat", true);
        if (!app->drawn()) { state.SkipWithError("no offscreen renderer"); return; }
        app->frame();
        DetailSurat::pilihsurat = surah;
        state.ResumeTiming();
        app->engine->loadScene("detail surat");
        app->frame();  // the screen changes at the end of this frame
        app->frame();  // and is drawn here
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SurahReaderOpenCold, annas, "annas")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurahReaderOpenCold, almaun, "almaun")->Unit(benchmark::kMillisecond);

}  // namespace
