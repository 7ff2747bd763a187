#include "game/wireorder/level_config.h"

#include <string>
#include <type_traits>

namespace fb {

FB_DEFINE_COMPONENT(LevelConfig)

void Level::Describe(Describer<Level>& d) {
    d.Field("wireAmount", &Level::wireAmount);
    d.Field("levelTime", &Level::levelTime);
    d.Field("timeToShowWireOrder", &Level::timeToShowWireOrder);
    d.Field("levelPoints", &Level::levelPoints);
}

void LevelConfig::Describe(Describer<LevelConfig>& d) {
    d.Field("level", &LevelConfig::level);
    d.Check(&LevelConfig::CheckLevels);
}

namespace {

// "level 2: wireAmount 0 is not within 1 .. 64", or empty when it is.
template <class T>
std::string OutOfRange(size_t index, const char* field, T value, T low, T high) {
    if (value >= low && value <= high) return {};
    auto text = [](T v) {
        std::string s = std::to_string(v);
        if constexpr (std::is_floating_point_v<T>) {
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
        }
        return s;
    };
    return "level " + std::to_string(index + 1) + ": " + field + " " + text(value) +
           " is not within " + text(low) + " .. " + text(high);
}

}  // namespace

// Ranges that every level can be played with: at least one wire to cut, a
// countdown the clock can show (under 100 minutes), points that a score can
// add up without overflowing.
std::string LevelConfig::CheckLevels() const {
    if (level.empty()) return "at least one level (the list is empty)";
    if (level.size() > static_cast<size_t>(kMaxLevels))
        return "at most " + std::to_string(kMaxLevels) + " levels";
    for (size_t i = 0; i < level.size(); ++i) {
        const Level& l = level[i];
        for (const std::string& problem :
             {OutOfRange(i, "wireAmount", l.wireAmount, 1, kMaxWires),
              OutOfRange(i, "levelTime", l.levelTime, 0.1f, kMaxSeconds),
              OutOfRange(i, "timeToShowWireOrder", l.timeToShowWireOrder, 0.0f, kMaxSeconds),
              OutOfRange(i, "levelPoints", l.levelPoints, 0, kMaxLevelPoints)})
            if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace fb
