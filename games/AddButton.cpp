/*
 * Fills a grid with numbered card copies when the static restart flag is raised, and shares the
 * card count with GridResizer, which reads it once in awake.
 */
#include "games/AddButton.h"

#include "games/PuzzleBoard.h"

namespace qa {

void AddButton::update()
{
    if (!restart) return;
    mRestart();
    restart = false;
}

void AddButton::mRestart()
{
    puzzleSize = intPuzzleSize;
    addNumberedCopies(engine(), btnPuzzle, tfPuzzleField, intPuzzleSize);
    GridLayout& grid = gridOf(gameObject());
    // 12 cards give a constraint count of 3; 11 give 2, with cells of 150 by 150.
    if (puzzleSize > 11) {
        row = 3;
    } else {
        row = 2;
        grid.cellSize = {150, 150};
    }
    grid.constraintCount = row;
}

void GridResizer::awake()
{
    puzzleSize = AddButton::puzzleSize;
    row = puzzleSize > 11 ? 3 : 2;
    gridOf(gameObject()).constraintCount = row;
}

}  // namespace qa
