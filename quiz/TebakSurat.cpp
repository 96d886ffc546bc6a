#include "quiz/TebakSurat.h"

#include "engine/ObjectNames.h"
#include "engine/Scene.h"
#include "frame/LanguageSetting.h"

#include <algorithm>

namespace qa {

// Every option names a surah and the verse, so the form of the text gives nothing away.
const TebakSurat::Options TebakSurat::kListSoal = {{
    {"QS Al-Falaq ayat 3", "QS Al-Fatihah ayat 3", "QS An-Nas ayat 3", "QS At-Taubah ayat 3"},
    {"QS An-Nas ayat 4", "QS Al-Fatihah ayat 4", "QS Al-Maidah ayat 4", "QS At-Taubah ayat 4"},
    {"QS Al-Quraisy ayat 3", "QS Al-Fatihah ayat 3", "QS An-Nas ayat 3", "QS At-Taubah ayat 3"},
}};

const TebakSurat::Options TebakSurat::kListSoalEnglish = {{
    {"QS Al-Falaq verse 3", "QS Al-Fatihah verse 3", "QS An-Nas verse 3", "QS At-Taubah verse 3"},
    {"QS An-Nas verse 4", "QS Al-Fatihah verse 4", "QS Al-Maidah verse 4", "QS At-Taubah verse 4"},
    {"QS Al-Quraisy verse 3", "QS Al-Fatihah verse 3", "QS An-Nas verse 3", "QS At-Taubah verse 3"},
}};

const std::array<std::array<int, 2>, 4> TebakSurat::kPilihanGandaPosition = {{
    {330, 350}, {748, 350}, {330, 490}, {748, 490},
}};

void TebakSurat::fields(Fields& f)
{
    f("soal", soal);
    clipFields(f);
}

void TebakSurat::start()
{
    if (!choosePraise()) listSoal = kListSoalEnglish;
    numberEntries(soal, kRows);
    for (std::size_t i = 0; i < soal.size(); ++i) {
        int c = engine().randomRange(0, 4);
        soal[i].jawaban = availableAnswer.substr(std::size_t(c), 1);
    }
    engine().log(LanguageSetting::language);
    generateSoal();
}

void TebakSurat::poseSoal(int k)
{
    if (Object* pic = engine().find(names::pic_soal); pic && pic->sprite) pic->sprite->sprite = soal[std::size_t(k)].soal.path;
    jawabanBenar = soal[std::size_t(k)].jawaban;
}

// The right text at the right letter; the wrong ones fill the other places in column order.
std::string TebakSurat::optionText(int k, int j, const std::string& rightLetter) const
{
    int w = 1;
    for (int i = 0; i < 4; ++i) {
        bool right = availableAnswer.substr(std::size_t(i), 1) == rightLetter;
        const char* text = right ? listSoal[std::size_t(k)][0] : listSoal[std::size_t(k)][std::size_t(std::min(w, 3))];
        if (i == j) return text;
        if (!right) ++w;
    }
    return "";
}

// Each option reads on one line across its card, big enough for a child's reader (16 pixels to
// the top of an x at 1280 x 800): the label is laid out across the card's width around the
// centre of its (x, y, 200, 300) place, where the card stands.
void TebakSurat::drawQuestion(Gui& gui, GuiStyle& style)
{
    style.fontSize = kOptionFontSize;
    for (int j = 0; j < 4; ++j) {
        auto [x, y] = pilihanGandaPosition[std::size_t(j)];
        const float cx = float(x) + 100, cy = float(y) + 150;
        gui.label("pilihan_" + availableAnswer.substr(std::size_t(j), 1),
                  {cx - kOptionWidth / 2, cy - kOptionHeight / 2, kOptionWidth, kOptionHeight},
                  optionText(nomorCurrentSoal, j, jawabanBenar), style);
    }
}

void TebakSurat::checkContent(ContentCheck& check) const
{
    checkEntriesAndPraise(check, int(soal.size()));
    const Object* pic = check.scene.find(names::pic_soal);
    if (!pic || !pic->sprite) check.fail("the verse picture object 'pic_soal' is missing or shows nothing");
    for (std::size_t i = 0; i < soal.size(); ++i)
        if (soal[i].soal.empty()) check.fail("entry " + std::to_string(i + 1) + " has no verse picture");
    for (char answer : availableAnswer)
        if (!check.scene.find(std::string(1, answer))) check.fail("answer object '" + std::string(1, answer) + "' is missing");
}

}  // namespace qa
