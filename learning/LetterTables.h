// The Latin lines of the letter pages and the detail pages. The Arabic itself is never text:
// sprites draw it and clips speak it; these tables give the transliteration shown beside them.
#pragma once

#include <string>
#include <vector>

namespace qa {

using TextTable = std::vector<std::string>;

// The text tables both sets have, under the same names.
struct LetterTexts {
    TextTable hijaiyahIndo;
    TextTable hijaiyahEnglish;
    TextTable fatkhaString;
    TextTable kasrohString;
    TextTable dummaString;
    TextTable fatkhatainString;
    TextTable kasrohtainString;
    TextTable dummatainString;
    TextTable sukunTasydidString;
};

// The letter pages' syllable tables, fatkhaString to sukunTasydidString, written from
// tools/data/hijaiyah.json into learning/LetterSyllablesTable.cpp by tools/gen_tables.py.
void fillSyllables(LetterTexts& t);

// The letter-page set: 30 letter rows (with "Lamalif" and "Hamzah"), then each harakat's
// longer examples.
struct LetterPageTables : LetterTexts {
    TextTable hijaiyahList;  // object names of the letter buttons, "1_alif" to "30_ya"

    static constexpr int kLetterRows = 30;
    static const LetterPageTables& get();
};

// The detail set: the same tables without the "Lamalif" and "Hamzah" rows (letter-page rows
// 27 and 28), so detail row 27 is "Ya" and the examples move down by two. Built from the
// letter-page set the first time a detail page asks.
struct Latin : LetterTexts {
    static constexpr int kLetterRows = 28;
    static const Latin& get();
};

}  // namespace qa
