// The result hand-off: what the quiz or game that just ended leaves for the result screen and
// for the reload buttons. App-wide values, which survive screen changes; the result screen
// (Scoreboard) carries them as its own, and navigation reads them from here.
#pragma once

#include <string>

namespace qa {

struct ResultHandOff {
    enum Mode : int { QUIZ = 0, PUZZLE = 1 };

    static inline Mode mode = QUIZ;
    static inline std::string previousScene;  // the screen that produced the result
    static inline int scoreBenar = 0;
    static inline int scoreSalah = 0;
    static inline int totalSoal = 0;

    // The result screen's stars for a result: a game by its right count, a quiz by its wrong taps
    // against its question count; nothing right at all earns none.
    static int starsFor(Mode m, int benar, int salah, int total)
    {
        if (benar <= 0) return 0;
        if (m != QUIZ) return benar >= 16 ? 3 : benar >= 11 ? 2 : 1;
        if (salah >= total) return 1;
        return salah <= total / 2 ? 3 : 2;
    }

    static void resetAppValues()
    {
        mode = QUIZ;
        previousScene.clear();
        scoreBenar = scoreSalah = totalSoal = 0;
    }
};

}  // namespace qa
