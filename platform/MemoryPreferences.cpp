/*
 * Keeps preferences in a map; each set also adds a key=value entry to the trace, even when the
 * value is unchanged.
 */
#include "platform/MemoryPreferences.h"

namespace qa {

std::optional<std::string> MemoryPreferences::get(const std::string& key)
{
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferences::set(const std::string& key, const std::string& value)
{
    values_[key] = value;
    trace_.add("pref", key + "=" + value);
}

}  // namespace qa
