// Written by tools/gen_tables.py from tools/data/hijaiyah.json: edit that and run it.
#include "frame/LetterNames.h"

namespace qa {

// Each entry is id, Indonesian name, English name. The columns must not be mixed up: "Kha" is the
// Indonesian name of 6_kha, while "Kha'" is the English name of 7_kho. All 30 places must be
// filled, since a shorter list would end in null ids, which letterName cannot compare.
const std::array<LetterName, 30> kLetterNames = {{
    {"1_alif", "Alif", "Aleef"}, {"2_ba", "Ba", "Baa'"}, {"3_ta", "Ta", "Taa'"},
    {"4_tsa", "Tsa", "Thaa'"}, {"5_ja", "Jim", "Jeem"}, {"6_kha", "Kha", "Haa'"},
    {"7_kho", "Kho", "Kha'"}, {"8_dal", "Dal", "Daal"}, {"9_dzal", "Dzal", "Thaal"},
    {"10_ro", "Ro'", "Raa'"}, {"11_za", "Zai", "Zaay"}, {"12_sin", "Sin", "Seen"},
    {"13_syin", "Syin", "Sheen"}, {"14_sho", "Shod", "Saad"}, {"15_dlo", "Dhod", "Daad"},
    {"16_tho", "Tho", "Toa"}, {"17_dzo", "Dzo", "Zaa'"}, {"18_ain", "'Ain", "'Ayn"},
    {"19_ghoin", "Ghoin", "Ghayn"}, {"20_fa", "Fa", "Faa'"}, {"21_qof", "Qof", "Qaaf"},
    {"22_kaf", "Kaf", "Kaaf"}, {"23_lam", "Lam", "Laam"}, {"24_mim", "Mim", "Meem"},
    {"25_nun", "Nun", "Nuun"}, {"26_wau", "Wawu", "Waaw"}, {"27_ha", "Ha", "Ha'"},
    {"28_lamalif", "Lamalif", "Lamalif"}, {"29_hamzah", "Hamzah", "Hamzah"},
    {"30_ya", "Ya", "Yaa'"},
}};

}  // namespace qa
