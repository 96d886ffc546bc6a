#include "learning/LetterTables.h"

#include "frame/LetterNames.h"

namespace qa {

namespace {

LetterPageTables buildLetterPageTables()
{
    LetterPageTables t;
    for (const LetterName& l : kLetterNames) {
        t.hijaiyahList.push_back(l.id);
        t.hijaiyahIndo.push_back(l.indonesian);
        t.hijaiyahEnglish.push_back(l.english);
    }
    t.fatkhaString = {"A",   "Ba",  "Ta",  "Tsa", "Ja",  "Kha", "Kho", "Da",      "Dza", "Ro",   "Za",   "Sa",
                      "Sya", "Sho", "Dho", "Tho", "Dzo", "'A",  "Gho", "Fa",      "Qo",  "Ka",   "La",   "Ma",
                      "Na",  "Wa",  "Ha",  "Lamalif", "A", "Ya", "Baa", "Baata", "Baayanaa", "Naaro"};
    t.kasrohString = {"I",   "Bi",  "Ti",  "Tsi", "Ji",  "Hi",  "Khi", "Di",      "Dzi", "Ri",       "Zi",      "Si",
                      "Syi", "Shi", "Dhi", "Thi", "Dzi", "'i",  "Ghi", "Fi",      "Qi",  "Ki",       "Li",      "Mi",
                      "Ni",  "Wi",  "Hi",  "Limilif", "i", "Yi", "Bashiiri", "Qodiiri", "Khakiimi", "Kabiiri"};
    t.dummaString = {"U",   "Bu",  "Tu",  "Tsu", "Ju",  "Hu",  "Khu", "Du",      "Dzu", "Ru",      "Zu",      "Su",
                     "Syu", "Shu", "Dhu", "Thu", "Dzu", "'U",  "Ghu", "Fu",      "Qu",  "Ku",      "Lu",      "Mu",
                     "Nu",  "Wu",  "Hu",  "Lumulif", "U", "Yu", "Yaquulu", "Yatuubu", "Yakuunu"};
    t.fatkhatainString = {"An",   "Ban",  "Tan",  "Tsan", "Jan",  "Khan", "Khon", "Dan",  "Dzan", "Ron",
                          "Zan",  "San",  "Syan", "Shon", "Dhon", "Thon", "Dzon", "'An",  "Ghon", "Fan",
                          "Qon",  "Kan",  "Lan",  "Man",  "Nan",  "Wan",  "Han",  "Lanmanlif", "an", "Yan",
                          "Banan", "Banantan", "Bananyannanan", "Nananro"};
    t.kasrohtainString = {"In",   "Bin",  "Tin",  "Tsin", "Jin",  "Hin",  "Khin", "Din",  "Dzin", "Rin",
                          "Zin",  "Sin",  "Syin", "Shin", "Dhin", "Thin", "Dzin", "'In",  "Ghin", "Fin",
                          "Qin",  "Kin",  "Lin",  "Min",  "Nin",  "Win",  "Hin",  "Linminlinf", "in", "Yin",
                          "Binin", "Binintin", "Bininyinninin", "Nininro"};
    t.dummatainString = {"Un",   "Bun",  "Tun",  "Tsun", "Jun",  "Hun",  "Khun", "Dun",  "Dzun", "Run",
                         "Zun",  "Sun",  "Syun", "Shun", "Dhun", "Thun", "Dzun", "'Un",  "Ghun", "Fun",
                         "Qun",  "Kun",  "Lun",  "Mun",  "Nun",  "Wun",  "Hun",  "Lunmunlunf", "un", "Yun",
                         "Bunun", "Bununtun", "Bununyunnunun", "Nununro"};
    t.sukunTasydidString = {"ahlika", "'alaikum", "awalam", "biidznihi", "ab",        "ad",        "aj",
                            "ath",    "aq",       "kabbaro", "yukabbiru", "rottala", "yurottilu"};
    return t;
}

// Letter-page rows 27 ("Lamalif") and 28 ("Hamzah") have no detail page.
TextTable withoutLamalifHamzah(const TextTable& rows)
{
    TextTable out;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i != 27 && i != 28) out.push_back(rows[i]);
    return out;
}

}  // namespace

const LetterPageTables& LetterPageTables::get()
{
    static const LetterPageTables tables = buildLetterPageTables();
    return tables;
}

const Latin& Latin::get()
{
    static const Latin latin = [] {
        const LetterPageTables& p = LetterPageTables::get();
        Latin l;
        for (TextTable LetterTexts::*table :
             {&LetterTexts::hijaiyahIndo, &LetterTexts::hijaiyahEnglish, &LetterTexts::fatkhaString,
              &LetterTexts::kasrohString, &LetterTexts::dummaString, &LetterTexts::fatkhatainString,
              &LetterTexts::kasrohtainString, &LetterTexts::dummatainString})
            l.*table = withoutLamalifHamzah(p.*table);
        l.sukunTasydidString = p.sukunTasydidString;  // no letter rows to drop
        return l;
    }();
    return latin;
}

}  // namespace qa
