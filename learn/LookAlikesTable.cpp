// Written by tools/gen_tables.py from tools/data/look_alikes.json: edit that and run it.
#include "learn/LookAlikes.h"
#include "learn/Hijaiyah.h"

namespace qa {

namespace {
// Runs during start-up; kHijaiyah holds only literals, so it is ready by then. An unknown id
// becomes -1 without complaint.
int at(std::string_view id) { return hijaiyahIndex(id); }
}  // namespace

// A letter belongs in one group at most, as dotSiblings stops at the first match.
const std::vector<std::vector<int>> kDotGroups = {
    {at("2_ba"), at("3_ta"), at("4_tsa")}, {at("5_ja"), at("6_kha"), at("7_kho")},
    {at("8_dal"), at("9_dzal")}, {at("10_ro"), at("11_za")}, {at("12_sin"), at("13_syin")},
    {at("14_sho"), at("15_dlo")}, {at("16_tho"), at("17_dzo")}, {at("18_ain"), at("19_ghoin")},
    {at("20_fa"), at("21_qof")},
};

// The hard sound stands first, and may have several rows: dzal is paired with both za and dzo.
const std::vector<std::pair<int, int>> kSoundAlikes = {
    {at("4_tsa"), at("12_sin")}, {at("6_kha"), at("27_ha")}, {at("7_kho"), at("22_kaf")},
    {at("9_dzal"), at("11_za")}, {at("9_dzal"), at("17_dzo")}, {at("13_syin"), at("12_sin")},
    {at("14_sho"), at("12_sin")}, {at("15_dlo"), at("8_dal")}, {at("16_tho"), at("3_ta")},
    {at("17_dzo"), at("11_za")}, {at("18_ain"), at("1_alif")}, {at("21_qof"), at("22_kaf")},
};

// Compared as text with the ids in kHijaiyah, so the spelling must match exactly.
const std::vector<std::string_view> kHardSounds = {
    "4_tsa", "6_kha", "7_kho", "9_dzal", "13_syin", "14_sho", "15_dlo", "16_tho", "17_dzo",
    "18_ain", "21_qof",
};

}  // namespace qa
