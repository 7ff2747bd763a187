#pragma once
// Calendar days as plain numbers: days since 1970-01-01 in the player's own
// calendar. The game compares days (today, yesterday) and seeds the daily bomb
// with them; the backends say which day it is (Scene::calendarDay).
#include <optional>
#include <string>

namespace fb {

// The day number of a date of the proleptic Gregorian calendar.
int DayFromDate(int year, int month, int day);
// "YYYY-MM-DD" with a real month and day, else nothing.
std::optional<int> ParseDate(const std::string& text);
// The day number as "YYYY-MM-DD".
std::string DateText(int dayNumber);

}  // namespace fb
