// Which letters a child takes for one another: the dot siblings (one body, told apart by their
// dots: ب ت ث, ج ح خ, د ذ, ر ز, س ش, ص ض, ط ظ, ع غ, ف ق) and the sound-alikes of the sounds
// Indonesian has no letter for (ث ح خ ذ ش ص ض ط ظ ع ق), each heard as the nearest sound a child
// already knows: ث as س, ط as ت, ق as ك, and so on.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace qa {

// Written from tools/data/look_alikes.json into learn/LookAlikesTable.cpp by tools/gen_tables.py,
// letters of kHijaiyah by index: the letters of one body, in the order of the alphabet; each hard
// sound with a sound heard in its place; the hard sounds, by letter id.
extern const std::vector<std::vector<int>> kDotGroups;
extern const std::vector<std::pair<int, int>> kSoundAlikes;
extern const std::vector<std::string_view> kHardSounds;

std::vector<int> dotSiblings(int letter);  // letters of kHijaiyah, by index
std::vector<int> soundAlikes(int letter);  // both ways: س gives ث and ص, ث gives س
bool hardSound(int letter);                // a sound Indonesian children find hard
// The dot siblings, then the sound-alikes not among them: a question's first distractors.
std::vector<int> lookAlikes(int letter);

}  // namespace qa
