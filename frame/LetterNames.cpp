/*
 * Looks a letter's name up by its whole id and finds names that occur more than once in a list.
 */
#include "frame/LetterNames.h"

#include <algorithm>

namespace qa {

std::string letterName(std::string_view letterId, bool indonesian)
{
    for (const LetterName& l : kLetterNames)
        if (letterId == l.id) return indonesian ? l.indonesian : l.english;
    return {};
}

std::vector<std::string> sharedNames(const std::vector<std::string>& names)
{
    std::vector<std::string> shared;
    // For Ba, Ta, Ba the second Ba is already in `shared`, so the result is one Ba.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::count(names.begin(), names.end(), names[i]) > 1 &&
            std::find(shared.begin(), shared.end(), names[i]) == shared.end())
            shared.push_back(names[i]);
    return shared;
}

}  // namespace qa
