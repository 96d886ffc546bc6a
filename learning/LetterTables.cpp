/*
 * Builds two sets of transliteration tables, each on the first call of its get(), which returns
 * the same constant object from then on. The page set joins the names in kLetterNames with the
 * syllables from fillSyllables(); the detail set is a filtered copy of it. Tables are matched by
 * row index, so both sources must keep the same letter order.
 */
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
    fillSyllables(t);
    return t;
}

// Letter-page rows 27 ("Lamalif") and 28 ("Hamzah") have no detail page.
TextTable withoutLamalifHamzah(const TextTable& rows)
{
    TextTable out;
    // The indexes are those of the input: of 34 rows 32 remain, and row 30, the first example,
    // lands at 28.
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
        // A table added to LetterTexts stays empty in Latin until it is listed here or copied
        // below.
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
