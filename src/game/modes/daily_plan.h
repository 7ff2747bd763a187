#pragma once
// The daily bomb: which built-in bomb a day plays, the order of its modules
// and its countdown, all drawn from the day's number alone, so that every
// player meets the same bomb on the same date whatever else their game did.
#include <cstdint>
#include <vector>

#include "engine/handle.h"

namespace fb {

class BombsLevelConfig;

// The countdown of a daily bomb is its usual time scaled by a factor drawn
// from this range, and never shorter than kDailyMinSeconds.
constexpr float kDailyTimeFactorMin = 0.8f;
constexpr float kDailyTimeFactorMax = 1.2f;
constexpr float kDailyMinSeconds = 10;

struct DailyPlan {
    int bombIndex = 0;       // into the candidates (DailyCandidates)
    uint64_t orderSeed = 0;  // seeds DailyModuleOrder
    float timeFactor = 1;    // applied to the bomb's usual countdown
};

// A well-mixed seed from a day number: neighbouring days share nothing.
uint64_t DaySeed(int dayNumber);

// The plan of `dayNumber` among `bombCount` candidates (bombIndex 0 when there are none).
DailyPlan PlanDailyBomb(int dayNumber, int bombCount);

// Every bomb of the packages, each once, in the order the packages list them.
std::vector<ObjectRef> DailyCandidates(const std::vector<Ref<BombsLevelConfig>>& packages);

// The solving order of a bomb of `available` modules that asks for `wanted`
// (at least 1, at most `available`): the valid mandatory indices first (up to
// `wanted`), the rest drawn from the other modules, then all shuffled.
std::vector<int> DailyModuleOrder(uint64_t seed, int available, int wanted,
                                  const std::vector<int>& mandatory);

// The daily countdown from the bomb's usual one.
float DailyCountdown(float usualSeconds, const DailyPlan& plan);

}  // namespace fb
