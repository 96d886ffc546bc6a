// The matching puzzle's screen script: a row of numbered pieces, the 62-second countdown, and
// the count of right pieces dropped into their boxes, handed to the result screen.
#pragma once

#include "engine/Engine.h"
#include "games/PuzzleBoard.h"

#include <vector>

namespace qa {

class GamePuzzleDragdropController : public Script {
public:
    // Editor fields
    ObjectRef tfPuzzleField;
    ObjectRef btnPuzzle;  // the piece template: a button with an image, tagged "puzzlebutton"
    int puzzleSize = 4;
    ObjectRef textWrongScore;  // shows the time left

    // Working state
    std::vector<Sprite> spritePuzzles;
    int row = 0;
    std::vector<Object*> listButton;
    std::vector<Sprite> listSpritePuzzle;
    int intScoreCorrect = 0;
    PuzzleCountdown countdown;

    void fields(Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    bool countsFrameTime() const override { return true; }  // the countdown
    double countedChangeIn() const override { return countdown.untilChange(); }
    void checkContent(ContentCheck& check) const override;

    void countMatch() { ++intScoreCorrect; }
    static GamePuzzleDragdropController* on(Engine& engine);  // the one on the loaded screen, if any
    static int score(Engine& engine);

private:
    void mAddButton();
    void mGetButtons();
};

}  // namespace qa
