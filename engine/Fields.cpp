/*
 * Turns JSON numbers into int or float without silent wrapping or rounding to whole, and reports
 * leftover keys; every failure is a SceneError that begins with the caller's `where`.
 */
#include "engine/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace qa {

int readWholeNumber(const nlohmann::json& j, const std::string& where)
{
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer is also true for it: 18446744073709551615
    // read as int64 would turn into -1 and pass the range test.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::uint64_t(hi)) throw SceneError(where + ": " + j.dump() + " is out of range");
        return int(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < lo || v > hi) throw SceneError(where + ": " + j.dump() + " is out of range");
        return int(v);
    }
    if (!j.is_number()) throw SceneError(where + ": expected a whole number");
    double v = j.get<double>();
    // A number written as 3.0 is accepted as 3, while 2.5 is refused; infinity equals its own
    // floor and is left to the range test below.
    if (v != std::floor(v)) throw SceneError(where + ": expected a whole number, not " + j.dump());
    if (!(v >= lo && v <= hi)) throw SceneError(where + ": " + j.dump() + " is out of range");
    return int(v);
}

float readRealNumber(const nlohmann::json& j, const std::string& where)
{
    if (!j.is_number()) throw SceneError(where + ": expected a number");
    double v = j.get<double>();
    // Written as a negation so that NaN, which fails every comparison, is refused too; the test
    // precedes the cast because narrowing an out-of-range double is undefined.
    if (!(std::fabs(v) <= double(std::numeric_limits<float>::max())))
        throw SceneError(where + ": " + j.dump() + " is out of range");
    return float(v);
}

std::string Sprite::name() const { return std::filesystem::path(path).stem().string(); }

// Call this after the fields have been read: asked_ gains each name as it is asked for, even when
// the key is absent, so an earlier call would refuse valid keys.
void Fields::rejectUnknown(std::initializer_list<const char*> ignored) const
{
    if (!data_.is_object()) return;
    for (const auto& item : data_.items()) {
        const std::string& key = item.key();
        bool known = std::find(asked_.begin(), asked_.end(), key) != asked_.end() ||
                     std::any_of(ignored.begin(), ignored.end(), [&](const char* k) { return key == k; });
        if (!known) fail(where_ + ": field '" + key + "'", "the script has no such field");
    }
}

}  // namespace qa
