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
    // In the detail set each letter table is two rows shorter (30 to 28, 34 to 32, 33 to 31),
    // while the sukun and tasydid table keeps its 13 rows. Both dammah tables are one row shorter
    // than the other syllable tables, having three examples where those have four.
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
    // Rows count from 0, so "7_kho" is row 6. "Yakuunu" is row 32 in the letter-page set and row
    // 30 in the detail set, because the dropped rows 27 and 28 come before it; rows up to 26 keep
    // their place, as "Jim" in row 4 does.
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
        // Stops the test on a table that is too short, before the next line reads past its end.
        REQUIRE(c.row < c.rows.size());
        CHECK(c.rows[c.row] == c.text);
    }
    CHECK(d.sukunTasydidString == p.sukunTasydidString);
    // doctest cannot take apart an expression joined with &&, so the inner parentheses hand it
    // over as a single bool.
    for (const auto& name : d.hijaiyahIndo) CHECK((name != "Lamalif" && name != "Hamzah"));
}

namespace {

// The letter pages' tables, row by row: id, Indonesian name, English name, then the syllables
// under fathah, kasrah, dammah, fathatain, kasratain and dammatain ("" where a table has no
// such row). Only ط's English name is not "Taa'", which ت bears.
struct PageRow { const char* cells[9]; };
// Rows 0 to 29 are the letters and rows 30 to 33 the examples, which have no id or name. Empty
// cells may stand only at the foot of a column: the test skips them without leaving a gap, so one
// in the middle would move the rows after it up. The last dammah cell is empty, hence 33 rows
// there and 34 in the other syllable tables.
const PageRow kPageRows[] = {
    {{"1_alif", "Alif", "Aleef", "A", "I", "U", "An", "In", "Un"}},
    {{"2_ba", "Ba", "Baa'", "Ba", "Bi", "Bu", "Ban", "Bin", "Bun"}},
    {{"3_ta", "Ta", "Taa'", "Ta", "Ti", "Tu", "Tan", "Tin", "Tun"}},
    {{"4_tsa", "Tsa", "Thaa'", "Tsa", "Tsi", "Tsu", "Tsan", "Tsin", "Tsun"}},
    {{"5_ja", "Jim", "Jeem", "Ja", "Ji", "Ju", "Jan", "Jin", "Jun"}},
    {{"6_kha", "Kha", "Haa'", "Kha", "Hi", "Hu", "Khan", "Hin", "Hun"}},
    {{"7_kho", "Kho", "Kha'", "Kho", "Khi", "Khu", "Khon", "Khin", "Khun"}},
    {{"8_dal", "Dal", "Daal", "Da", "Di", "Du", "Dan", "Din", "Dun"}},
    {{"9_dzal", "Dzal", "Thaal", "Dza", "Dzi", "Dzu", "Dzan", "Dzin", "Dzun"}},
    {{"10_ro", "Ro'", "Raa'", "Ro", "Ri", "Ru", "Ron", "Rin", "Run"}},
    {{"11_za", "Zai", "Zaay", "Za", "Zi", "Zu", "Zan", "Zin", "Zun"}},
    {{"12_sin", "Sin", "Seen", "Sa", "Si", "Su", "San", "Sin", "Sun"}},
    {{"13_syin", "Syin", "Sheen", "Sya", "Syi", "Syu", "Syan", "Syin", "Syun"}},
    {{"14_sho", "Shod", "Saad", "Sho", "Shi", "Shu", "Shon", "Shin", "Shun"}},
    {{"15_dlo", "Dhod", "Daad", "Dho", "Dhi", "Dhu", "Dhon", "Dhin", "Dhun"}},
    {{"16_tho", "Tho", "Toa", "Tho", "Thi", "Thu", "Thon", "Thin", "Thun"}},
    {{"17_dzo", "Dzo", "Zaa'", "Dzo", "Dzi", "Dzu", "Dzon", "Dzin", "Dzun"}},
    {{"18_ain", "'Ain", "'Ayn", "'A", "'i", "'U", "'An", "'In", "'Un"}},
    {{"19_ghoin", "Ghoin", "Ghayn", "Gho", "Ghi", "Ghu", "Ghon", "Ghin", "Ghun"}},
    {{"20_fa", "Fa", "Faa'", "Fa", "Fi", "Fu", "Fan", "Fin", "Fun"}},
    {{"21_qof", "Qof", "Qaaf", "Qo", "Qi", "Qu", "Qon", "Qin", "Qun"}},
    {{"22_kaf", "Kaf", "Kaaf", "Ka", "Ki", "Ku", "Kan", "Kin", "Kun"}},
    {{"23_lam", "Lam", "Laam", "La", "Li", "Lu", "Lan", "Lin", "Lun"}},
    {{"24_mim", "Mim", "Meem", "Ma", "Mi", "Mu", "Man", "Min", "Mun"}},
    {{"25_nun", "Nun", "Nuun", "Na", "Ni", "Nu", "Nan", "Nin", "Nun"}},
    {{"26_wau", "Wawu", "Waaw", "Wa", "Wi", "Wu", "Wan", "Win", "Wun"}},
    {{"27_ha", "Ha", "Ha'", "Ha", "Hi", "Hu", "Han", "Hin", "Hun"}},
    {{"28_lamalif", "Lamalif", "Lamalif", "Lamalif", "Limilif", "Lumulif", "Lanmanlif", "Linminlinf", "Lunmunlunf"}},
    {{"29_hamzah", "Hamzah", "Hamzah", "A", "i", "U", "an", "in", "un"}},
    {{"30_ya", "Ya", "Yaa'", "Ya", "Yi", "Yu", "Yan", "Yin", "Yun"}},
    {{"", "", "", "Baa", "Bashiiri", "Yaquulu", "Banan", "Binin", "Bunun"}},
    {{"", "", "", "Baata", "Qodiiri", "Yatuubu", "Banantan", "Binintin", "Bununtun"}},
    {{"", "", "", "Baayanaa", "Khakiimi", "Yakuunu", "Bananyannanan", "Bininyinninin", "Bununyunnunun"}},
    {{"", "", "", "Naaro", "Kabiiri", "", "Nananro", "Nininro", "Nununro"}},
};

}  // namespace

// Builds the expected tables of both sets from kPageRows, column by column, so a syllable that
// changes has to be changed there only once and is then demanded of both sets.
TEST_CASE("every row of both table sets, in both languages, as the letter pages and the detail pages show it")
{
    const LetterPageTables& p = LetterPageTables::get();
    const Latin& d = Latin::get();
    // names, page and detail run parallel to the nine cells of a PageRow: a column added to one
    // must go in at the same place in the others.
    const char* names[] = {"hijaiyahList", "hijaiyahIndo", "hijaiyahEnglish", "fatkhaString", "kasrohString",
                           "dummaString", "fatkhatainString", "kasrohtainString", "dummatainString"};
    const TextTable* page[] = {&p.hijaiyahList, &p.hijaiyahIndo, &p.hijaiyahEnglish, &p.fatkhaString, &p.kasrohString,
                               &p.dummaString, &p.fatkhatainString, &p.kasrohtainString, &p.dummatainString};
    // The letter ids are compared for the letter pages only, so the first place is null and the
    // loop skips the detail check there.
    const TextTable* detail[] = {nullptr, &d.hijaiyahIndo, &d.hijaiyahEnglish, &d.fatkhaString, &d.kasrohString,
                                 &d.dummaString, &d.fatkhatainString, &d.kasrohtainString, &d.dummatainString};
    for (std::size_t column = 0; column < std::size(names); ++column) {
        CAPTURE(names[column]);
        TextTable want, wantDetail;
        for (std::size_t row = 0; row < std::size(kPageRows); ++row)
            if (*kPageRows[row].cells[column]) {
                want.push_back(kPageRows[row].cells[column]);
                // The row numbers are those of kPageRows: "Ya", row 29 there, becomes row 27 of
                // wantDetail, and "Baa", row 30, becomes row 28.
                if (row != 27 && row != 28) wantDetail.push_back(kPageRows[row].cells[column]);  // no lam-alif, no hamzah
            }
        // Whole tables are compared, so a missing, extra or swapped row fails as well as a changed
        // text.
        CHECK(*page[column] == want);
        if (detail[column]) CHECK(*detail[column] == wantDetail);
    }
    const TextTable sukunTasydid = {"ahlika", "'alaikum", "awalam", "biidznihi", "ab", "ad", "aj",
                                    "ath", "aq", "kabbaro", "yukabbiru", "rottala", "yurottilu"};
    CHECK(p.sukunTasydidString == sukunTasydid);
    CHECK(d.sukunTasydidString == sukunTasydid);
}

TEST_CASE("no two letters share a name in either language, on any screen that names them")
{
    const LetterPageTables& p = LetterPageTables::get();
    const Latin& d = Latin::get();
    // Takes the first cell of each quiz row, where the name stands, so that the quiz tables can go
    // through the same check as the plain name lists.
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
    // "Taa'" stands at indexes 2 and 15 yet is reported once. The empty results above therefore
    // come from a check that does find repeats.
    CHECK(sharedNames(before) == std::vector<std::string>{"Taa'"});
    // In English each quiz row asks by the name the letter's own page shows.
    for (std::size_t row = 0; row < TebakHijaiyah::kLetterOfRow.size(); ++row) {
        CAPTURE(row);
        // Quiz rows are matched to letters through kLetterOfRow and not by their own index. The
        // false asks letterName for the English name.
        CHECK(TebakHijaiyah::kListSoalEnglish[row][0] == letterName(TebakHijaiyah::kLetterOfRow[row], false));
    }
}

TEST_CASE("the letters' data the pictures are made from names every letter as the app does")
{
    // tools/data/hijaiyah.json feeds the puzzle's name cards and the memory cards.
    std::ifstream in(std::string(QALAMORA_ASSET_DIR) + "/../tools/data/hijaiyah.json");
    REQUIRE(in);
    auto data = nlohmann::json::parse(in);
    // Without a "letters" key the lookup yields null, whose size is 0, so the test stops here and
    // not inside the loop. Equal lengths also keep the index below within both lists.
    REQUIRE(data["letters"].size() == kLetterNames.size());
    for (std::size_t i = 0; i < kLetterNames.size(); ++i) {
        // Letters are matched by position, not looked up by id, so the file must keep the order of
        // kLetterNames: two swapped entries fail even when each is right in itself.
        const auto& row = data["letters"][i];
        CAPTURE(kLetterNames[i].id);
        CHECK(row["id"] == kLetterNames[i].id);
        CHECK(row["name_id"] == kLetterNames[i].indonesian);
        CHECK(row["name_en"] == kLetterNames[i].english);
    }
}
