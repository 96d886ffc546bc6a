// The tajwid quiz: eighteen question pages, each asking which tajwid rule a marked word of the
// Qur'an follows, drawn without repeats; the code holds only the answer keys.
#pragma once

#include "quiz/QuizEngine.h"

#include <array>
#include <string>
#include <vector>

namespace qa {

class TebakTajwid : public QuizEngine {
public:
    struct SoalTajwid {
        std::string nomorCurrentSoal;
        std::string jawaban;
        Clip audioName;
        void fields(Fields& f) { f("audioName", audioName); }
    };

    static constexpr int kRows = 18;
    static const std::array<const char*, kRows> kListSoal;

    // Editor fields
    std::vector<SoalTajwid> soal;

    // Working state
    std::array<const char*, kRows> listSoal = kListSoal;

    TebakTajwid() : QuizEngine(kRows) {}

    void fields(Fields& f) override;
    void start() override;
    void checkContent(ContentCheck& check) const override;

    // A page's question picture is named after the rule it asks about ("soal_07_ikhfa"), and
    // the choice naming that rule is "rule_ikhfa".
    static std::string ruleChoiceOf(const std::string& questionSprite);

protected:
    int entryCount() const override { return int(soal.size()); }
    void poseSoal(int k) override;
};

}  // namespace qa
