/*
 * Runs a quiz of one page per question: starting it copies the fixed key letters into the entries,
 * and posing an entry sets the right letter, opens its page and plays its clip. The content check
 * holds the same key against the rule named by each page's question picture.
 */
#include "quiz/TebakTajwid.h"

#include "engine/ObjectNames.h"

#include <algorithm>

namespace qa {

const std::array<const char*, TebakTajwid::kRows> TebakTajwid::kListSoal = {
    "a", "b", "b", "c", "b", "b", "a", "d", "d", "c", "d", "a", "b", "b", "d", "d", "c", "d",
};

void TebakTajwid::fields(Fields& f)
{
    f("soal", soal);
    f("soalHijaiyahNamePrefix", soalHijaiyahNamePrefix);
    clipFields(f);
}

void TebakTajwid::start()
{
    choosePraise();
    numberEntries(soal, kRows);
    for (std::size_t i = 0; i < soal.size(); ++i) {
        soal[i].jawaban = listSoal[i];
    }
    recordPagePositions();
    generateSoal();
}

void TebakTajwid::poseSoal(int k)
{
    jawabanBenar = soal[std::size_t(k)].jawaban;
    // Entries count from 0 and pages from 1, so entry 6 opens page 7.
    openPage(k + 1);
    playQuestion(soal[std::size_t(k)].audioName);
}

std::string TebakTajwid::ruleChoiceOf(const std::string& questionSprite)
{
    // Only the part after the last underscore counts; a name without one is used whole.
    auto cut = questionSprite.rfind('_');
    return "rule_" + (cut == std::string::npos ? questionSprite : questionSprite.substr(cut + 1));
}

void TebakTajwid::checkContent(ContentCheck& check) const
{
    checkEntriesAndPraise(check, int(soal.size()));
    checkChoices(
        check, std::min<int>(int(soal.size()), kRows), [](int n) { return std::string(kListSoal[std::size_t(n - 1)]); },
        [&](int n, const Object& page) {
            for (const Object* c : page.children())
                if (c->name == names::pertanyaan && c->sprite) return ruleChoiceOf(Sprite{c->sprite->sprite}.name());
            check.fail("page " + std::to_string(n) + " has no question picture 'pertanyaan'");
            return std::string();
        });
}

}  // namespace qa
