/*
 * Converts between calendar dates and a running day count in which 1970-01-01 is day 0, using
 * integer arithmetic only. DayFromDate and DateFromDay are inverses of each other. ParseDate runs
 * both, so a text is accepted only if its date survives the round trip.
 */
#include "engine/calendar.h"

#include <charconv>
#include <cstdio>

namespace fb {

namespace {

struct Civil {
    int year, month, day;
};

// Counted in 400-year eras whose years start on 1 March, so that the leap day
// falls at the end of a year and every month has a fixed place.
Civil DateFromDay(int dayNumber) {
    // Day 0 traced: z = 719468 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1
    // January; the year is 369 + 1600 + 1 = 1970.
    const long z = static_cast<long>(dayNumber) + 719468;
    // Division truncates toward zero, so negative days are shifted first: z = -1 must land in era
    // -1 with doe 146096, not in era 0.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool ReadNumber(const std::string& text, size_t from, size_t length, int& out) {
    const char* begin = text.data() + from;
    auto [end, ec] = std::from_chars(begin, begin + length, out);
    return ec == std::errc() && end == begin + length;
}

}  // namespace

int DayFromDate(int year, int month, int day) {
    const long y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Months count from March = 0: 1 March gives doy 0 and 1 January gives 306.
    const long doy = (153L * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int>(era * 146097 + doe - 719468);
}

std::optional<int> ParseDate(const std::string& text) {
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadNumber(text, 0, 4, year) ||
        !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const int number = DayFromDate(year, month, day);
    // 31 February comes back as a day of March: not a date.
    const Civil back = DateFromDay(number);
    if (back.month != month || back.day != day) return std::nullopt;
    return number;
}

std::string DateText(int dayNumber) {
    const Civil c = DateFromDay(dayNumber);
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

}  // namespace fb
