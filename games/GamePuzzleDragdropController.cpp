/*
 * Lays out the matching puzzle's pieces and runs its countdown. awake() makes the copies of the
 * template, start() gathers them by tag, and update() steps the countdown with intScoreCorrect,
 * the score that goes to the result when time runs out. The static on() and score() look the game
 * up in the loaded scene.
 */
#include "games/GamePuzzleDragdropController.h"

namespace qa {

void GamePuzzleDragdropController::fields(Fields& f)
{
    f("tfPuzzleField", tfPuzzleField);
    f("btnPuzzle", btnPuzzle);
    f("puzzleSize", puzzleSize);
    f("textWrongScore", textWrongScore);
}

void GamePuzzleDragdropController::awake()
{
    spritePuzzles = picturesIn(*engine().platform().assets, "Hijaiyah_fill_sprite");
    mAddButton();
}

void GamePuzzleDragdropController::start()
{
    // Sized before mGetButtons(), which takes the number of pieces to gather from this list's
    // length; a negative puzzleSize counts as 0.
    listButton.assign(std::size_t(std::max(0, puzzleSize)), nullptr);
    listSpritePuzzle.assign(listButton.size(), {});
    mGetButtons();
}

void GamePuzzleDragdropController::update() { countdown.step(engine(), textWrongScore, intScoreCorrect); }

void GamePuzzleDragdropController::mAddButton()
{
    addNumberedCopies(engine(), btnPuzzle, tfPuzzleField, puzzleSize);
    row = 1;
    GridLayout& grid = gridOf(gameObject());
    grid.cellSize = {110, 110};
    grid.constraintCount = 1;
}

void GamePuzzleDragdropController::mGetButtons() { listButton = gatherPuzzleButtons(engine(), int(listButton.size())); }

GamePuzzleDragdropController* GamePuzzleDragdropController::on(Engine& engine)
{
    if (!engine.scene()) return nullptr;
    // The first active match wins; a game under a switched-off parent is passed over.
    for (const auto& o : engine.scene()->objects)
        if (auto* game = o->script<GamePuzzleDragdropController>(); game && o->activeInHierarchy()) return game;
    return nullptr;
}

int GamePuzzleDragdropController::score(Engine& engine)
{
    auto* game = on(engine);
    return game ? game->intScoreCorrect : 0;
}

void GamePuzzleDragdropController::checkContent(ContentCheck& check) const
{
    if (!btnPuzzle) check.fail("has no piece template (btnPuzzle)");
    else if (btnPuzzle->tag != kPuzzleButtonTag || !btnPuzzle->button)
        check.fail("piece template '" + btnPuzzle.name + "' needs the tag \"puzzlebutton\" and a button");
    // The copies go under tfPuzzleField but mAddButton() sets the grid of gameObject(), so the two
    // must be one object.
    if (tfPuzzleField.object != &gameObject()) check.fail("tfPuzzleField must be the object that carries the script and its grid");
    if (!textWrongScore || !textWrongScore->text) check.fail("label '" + textWrongScore.name + "' needs a text");
}

}  // namespace qa
