#include "game/wireorder/level_config.h"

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
}

}  // namespace fb
