// The name of every hijaiyah letter, one in each language, shown wherever a letter is named: the
// letter and detail pages, the quizzes, the puzzle, the parents' corner. No two letters share a
// name in either language (ت Taa' and ط Toa, ح Haa' and ه Ha'), so a child who is asked for one
// cannot be meant the other.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qa {

struct LetterName {
    const char* id;          // as the letter pages name their tiles, "1_alif" to "30_ya"
    const char* indonesian;
    const char* english;     // "Aleef" to "Yaa'"; ط is "Toa", as children's primers call it
};

// The 30 letters in the letter pages' order, "Lamalif" and "Hamzah" included; written from
// tools/data/hijaiyah.json into frame/LetterNamesTable.cpp by tools/gen_tables.py.
extern const std::array<LetterName, 30> kLetterNames;

// The letter's name in the language; "" for an id that is none of them.
std::string letterName(std::string_view letterId, bool indonesian);

// The names that more than one letter bears, each once, in the order first met.
std::vector<std::string> sharedNames(const std::vector<std::string>& names);

}  // namespace qa
