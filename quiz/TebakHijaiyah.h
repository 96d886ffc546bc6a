// The letter quiz: twenty questions drawn without repeats, answered by tapping "a" to "d".
#pragma once

#include "engine/Engine.h"

#include <array>
#include <string>
#include <vector>

namespace qa {

class TebakHijaiyah : public Script {
public:
    struct SoalHijaiyah {
        std::string nomorCurrentSoal;
        std::string isisoal;
        std::string jawaban;
        Clip audioName;
        void fields(Fields& f) { f("audioName", audioName); }
    };

    static constexpr int kRows = 20;
    using Table = std::array<std::array<const char*, 2>, kRows>;
    static const Table kListSoal;
    static const Table kListSoalEnglish;
    static const std::array<const char*, kRows> kLetterOfRow;  // the letter each row asks for, by letter id

    // Editor fields
    std::vector<SoalHijaiyah> soal;
    std::string soalHijaiyahNamePrefix;
    Clip audioClipDefault;
    std::vector<Clip> audioJawabanBenarIndo;
    std::vector<Clip> audioJawabanBenarEnglish;
    Clip audioJawabanSalah;

    // Working state
    Table listSoal = kListSoal;
    Table listSoalEnglish = kListSoalEnglish;
    std::string availableAnswer = "abcd";
    int totalSoal = kRows;
    std::vector<int> latestSoal;
    int nomorSoal = 0;
    int nomorCurrentSoal = 0;
    int scoreBenar = 0;
    int scoreSalah = 0;
    std::string stringSoal;
    std::string jawabanBenar;
    std::vector<Clip> audioJawabanBenar;
    std::vector<Vec3> vectorTransformPosition;
    bool boolPauseButton = false;

    void fields(Fields& f) override;
    void start() override;
    void update() override;
    void onGUI() override;
    void checkContent(ContentCheck& check) const override;

private:
    void generateSoal();
    int getRandomSoal();
    bool hasFreshSoal() const;
    void openPage(int page);
    void recordPagePositions();
    void endRun();
    Object* page(int n) const;
    Sequence playSoundThenSetDefault();
    Sequence playSoundThenGenerateSoal();
    Sequence playWrongAnswerSoundThenSetDefault();
};

}  // namespace qa
