#include "learn/LookAlikes.h"

#include "learn/Hijaiyah.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace qa {

namespace {

constexpr int at(std::string_view id) { return hijaiyahIndex(id); }

// Letters of one body, in the order of the alphabet.
const std::vector<std::vector<int>> kDotGroups = {
    {at("2_ba"), at("3_ta"), at("4_tsa")}, {at("5_ja"), at("6_kha"), at("7_kho")}, {at("8_dal"), at("9_dzal")},
    {at("10_ro"), at("11_za")},             {at("12_sin"), at("13_syin")},          {at("14_sho"), at("15_dlo")},
    {at("16_tho"), at("17_dzo")},           {at("18_ain"), at("19_ghoin")},         {at("20_fa"), at("21_qof")},
};

// A hard sound and the sound an Indonesian child hears in its place: tsa as sa, the deep ha as
// ha, kho as ka, dzal as za (and as the other dz, dzo), syin and shod as sa, dhod as da, tho as
// ta, dzo as za, 'ain as a plain a (alif), qof as ka.
const std::vector<std::pair<int, int>> kSoundAlikes = {
    {at("4_tsa"), at("12_sin")},  {at("6_kha"), at("27_ha")},   {at("7_kho"), at("22_kaf")},
    {at("9_dzal"), at("11_za")},  {at("9_dzal"), at("17_dzo")}, {at("13_syin"), at("12_sin")},
    {at("14_sho"), at("12_sin")}, {at("15_dlo"), at("8_dal")},  {at("16_tho"), at("3_ta")},
    {at("17_dzo"), at("11_za")},  {at("18_ain"), at("1_alif")}, {at("21_qof"), at("22_kaf")},
};

constexpr std::array<std::string_view, 11> kHard = {"4_tsa", "6_kha",  "7_kho",  "9_dzal", "13_syin", "14_sho",
                                                   "15_dlo", "16_tho", "17_dzo", "18_ain", "21_qof"};

}  // namespace

std::vector<int> dotSiblings(int letter)
{
    for (const auto& group : kDotGroups)
        if (std::find(group.begin(), group.end(), letter) != group.end()) {
            std::vector<int> out;
            for (int other : group)
                if (other != letter) out.push_back(other);
            return out;
        }
    return {};
}

std::vector<int> soundAlikes(int letter)
{
    std::vector<int> out;
    for (auto [hard, heardAs] : kSoundAlikes) {
        int other = hard == letter ? heardAs : heardAs == letter ? hard : -1;
        if (other >= 0 && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
    return out;
}

bool hardSound(int letter)
{
    return letter >= 0 && letter < kHijaiyahLetters &&
           std::find(kHard.begin(), kHard.end(), kHijaiyah[std::size_t(letter)].id) != kHard.end();
}

std::vector<int> lookAlikes(int letter)
{
    std::vector<int> out = dotSiblings(letter);
    for (int other : soundAlikes(letter))
        if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    return out;
}

}  // namespace qa
