/*
 * Stores the card count in the game controller's static before the bounce, whose follow-up loads
 * the puzzle scene.
 */
#include "games/ButtonMenuMemori.h"

#include "games/GamePuzzleMemoryController.h"

namespace qa {

void ButtonMenuMemori::onPressed()
{
    Engine& e = engine();
    GamePuzzleMemoryController::puzzleSize = intPuzzleSize;
    e.expectScene("puzzle memory");
    bounceThen([&e] { e.loadScene("puzzle memory"); });
}

}  // namespace qa
