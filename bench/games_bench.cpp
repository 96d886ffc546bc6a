// The games: a frame of the 12-card memory board while a child keeps turning cards, and a
// frame of the matching puzzle while a piece is dragged.
#include "bench/BenchApp.h"
#include "games/GamePuzzleMemoryController.h"

#include <benchmark/benchmark.h>

#include <tuple>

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

namespace {

// A frame of the matching puzzle while a piece is being dragged, headless: the finger went down
// on a piece and moves a little every frame, so each frame runs a drag step, the layout and the
// countdown. The screen is reopened when its time is up.
void BM_PuzzleDragFrame(benchmark::State& state)
{
    auto open = [] {
        auto s = std::make_unique<bench::BenchApp>("puzzle");
        s->frame();
        InputState down;
        down.pointer = s->engine->camera().worldToScreen(s->engine->find("piece_1_0")->worldPosition());
        down.mouseDown = down.mouseHeld = true;
        s->frame(down);
        return std::make_pair(std::move(s), down.pointer);
    };
    auto [s, at] = open();
    long frame = 0;
    for (auto _ : state) {
        if (s->engine->sceneName() != "puzzle") {
            state.PauseTiming();
            std::tie(s, at) = open();
            state.ResumeTiming();
        }
        InputState in;
        in.pointer = {at.x + float(frame % 120) * 3, at.y - float(frame % 120) * 2};
        in.mouseHeld = true;
        s->frame(in);
        ++frame;
    }
}
BENCHMARK(BM_PuzzleDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
