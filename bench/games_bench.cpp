// The games: a frame of the 12-card memory board while a child keeps turning cards.
#include "bench/BenchApp.h"
#include "games/GamePuzzleMemoryController.h"

#include <benchmark/benchmark.h>

using namespace qa;

namespace {

// A frame step of "puzzle memory" with 12 cards, headless. The pointer taps a card every few
// frames, so clicks, pair checks, new deals and the countdown all run; the game is reopened
// when its time is up.
void BM_MemoryGameFrame(benchmark::State& state)
{
    auto open = [] {
        GamePuzzleMemoryController::puzzleSize = 12;
        auto s = std::make_unique<bench::BenchApp>("puzzle memory");
        s->frame();
        return s;
    };
    auto s = open();
    long frame = 0;
    for (auto _ : state) {
        if (s->engine->sceneName() != "puzzle memory") {
            state.PauseTiming();
            s = open();
            state.ResumeTiming();
        }
        InputState in;
        int card = int(frame / 6 % 12);
        if (Object* o = s->engine->find(std::to_string(card))) in.pointer = s->engine->camera().worldToScreen(o->worldPosition());
        in.mouseDown = in.mouseHeld = frame % 6 == 0;
        in.mouseUp = frame % 6 == 1;
        s->frame(in);
        ++frame;
    }
}
BENCHMARK(BM_MemoryGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
