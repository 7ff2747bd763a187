#pragma once
// The wire-order game's level table: one record per level, in play order.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

struct Level {
    int wireAmount = 3;             // wires to cut; the controller uses at most its slot count
    float levelTime = 10;           // seconds of the cutting countdown
    float timeToShowWireOrder = 3;  // seconds the order pop-up stays unless closed
    int levelPoints = 10;           // points for defusing the level
    static void Describe(Describer<Level>& d);
};

class LevelConfig : public DataAsset {
    FB_COMPONENT(LevelConfig, DataAsset)
public:
    std::vector<Level> level;
    static void Describe(Describer<LevelConfig>& d);

    // Each takes a level index within 0 .. level.size() - 1; the caller checks it.
    int GetWireAmount(int index) const { return level[index].wireAmount; }
    int GetLevelPoints(int index) const { return level[index].levelPoints; }
    float GetLevelTime(int index) const { return level[index].levelTime; }
    float GetTimeToShowWireOrder(int index) const { return level[index].timeToShowWireOrder; }
    const std::vector<Level>& GetLevelArray() const { return level; }

    // The ranges the loader checks every level against.
    static constexpr int kMaxWires = 64;
    static constexpr float kMaxSeconds = 5999;  // 99:59 on the clock
    static constexpr int kMaxLevelPoints = 1000000;
    static constexpr int kMaxLevels = 10000;
    std::string CheckLevels() const;
};

}  // namespace fb
