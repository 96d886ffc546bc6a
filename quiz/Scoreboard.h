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

    int gotStar = 0;
    std::vector<Vec3> starPosition;
    std::string scoreBenarLang;
    std::string scoreSalahLang;

    void fields(Fields& f) override;
    void start() override;
    void onGUI() override;

    static Color ConvertColor(int r, int g, int b, int a);
    static void DrawOutline(Engine& engine, Rect position, const std::string& text, GuiStyle& style, Color outColor,
                            Color inColor);

private:
    void getStarPosition();
    void ShowStar(int nStar);
    void playSoundThenSetDefault();
    Sequence popStars(int nStar);
};

}  // namespace qa
