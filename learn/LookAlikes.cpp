/*
 * Answers which letters resemble a given one, by scanning the tables of LookAlikesTable.cpp on
 * each call. Letters in no table, such as lam or mim, give empty lists.
 */
#include "learn/LookAlikes.h"

#include "learn/Hijaiyah.h"

#include <algorithm>

namespace qa {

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
        // The tables hold each pair one way round; matching either side makes the relation mutual.
        if (other >= 0 && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
    return out;
}

bool hardSound(int letter)
{
    // The range test must come first, since the letter then indexes kHijaiyah.
    return letter >= 0 && letter < kHijaiyahLetters &&
           std::find(kHardSounds.begin(), kHardSounds.end(), kHijaiyah[std::size_t(letter)].id) != kHardSounds.end();
}

std::vector<int> lookAlikes(int letter)
{
    std::vector<int> out = dotSiblings(letter);
    // For sin, the siblings give syin and the sounds tsa, syin and sho; the result is syin, tsa,
    // sho.
    for (int other : soundAlikes(letter))
        if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    return out;
}

}  // namespace qa
