/*
 * Fills the scene's question entries from the table in the app's language, then poses them by
 * opening the page with the same number.
 */
#include "quiz/TableQuiz.h"

#include "frame/LanguageSetting.h"

#include <algorithm>

namespace qa {

void TableQuiz::fields(Fields& f)
{
    f("soal", soal);
    f("soalHijaiyahNamePrefix", soalHijaiyahNamePrefix);
    clipFields(f);
}

void TableQuiz::start()
{
    if (!choosePraise()) listSoal = listSoalEnglish;
    // Cuts the entries to kRows first, so listSoal[i] below stays within the table.
    numberEntries(soal, kRows);
    for (std::size_t i = 0; i < soal.size(); ++i) {
        soal[i].isisoal = listSoal[i][0];
        soal[i].jawaban = listSoal[i][1];
    }
    entriesFilled();
    // generateSoal() opens a page at once and needs its recorded position.
    recordPagePositions();
    generateSoal();
}

void TableQuiz::poseSoal(int k)
{
    stringSoal = soal[std::size_t(k)].isisoal;
    jawabanBenar = soal[std::size_t(k)].jawaban;
    openPage(k + 1);
    pageOpened(k + 1);
    playQuestion(soal[std::size_t(k)].audioName);
}

void TableQuiz::checkTableQuiz(ContentCheck& check, const Table& keys,
                               const std::function<std::string(int)>& choiceOfRow) const
{
    checkEntriesAndPraise(check, int(soal.size()));
    checkChoices(
        check, std::min<int>(int(soal.size()), kRows), [&](int n) { return std::string(keys[std::size_t(n - 1)][1]); },
        [&](int n, const Object&) { return choiceOfRow(n - 1); });
}

}  // namespace qa
