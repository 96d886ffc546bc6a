#include "engine/Fields.h"

#include <algorithm>
#include <filesystem>

namespace qa {

std::string Sprite::name() const { return std::filesystem::path(path).stem().string(); }

void Fields::rejectUnknown(std::initializer_list<const char*> ignored) const
{
    if (!data_.is_object()) return;
    for (const auto& [key, value] : data_.items()) {
        bool known = std::find(asked_.begin(), asked_.end(), key) != asked_.end() ||
                     std::any_of(ignored.begin(), ignored.end(), [&](const char* k) { return key == k; });
        if (!known) fail(where_ + ": field '" + key + "'", "the script has no such field");
    }
}

}  // namespace qa
