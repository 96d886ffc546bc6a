// Written by tools/gen_tables.py from tools/data/hijaiyah.json: edit that and run it.
#include "learning/LetterTables.h"

namespace qa {

// Each assignment replaces the whole table, so a second call on the same object gives the same
// result; hijaiyahIndo and hijaiyahEnglish are left for the caller to fill. Rows are told apart by
// position: except in sukunTasydidString, indexes 0 to 29 are the letter rows and the longer
// examples start at 30.
void fillSyllables(LetterTexts& t)
{
    t.fatkhaString = {
        "A", "Ba", "Ta", "Tsa", "Ja", "Kha", "Kho", "Da", "Dza", "Ro", "Za", "Sa", "Sya", "Sho",
        "Dho", "Tho", "Dzo", "'A", "Gho", "Fa", "Qo", "Ka", "La", "Ma", "Na", "Wa", "Ha", "Lamalif",
        "A", "Ya", "Baa", "Baata", "Baayanaa", "Naaro",
    };
    // Texts repeat within a table, so a row cannot be found by its text: "Hi" stands at indexes 5
    // and 26, "Dzi" at 8 and 16.
    t.kasrohString = {
        "I", "Bi", "Ti", "Tsi", "Ji", "Hi", "Khi", "Di", "Dzi", "Ri", "Zi", "Si", "Syi", "Shi",
        "Dhi", "Thi", "Dzi", "'i", "Ghi", "Fi", "Qi", "Ki", "Li", "Mi", "Ni", "Wi", "Hi", "Limilif",
        "i", "Yi", "Bashiiri", "Qodiiri", "Khakiimi", "Kabiiri",
    };
    // Three examples follow the letter rows here, not four, so this table has 33 rows and its last
    // index is 32.
    t.dummaString = {
        "U", "Bu", "Tu", "Tsu", "Ju", "Hu", "Khu", "Du", "Dzu", "Ru", "Zu", "Su", "Syu", "Shu",
        "Dhu", "Thu", "Dzu", "'U", "Ghu", "Fu", "Qu", "Ku", "Lu", "Mu", "Nu", "Wu", "Hu", "Lumulif",
        "U", "Yu", "Yaquulu", "Yatuubu", "Yakuunu",
    };
    t.fatkhatainString = {
        "An", "Ban", "Tan", "Tsan", "Jan", "Khan", "Khon", "Dan", "Dzan", "Ron", "Zan", "San",
        "Syan", "Shon", "Dhon", "Thon", "Dzon", "'An", "Ghon", "Fan", "Qon", "Kan", "Lan", "Man",
        "Nan", "Wan", "Han", "Lanmanlif", "an", "Yan", "Banan", "Banantan", "Bananyannanan",
        "Nananro",
    };
    t.kasrohtainString = {
        "In", "Bin", "Tin", "Tsin", "Jin", "Hin", "Khin", "Din", "Dzin", "Rin", "Zin", "Sin",
        "Syin", "Shin", "Dhin", "Thin", "Dzin", "'In", "Ghin", "Fin", "Qin", "Kin", "Lin", "Min",
        "Nin", "Win", "Hin", "Linminlinf", "in", "Yin", "Binin", "Binintin", "Bininyinninin",
        "Nininro",
    };
    t.dummatainString = {
        "Un", "Bun", "Tun", "Tsun", "Jun", "Hun", "Khun", "Dun", "Dzun", "Run", "Zun", "Sun",
        "Syun", "Shun", "Dhun", "Thun", "Dzun", "'Un", "Ghun", "Fun", "Qun", "Kun", "Lun", "Mun",
        "Nun", "Wun", "Hun", "Lunmunlunf", "un", "Yun", "Bunun", "Bununtun", "Bununyunnunun",
        "Nununro",
    };
    // No letter rows here: the 13 examples start at index 0.
    t.sukunTasydidString = {
        "ahlika", "'alaikum", "awalam", "biidznihi", "ab", "ad", "aj", "ath", "aq", "kabbaro",
        "yukabbiru", "rottala", "yurottilu",
    };
}

}  // namespace qa
