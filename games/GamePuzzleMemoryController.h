// The memory card game ("puzzle memory"): a grid of face-down letter cards turned two at a time,
// pairs removed, a fresh board when one is cleared, and a 62-second countdown to the result screen.
#pragma once

#include "engine/Engine.h"
#include "frame/Motion.h"
#include "games/PuzzleBoard.h"

#include <string>
#include <vector>

namespace qa {

class GamePuzzleMemoryController : public Script {
public:
    static inline int puzzleSize = 0;  // cards on the board, chosen on the memory menu
    static void resetAppValues() { puzzleSize = 0; }

    // Editor fields
    ObjectRef tfPuzzleField;
    ObjectRef btnPuzzle;  // the card template: a button with an image, tagged "puzzlebutton"
    Sprite spriteDefaultPuzzleImage;
    ObjectRef textCorrectScore;
    ObjectRef textWrongScore;  // shows the time left
    Clip soundFxBenar;
    Clip soundFxSalah;
    // The boards the memory menu offers: a card count, its rows and the cell size in pixels.
    struct Board {
        int cards = 0;
        int rows = 2;
        float cell = 180;
        void fields(Fields& f) { f("cards", cards); f("rows", rows); f("cell", cell); }
    };
    std::vector<Board> boards;

    // Working state
    std::vector<Sprite> spritePuzzles;
    std::vector<Object*> listButton;
    std::vector<Sprite> listSpritePuzzle;
    int row = 0;
    int intTotalGuessAvailable = 0;
    int intScoreCorrect = 0;
    bool boolFirstGuess = false;
    bool boolSecondGuess = false;
    int intIndexFirstPuzzle = 0;
    int intIndexSecondPuzzle = 0;
    std::string strPuzzleFirstName;
    std::string strPuzzleSecondName;
    PuzzleCountdown countdown;

    void fields(Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    bool countsFrameTime() const override { return true; }  // the countdown
    double countedChangeIn() const override { return countdown.untilChange(); }
    void checkContent(ContentCheck& check) const override;
    // A card's face shows its letter alone, in the middle of the face, at both sizes: the same
    // picture serves every language, so it carries no name.
    static void checkCardFace(ContentCheck& check, const std::string& picture);

    void mPlayerGuess();

    // Seconds from the second card's click to the next try: the verdict at 0.5, a miss set face
    // down at 1.0; 0.5 more after the match that clears a board.
    static constexpr double kCheckTime = 1.5;
    // The motion fits those times: the second card turns over in kFlipTime; a missed pair, both
    // faces showing, shakes about 20 pixels each way (at 1280 x 800) from the verdict until it
    // is set face down, then turns back in kFlipTime, still before the next try.
    static constexpr float kShakeAmplitude = 0.25f;  // world units
    static constexpr float kShakeTime = 0.5f;
    static_assert(kFlipTime <= 0.5f && 1.0f + kFlipTime <= kCheckTime, "the turns end within the check");

private:
    void mAddButton();
    void mGetButtons();
    void mListener();
    void mAddGamePuzzle();
    void mRandomize(std::vector<Sprite>& list);
    Sequence mCheckPuzzleAnswer();
    void mRestartGame();
    bool turn(int& index, std::string& name);
    std::vector<Object*> turnedCards() const;
    void setImage(int index, const Sprite& sprite);
    void checkBoardInView(ContentCheck& check, const Board& board) const;
};

}  // namespace qa
