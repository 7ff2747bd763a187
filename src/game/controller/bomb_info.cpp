#include "game/controller/bomb_info.h"

#include "game/modules/crate_event.h"

namespace fb {

FB_DEFINE_COMPONENT(BombInfo)
FB_DEFINE_COMPONENT(BombsLevelConfig)

void BombInfo::Describe(Describer<BombInfo>& d) {
    d.Field("modulesToSolve", &BombInfo::modulesToSolve);
    d.Field("_modules", &BombInfo::_modules);
    d.Field("mandatoryModulesID", &BombInfo::mandatoryModulesID);
    d.Field("extraTime", &BombInfo::extraTime);
    d.Field("fixedModuleOrder", &BombInfo::fixedModuleOrder);
    d.Field("blockingPanel", &BombInfo::blockingPanel);
    d.Field("hasExtraInstruction", &BombInfo::hasExtraInstruction);
    d.Field("extraInstructions", &BombInfo::extraInstructions);
    d.Field("specialEvent", &BombInfo::specialEvent);
}
void BombsLevelConfig::Describe(Describer<BombsLevelConfig>& d) {
    d.Field("preordered", &BombsLevelConfig::preordered);
    d.Field("bombs", &BombsLevelConfig::bombs);
}
void BombInfo::SetupModuleCompletion(ModuleClass::Callback, ModuleClass::Callback) {}
void BombInfo::DeactivateModules() {}
ObjectRef BombsLevelConfig::GetRandomBomb(Random&) const { return {}; }

}  // namespace fb
