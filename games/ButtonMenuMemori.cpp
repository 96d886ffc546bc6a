#include "games/ButtonMenuMemori.h"

#include "frame/Animate.h"
#include "games/GamePuzzleMemoryController.h"

namespace qa {

void ButtonMenuMemori::onMouseOver()
{
    Engine& e = engine();
    if (!e.input().mouseDown) return;
    GamePuzzleMemoryController::puzzleSize = intPuzzleSize;
    Object* self = &gameObject();
    e.expectScene("puzzle memory");
    // The bounce plays the click as it starts and opens the game as it ends, without waiting for the click.
    startCoroutine(PressBounce(e, self, [&e, self] { e.play(*self); }, [&e] { e.loadScene("puzzle memory"); }));
}

}  // namespace qa
