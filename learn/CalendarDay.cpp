/*
 * Turns "YYYY-MM-DD" text into a count of days from 1970-01-01 and back. Reading is strict: the
 * text must have exactly that shape, and a date is accepted only if converting its day count back
 * gives the same month and day.
 */
#include "learn/CalendarDay.h"

#include <cstdio>

namespace qa {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and back (H. Hinnant's
// civil-date algorithms).
int daysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int z, int& y, int& m, int& d)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

bool digits(std::string_view s, int& out)
{
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return !s.empty();
}

}  // namespace

std::optional<int> dayOfDate(std::string_view date)
{
    int y = 0, m = 0, d = 0;
    // The fixed widths also keep digits() to four figures at most, far from overflowing an int.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    if (!digits(date.substr(0, 4), y) || !digits(date.substr(5, 2), m) || !digits(date.substr(8, 2), d))
        return std::nullopt;
    if (y < 1970 || m < 1 || m > 12 || d < 1) return std::nullopt;
    int day = daysFromCivil(y, m, d);
    int y2 = 0, m2 = 0, d2 = 0;
    civilFromDays(day, y2, m2, d2);
    // 2023-02-30 counts on to 2 March, so the month comes back as 3 and the date is refused.
    if (m2 != m || d2 != d) return std::nullopt;  // past the month's end
    return day;
}

std::string dateOfDay(int day)
{
    int y = 0, m = 0, d = 0;
    civilFromDays(day, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

}  // namespace qa
