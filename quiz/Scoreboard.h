// The result screen, and the app-wide result hand-off that quizzes and games fill before they open it.
#pragma once

#include "engine/Engine.h"
#include "engine/Script.h"
#include "frame/ResultHandOff.h"

#include <string>
#include <vector>

namespace qa {

// The result hand-off's values (mode, previousScene, scoreBenar, scoreSalah, totalSoal) are the
// Scoreboard's own app-wide fields.
class Scoreboard : public Script, public ResultHandOff {
public:

    // Editor fields
    Clip audioCheers;
    Clip audioDefault;
    ObjectRef txtScoreBenar;
    ObjectRef txtScoreSalah;
    // What a game's right count counts, by the screen it came from ("Pasangan: " after the
    // memory game); other results keep the right-answer caption.
    // After a game, what its count is called: the key of its caption in the catalogues.
    struct GameCaption {
        std::string screen, text;
        void fields(Fields& f) { f("screen", screen); f("text", text); }
    };
    std::vector<GameCaption> gameCaptions;
    // No right answer at all: no cheer and no star, but a kind word, said and shown, and the
    // reload button swelling now and then to invite another try.
    ObjectRef txtKindWord;
    Clip audioTryAgainIndo, audioTryAgainEnglish;
    ObjectRef reloadButton;
    // Stars falling gently behind the panel for as long as the screen is shown (with a star won):
    // copies of this hidden template, moved 24 times a second, so the window draws only them
    // and sleeps between.
    ObjectRef fallingStar;
    int fallingCount = 10;

    int gotStar = 0;
    std::vector<Vec3> starPosition;
    std::string scoreBenarLang;  // the captions in use, each with its place {count}
    std::string scoreSalahLang;

    void fields(Fields& f) override;
    void start() override;
    void onGUI() override;
    void checkContent(ContentCheck& check) const override;

    static Color ConvertColor(int r, int g, int b, int a);
    static void DrawOutline(Engine& engine, Rect position, const std::string& text, GuiStyle& style, Color outColor,
                            Color inColor);

    static constexpr double kFallStep = 1.0 / 24;  // seconds between two steps of the falling stars

private:
    void getStarPosition();
    void ShowStar(int nStar);
    void playSoundThenSetDefault();
    Sequence popStars(int nStar);
    Sequence encourage();
    bool encouraging_ = false;
    Sequence beckon(Object* button);
    Sequence fall();
};

}  // namespace qa
