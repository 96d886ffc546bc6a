// The surah quiz: a verse picture and four surah names drawn as labels; the right name stands at
// a place drawn afresh for every entry each time the screen starts.
#pragma once

#include "quiz/QuizEngine.h"

#include <array>
#include <string>
#include <vector>

namespace qa {

class TebakSurat : public QuizEngine {
public:
    struct SoalHijaiyah {
        std::string nomorCurrentSoal;
        Sprite soal;  // the verse picture
        std::string jawaban;
        Clip audioName;  // kept in the record; the questions are posed silently
        void fields(Fields& f) { f("soal", soal); f("audioName", audioName); }
    };

    static constexpr int kRows = 3;
    using Options = std::array<std::array<const char*, 4>, kRows>;
    static const Options kListSoal;
    static const Options kListSoalEnglish;
    static const std::array<std::array<int, 2>, 4> kPilihanGandaPosition;
    // An option's label: its size, and the box it is laid out in (the card's inner width).
    static constexpr int kOptionFontSize = 37;
    static constexpr float kOptionWidth = 360, kOptionHeight = 84;

    // Editor fields
    std::vector<SoalHijaiyah> soal;

    // Working state
    Options listSoal = kListSoal;
    std::array<std::array<int, 2>, 4> pilihanGandaPosition = kPilihanGandaPosition;

    TebakSurat() : QuizEngine(kRows) {}

    void fields(Fields& f) override;
    void start() override;
    void checkContent(ContentCheck& check) const override;

    // The text drawn at option j (0 to 3) for entry k when the right answer is `rightLetter`.
    std::string optionText(int k, int j, const std::string& rightLetter) const;

protected:
    int entryCount() const override { return int(soal.size()); }
    void poseSoal(int k) override;
    int loggedNumber(int k) const override { return k; }
    void drawQuestion(Gui& gui, GuiStyle& style) override;
};

}  // namespace qa
