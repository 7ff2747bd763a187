#pragma once
// What the settings keep of the daily bomb: the day of the last try, how it
// ended (defused or not, the whole seconds left) and the streak of days in a
// row with a defused daily bomb. A try is stored as lost the moment it
// starts, so leaving the bomb or closing the game does not give a second try.
#include <string>

namespace fb {

class Settings;

namespace daily_keys {
inline constexpr const char* kLastDay = "DailyLastDay";  // day number of the last try
inline constexpr const char* kDefused = "DailyDefused";  // 1 when that try defused the bomb
inline constexpr const char* kTimeLeft = "DailyTimeLeft";
inline constexpr const char* kStreak = "DailyStreak";  // as it stood after the last try
inline constexpr const char* kBestStreak = "DailyBestStreak";
}  // namespace daily_keys

struct DailyRecord {
    bool played = false;  // a try was ever made
    int lastDay = 0;
    bool defused = false;
    int timeLeft = 0;
    int streak = 0;
    int bestStreak = 0;
};

DailyRecord ReadDailyRecord(const Settings& settings);

// Whether `day` may not have a try: one was made that day, or on a later day
// (a clock turned back earns no second try).
bool DailyTried(const DailyRecord& record, int day);

// The streak as it stands on `day`: it lives on through the day after the
// last defused try, and is broken by a lost try or a day without one.
int DailyStreakOn(const DailyRecord& record, int day);

// Stores the start of `day`'s try as a loss with the streak broken; returns
// the streak the try builds on.
int BeginDailyTry(Settings& settings, int day);

// Stores how `day`'s try ended; `streakBefore` is what BeginDailyTry returned.
void EndDailyTry(Settings& settings, int day, bool defused, float secondsLeft, int streakBefore);

}  // namespace fb
