// The Latin tables: row counts of both sets and the rows that move when the detail set drops
// "Lamalif" and "Hamzah".
#include "frame/LetterNames.h"
#include "learning/LetterTables.h"
#include "quiz/TebakHijaiyah.h"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace qa;

TEST_CASE("both table sets have their row counts")
{
    const LetterPageTables& p = LetterPageTables::get();
    const Latin& d = Latin::get();
    struct Case { const char* table; const TextTable& rows; std::size_t count; };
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
    const Case cases[] = {
        // letter-page set
        {"letter id", p.hijaiyahList, 0, "1_alif"},       {"letter id", p.hijaiyahList, 6, "7_kho"},
        {"letter id", p.hijaiyahList, 29, "30_ya"},       {"Indonesian name", p.hijaiyahIndo, 6, "Kho"},
        {"English name", p.hijaiyahEnglish, 6, "Khaa"},   {"Indonesian name", p.hijaiyahIndo, 27, "Lamalif"},
        {"Indonesian name", p.hijaiyahIndo, 28, "Hamzah"}, {"kasrah example", p.kasrohString, 30, "Bashiiri"},
        {"dammah example", p.dummaString, 32, "Yakuunu"}, {"fathatain example", p.fatkhatainString, 32, "Bananyannanan"},
        {"tasydid", p.sukunTasydidString, 12, "yurottilu"},
        // detail set: row 27 is "Ya", the examples move down by two
        {"detail name", d.hijaiyahIndo, 26, "Ha"},        {"detail name", d.hijaiyahIndo, 27, "Ya"},
        {"detail English", d.hijaiyahEnglish, 27, "Yaa"}, {"detail kasrah", d.kasrohString, 27, "Yi"},
        {"detail fathah", d.fatkhaString, 28, "Baa"},     {"detail fathah", d.fatkhaString, 31, "Naaro"},
        {"detail dammah", d.dummaString, 30, "Yakuunu"},  {"detail dammatain", d.dummatainString, 27, "Yun"},
        {"detail name", d.hijaiyahIndo, 4, "Jim"},
    };
    for (const auto& c : cases) {
        CAPTURE(c.where);
        CAPTURE(c.row);
        REQUIRE(c.row < c.rows.size());
        CHECK(c.rows[c.row] == c.text);
    }
    CHECK(d.sukunTasydidString == p.sukunTasydidString);
    for (const auto& name : d.hijaiyahIndo) CHECK((name != "Lamalif" && name != "Hamzah"));
}

TEST_CASE("no two letters share a name in either language, on any screen that names them")
{
    const LetterPageTables& p = LetterPageTables::get();
    const Latin& d = Latin::get();
    auto column = [](const TebakHijaiyah::Table& t) {
        std::vector<std::string> out;
        for (const auto& row : t) out.push_back(row[0]);
        return out;
    };
    struct Case { const char* where; std::vector<std::string> names; };
    const Case cases[] = {
        {"letter pages, Indonesian", p.hijaiyahIndo}, {"letter pages, English", p.hijaiyahEnglish},
        {"detail pages, Indonesian", d.hijaiyahIndo}, {"detail pages, English", d.hijaiyahEnglish},
        {"letter quiz, Indonesian", column(TebakHijaiyah::kListSoal)},
        {"letter quiz, English", column(TebakHijaiyah::kListSoalEnglish)},
    };
    for (const auto& c : cases) {
        CAPTURE(c.where);
        CHECK(sharedNames(c.names).empty());
    }
    // The English names as they were, ta and tho both "Taa'": the check finds it.
    const std::vector<std::string> before = {"Aleef", "Baa'", "Taa'", "Thaa'", "Jeem", "Haa'", "Kha'", "Daal", "Thaal",
                                             "Raa'", "Zaay", "Seen", "Sheen", "Saad", "Daad", "Taa'", "Zaa'", "'Ayn", "Ghayn",
                                             "Faa'", "Qaaf", "Kaaf", "Laam", "Meem", "Nuun", "Waaw", "Ha'", "Lamalif",
                                             "Hamzah", "Yaa'"};
    CHECK(sharedNames(before) == std::vector<std::string>{"Taa'"});
    // Each quiz row asks by the name the letter's own page shows.
    for (std::size_t row = 0; row < TebakHijaiyah::kLetterOfRow.size(); ++row) {
        CAPTURE(row);
        CHECK(TebakHijaiyah::kListSoal[row][0] == letterName(TebakHijaiyah::kLetterOfRow[row], true));
        CHECK(TebakHijaiyah::kListSoalEnglish[row][0] == letterName(TebakHijaiyah::kLetterOfRow[row], false));
    }
}

TEST_CASE("the letters' data the pictures are made from names every letter as the app does")
{
    // tools/data/hijaiyah.json feeds the puzzle's name cards and the memory cards.
    std::ifstream in(std::string(QALAMORA_ASSET_DIR) + "/../tools/data/hijaiyah.json");
    REQUIRE(in);
    auto data = nlohmann::json::parse(in);
    REQUIRE(data["letters"].size() == kLetterNames.size());
    for (std::size_t i = 0; i < kLetterNames.size(); ++i) {
        const auto& row = data["letters"][i];
        CAPTURE(kLetterNames[i].id);
        CHECK(row["id"] == kLetterNames[i].id);
        CHECK(row["name_id"] == kLetterNames[i].indonesian);
        CHECK(row["name_en"] == kLetterNames[i].english);
    }
}
