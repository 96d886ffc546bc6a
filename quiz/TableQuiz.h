// The quizzes whose code holds a table of question texts and keys, one question page per row:
// the table in the app language, the entries filled from it, the pages recorded at start.
#pragma once

#include "quiz/QuizEngine.h"

#include <array>
#include <string>
#include <vector>

namespace qa {

class TableQuiz : public QuizEngine {
public:
    static constexpr int kRows = 20;
    using Table = std::array<std::array<const char*, 2>, kRows>;

    // Editor fields
    std::vector<SoalHijaiyah> soal;

    // Working state
    Table listSoal;
    Table listSoalEnglish;
    std::string stringSoal;

    void fields(Fields& f) override;
    void start() override;

protected:
    TableQuiz(const Table& indonesian, const Table& english)
        : QuizEngine(kRows), listSoal(indonesian), listSoalEnglish(english) {}

    int entryCount() const override { return int(soal.size()); }
    void poseSoal(int k) override;
    virtual void entriesFilled() {}
    virtual void pageOpened(int /*page*/) {}
    void checkTableQuiz(ContentCheck& check, const Table& keys, const std::function<std::string(int)>& choiceOfRow) const;
};

}  // namespace qa
