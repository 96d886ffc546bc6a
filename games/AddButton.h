// Layout scripts of the card games' family: a grid builder that rebuilds on request, and a grid
// that sizes its rows from the builder's card count.
#pragma once

#include "engine/Engine.h"

namespace qa {

// No shipped screen uses this script; it stays for screens that do, and a fixture screen in
// tests/games/memory_game_test.cpp keeps it working.
class AddButton : public Script {
public:
    static inline int puzzleSize = 0;
    static inline bool restart = false;  // the rebuild request; nothing in the app raises it
    static void resetAppValues() { puzzleSize = 0; restart = false; }

    ObjectRef tfPuzzleField;
    ObjectRef btnPuzzle;
    int intPuzzleSize = 0;
    int row = 0;

    void fields(Fields& f) override
    {
        f("tfPuzzleField", tfPuzzleField);
        f("btnPuzzle", btnPuzzle);
        f("intPuzzleSize", intPuzzleSize);
    }
    void update() override;

private:
    void mRestart();
};

// No shipped screen uses this script; it stays for screens that do, and a fixture screen in
// tests/games/memory_game_test.cpp keeps it working.
class GridResizer : public Script {
public:
    int puzzleSize = 0;
    int row = 0;

    void awake() override;
};

}  // namespace qa
