#pragma once
// Bounds of the numbers the game's rules are built on, checked as content is
// loaded (Describer::Field with a range). They are far beyond what a designer
// needs and small enough that sums of them stay finite and clocks readable.
namespace fb::ranges {

inline constexpr float kMaxSeconds = 5999;      // a countdown, a bonus of time
inline constexpr float kMaxShortSeconds = 600;  // a hold, an offer, a notice, a module's share
inline constexpr int kMaxCount = 10000;         // levels, ranks, taps, checks, repetitions
inline constexpr int kMaxModules = 64;          // modules on one bomb
inline constexpr int kMaxXP = 1000000;          // defused bombs a rank asks for
inline constexpr int kMaxMilliseconds = 5000;   // one vibration

}  // namespace fb::ranges
