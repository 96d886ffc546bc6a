// Calendar days as whole numbers (days since 1970-01-01), so schedules add and compare days
// without a clock; the dates come in and go out as "YYYY-MM-DD".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qa {

// The day of a "YYYY-MM-DD" date (years 1970 to 9999); nullopt for anything else, a 31 April too.
std::optional<int> dayOfDate(std::string_view date);
std::string dateOfDay(int day);

}  // namespace qa
