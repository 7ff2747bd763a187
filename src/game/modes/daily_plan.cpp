/*
 * Turns a day number into a fixed daily bomb without drawing on any shared random state. DaySeed
 * mixes the number into a seed, PlanDailyBomb draws the bomb index, order seed and time factor
 * from it, DailyModuleOrder starts a second generator from that order seed, and DailyCountdown
 * applies the factor. The index refers to the list DailyCandidates builds, so the count given to
 * PlanDailyBomb must be that list's size.
 */
#include "game/modes/daily_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "game/controller/bomb_info.h"

namespace fb {

uint64_t DaySeed(int dayNumber) {
    // splitmix64's finaliser over the day, offset so that day 0 is no zero seed.
    uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(dayNumber)) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

DailyPlan PlanDailyBomb(int dayNumber, int bombCount) {
    // One generator serves the whole plan, so adding, removing or reordering a draw changes the
    // fields drawn after it.
    Random draws(DaySeed(dayNumber));
    DailyPlan plan;
    plan.bombIndex = bombCount > 0 ? draws.Range(0, bombCount) : 0;
    plan.orderSeed = (static_cast<uint64_t>(draws.NextRaw()) << 32) | draws.NextRaw();
    plan.timeFactor = draws.Range(kDailyTimeFactorMin, kDailyTimeFactorMax);
    return plan;
}

std::vector<ObjectRef> DailyCandidates(const std::vector<Ref<BombsLevelConfig>>& packages) {
    std::vector<ObjectRef> all;
    for (const Ref<BombsLevelConfig>& package : packages) {
        if (!package) continue;
        for (const ObjectRef& bomb : package->GetBombsArray())
            if (bomb && std::find(all.begin(), all.end(), bomb) == all.end()) all.push_back(bomb);
    }
    return all;
}

std::vector<int> DailyModuleOrder(uint64_t seed, int available, int wanted,
                                  const std::vector<int>& mandatory) {
    // With 5 modules, a wanted 0 becomes 1 and 9 becomes 5; with none available both bounds are 0
    // and the order comes back empty.
    wanted = std::clamp(wanted, std::min(1, available), std::max(available, 0));
    std::vector<int> chosen;
    auto isChosen = [&chosen](int i) {
        return std::find(chosen.begin(), chosen.end(), i) != chosen.end();
    };
    for (int index : mandatory)
        if (static_cast<int>(chosen.size()) < wanted && index >= 0 && index < available &&
            !isChosen(index))
            chosen.push_back(index);
    std::vector<int> others;
    for (int i = 0; i < available; ++i)
        if (!isChosen(i)) others.push_back(i);
    Random draws(seed);
    while (static_cast<int>(chosen.size()) < wanted && !others.empty()) {
        const int pick = draws.Range(0, static_cast<int>(others.size()));
        chosen.push_back(others[static_cast<size_t>(pick)]);
        // Removing the pick keeps a module from being chosen twice.
        others.erase(others.begin() + pick);
    }
    // Fisher-Yates with our own range mapping, the same on every standard library.
    for (int i = static_cast<int>(chosen.size()) - 1; i > 0; --i)
        std::swap(chosen[static_cast<size_t>(i)],
                  chosen[static_cast<size_t>(draws.Range(0, i + 1))]);
    return chosen;
}

float DailyCountdown(float usualSeconds, const DailyPlan& plan) {
    // A usual 90 seconds at factor 0.8 gives 72; 10 seconds would give 8 and is raised to 10.
    return std::max(kDailyMinSeconds, std::round(usualSeconds * plan.timeFactor));
}

}  // namespace fb
