/*
 * Keeps the daily try in the settings so that it counts from its start. BeginDailyTry works out
 * the streak still standing, stores a loss over it and hands the streak back; the caller must pass
 * that number on to EndDailyTry, since by then the stored streak is 0.
 */
#include "game/modes/daily_record.h"

#include <algorithm>
#include <cmath>

#include "engine/settings.h"

namespace fb {

DailyRecord ReadDailyRecord(const Settings& s) {
    DailyRecord r;
    r.played = s.HasKey(daily_keys::kLastDay);
    r.lastDay = s.GetInt(daily_keys::kLastDay);
    r.defused = s.GetInt(daily_keys::kDefused) != 0;
    // A damaged file may hold anything; what is shown stays sensible.
    r.timeLeft = std::max(0, s.GetInt(daily_keys::kTimeLeft));
    r.streak = std::max(0, s.GetInt(daily_keys::kStreak));
    r.bestStreak = std::max(r.streak, s.GetInt(daily_keys::kBestStreak));
    return r;
}

bool DailyTried(const DailyRecord& r, int day) {
    return r.played && r.lastDay >= day;
}

int DailyStreakOn(const DailyRecord& r, int day) {
    if (!r.played || !r.defused) return 0;
    // A streak of 4 from a defused day 10 reads 4 on days 10 and 11, and 0 on day 12.
    return r.lastDay == day || r.lastDay == day - 1 ? r.streak : 0;
}

int BeginDailyTry(Settings& s, int day) {
    const DailyRecord before = ReadDailyRecord(s);
    const int streak = DailyStreakOn(before, day);
    s.SetInt(daily_keys::kLastDay, day);
    s.SetInt(daily_keys::kDefused, 0);
    s.SetInt(daily_keys::kTimeLeft, 0);
    s.SetInt(daily_keys::kStreak, 0);
    return streak;
}

void EndDailyTry(Settings& s, int day, bool defused, float secondsLeft, int streakBefore) {
    // Bounded before the cast below, because converting a NaN or a float beyond int's range is
    // undefined; 12.9 is stored as 12.
    const float left = std::isfinite(secondsLeft) ? std::clamp(secondsLeft, 0.0f, 1e6f) : 0.0f;
    const int streak = defused ? streakBefore + 1 : 0;
    s.SetInt(daily_keys::kLastDay, day);
    s.SetInt(daily_keys::kDefused, defused ? 1 : 0);
    s.SetInt(daily_keys::kTimeLeft, static_cast<int>(left));
    s.SetInt(daily_keys::kStreak, streak);
    s.SetInt(daily_keys::kBestStreak, std::max(streak, s.GetInt(daily_keys::kBestStreak)));
}

}  // namespace fb
