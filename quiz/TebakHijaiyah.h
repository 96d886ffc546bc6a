// The letter quiz: twenty questions drawn without repeats, answered by tapping "a" to "d".
#pragma once

#include "quiz/TableQuiz.h"

#include <array>

namespace qa {

class TebakHijaiyah : public TableQuiz {
public:
    using SoalHijaiyah = qa::SoalHijaiyah;

    static const Table kListSoal;
    static const Table kListSoalEnglish;
    // Written from tools/data/letter_quiz.json into quiz/TebakHijaiyahTable.cpp by tools/gen_tables.py:
    static const std::array<const char*, kRows> kLetterOfRow;  // the letter each row asks for, by letter id
    static const std::array<const char*, kRows> kKeyOfRow;     // the answer object over its picture
    static const std::array<const char*, kRows> kReadOfRow;    // the Indonesian question ("Ro" for ro)

    TebakHijaiyah() : TableQuiz(kListSoal, kListSoalEnglish) {}

    void checkContent(ContentCheck& check) const override;

protected:
    void drawQuestion(Gui& gui, GuiStyle& style) override;
    std::string letterOf(int k) const override
    {
        return k >= 0 && k < kRows ? kLetterOfRow[std::size_t(k)] : "";
    }
};

}  // namespace qa
