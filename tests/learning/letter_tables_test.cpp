// The Latin tables: row counts of both sets and the rows that move when the detail set drops
// "Lamalif" and "Hamzah".
#include "learning/LetterTables.h"

#include <doctest/doctest.h>

using namespace qa;

TEST_CASE("both table sets have their row counts")
{
    const LetterPageTables& p = LetterPageTables::get();
    const Latin& d = Latin::get();
    // The tables are held by reference, so listing them copies nothing; p and d are declared first
    // and outlive the array.
    struct Case { const char* table; const TextTable& rows; std::size_t count; };
    // Six tables of the second set are two rows shorter than their partners: 30 becomes 28, 34
    // becomes 32 and 33 becomes 31. The sukun and tasydid table has 13 rows in both sets.
    const Case cases[] = {
        {"hijaiyahList", p.hijaiyahList, 30},        {"hijaiyahIndo", p.hijaiyahIndo, 30},
        {"hijaiyahEnglish", p.hijaiyahEnglish, 30},  {"fatkhaString", p.fatkhaString, 34},
        {"kasrohString", p.kasrohString, 34},        {"dummaString", p.dummaString, 33},
        {"fatkhatainString", p.fatkhatainString, 34}, {"kasrohtainString", p.kasrohtainString, 34},
        {"dummatainString", p.dummatainString, 34},  {"sukunTasydidString", p.sukunTasydidString, 13},
        {"Latin.hijaiyahIndo", d.hijaiyahIndo, 28},  {"Latin.hijaiyahEnglish", d.hijaiyahEnglish, 28},
        {"Latin.fatkhaString", d.fatkhaString, 32},  {"Latin.kasrohString", d.kasrohString, 32},
        {"Latin.dummaString", d.dummaString, 31},    {"Latin.fatkhatainString", d.fatkhatainString, 32},
        {"Latin.kasrohtainString", d.kasrohtainString, 32}, {"Latin.dummatainString", d.dummatainString, 32},
        {"Latin.sukunTasydidString", d.sukunTasydidString, 13},
    };
    for (const auto& c : cases) {
        CAPTURE(c.table);
        CHECK(c.rows.size() == c.count);
    }
}

TEST_CASE("rows the screens depend on")
{
    const LetterPageTables& p = LetterPageTables::get();
    const Latin& d = Latin::get();
    struct Case { const char* where; const TextTable& rows; std::size_t row; const char* text; };
    // Rows count from 0, so "7_kho" is row 6. Ya shows the shift: it is row 29 on the letter page,
    // and without the rows 27 and 28 it becomes row 27. In the same way "Yakuunu" moves from row
    // 32 to row 30. Rows before the gap, such as "Jim" at 4, keep their place.
    const Case cases[] = {
        // letter-page set
        {"letter id", p.hijaiyahList, 0, "1_alif"},       {"letter id", p.hijaiyahList, 6, "7_kho"},
        {"letter id", p.hijaiyahList, 29, "30_ya"},       {"Indonesian name", p.hijaiyahIndo, 6, "Kho"},
        {"English name", p.hijaiyahEnglish, 6, "Kha'"},   {"Indonesian name", p.hijaiyahIndo, 27, "Lamalif"},
        {"Indonesian name", p.hijaiyahIndo, 28, "Hamzah"}, {"kasrah example", p.kasrohString, 30, "Bashiiri"},
        {"dammah example", p.dummaString, 32, "Yakuunu"}, {"fathatain example", p.fatkhatainString, 32, "Bananyannanan"},
        {"tasydid", p.sukunTasydidString, 12, "yurottilu"},
        // detail set: row 27 is "Ya", the examples move down by two
        {"detail name", d.hijaiyahIndo, 26, "Ha"},        {"detail name", d.hijaiyahIndo, 27, "Ya"},
        {"detail English", d.hijaiyahEnglish, 27, "Yaa'"}, {"detail kasrah", d.kasrohString, 27, "Yi"},
        {"detail fathah", d.fatkhaString, 28, "Baa"},     {"detail fathah", d.fatkhaString, 31, "Naaro"},
        {"detail dammah", d.dummaString, 30, "Yakuunu"},  {"detail dammatain", d.dummatainString, 27, "Yun"},
        {"detail name", d.hijaiyahIndo, 4, "Jim"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.where);
        CAPTURE(c.row);
        // REQUIRE ends the test case here when a table is too short; with CHECK the next line
        // would still run and index past the end.
        REQUIRE(c.row < c.rows.size());
        CHECK(c.rows[c.row] == c.text);
    }
    // This table is compared whole, so a change to one set must be made in the other as well.
    CHECK(d.sukunTasydidString == p.sukunTasydidString);
    // The inner parentheses hand doctest one finished bool, since its macros cannot take apart an
    // expression joined with &&.
    for (const auto& name : d.hijaiyahIndo) CHECK((name != "Lamalif" && name != "Hamzah"));
}
