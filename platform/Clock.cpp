/*
 * Turns the system time into the local calendar date as YYYY-MM-DD text, empty when the local
 * conversion fails.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <ctime>

namespace qa {

std::string Clock::today()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

}  // namespace qa
