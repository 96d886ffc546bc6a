// The result screen, and the app-wide result hand-off that quizzes and games fill before they open it.
#pragma once

#include "engine/Engine.h"
#include "engine/Script.h"

#include <string>
#include <vector>

namespace qa {

class Scoreboard : public Script {
public:
    enum Mode : int { QUIZ = 0, PUZZLE = 1 };

    // Result hand-off: survives screen changes, set by the run that just ended.
    static inline Mode mode = QUIZ;
    static inline std::string previousScene;
    static inline int scoreBenar = 0;
    static inline int scoreSalah = 0;
    static inline int totalSoal = 0;
    static void resetAppValues();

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

    static int starsFor(Mode mode, int scoreBenar, int scoreSalah, int totalSoal);
    static Color ConvertColor(int r, int g, int b, int a);
    static void DrawOutline(Engine& engine, Rect position, const std::string& text, GuiStyle& style, Color outColor,
                            Color inColor);

private:
    void getStarPosition();
    void ShowStar(int nStar);
    void playSoundThenSetDefault();
};

}  // namespace qa
