/*
 * Registers a bomb template's fields with the engine and checks that they fit together, connects a
 * bomb's modules to outside handlers or deactivates them, and draws a random template from a
 * package. The loops that act on modules log an empty entry with its index and go on, so one gap
 * does not stop the rest. The configuration check instead gathers its findings into one text,
 * where an empty text means no problem was found.
 */
#include "game/controller/bomb_info.h"

#include <algorithm>
#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/modules/crate_event.h"

namespace fb {

FB_DEFINE_COMPONENT(BombInfo)
FB_DEFINE_COMPONENT(BombsLevelConfig)

void BombInfo::Describe(Describer<BombInfo>& d) {
    // The range admits 0, the field's default, but ConfigurationProblem rejects it, so a template
    // that never sets this is still reported.
    d.Field("modulesToSolve", &BombInfo::modulesToSolve, 0, ranges::kMaxModules);
    d.Field("_modules", &BombInfo::_modules);
    d.Field("mandatoryModulesID", &BombInfo::mandatoryModulesID, 0, ranges::kMaxModules - 1);
    d.Field("extraTime", &BombInfo::extraTime, 0.0f, ranges::kMaxSeconds);
    d.Field("fixedModuleOrder", &BombInfo::fixedModuleOrder);
    d.Field("blockingPanel", &BombInfo::blockingPanel);
    d.Field("hasExtraInstruction", &BombInfo::hasExtraInstruction);
    d.Field("extraInstructions", &BombInfo::extraInstructions);
    d.Field("specialEvent", &BombInfo::specialEvent);
    d.Check(&BombInfo::ConfigurationProblem);
}
void BombsLevelConfig::Describe(Describer<BombsLevelConfig>& d) {
    d.Field("preordered", &BombsLevelConfig::preordered);
    d.Field("bombs", &BombsLevelConfig::bombs);
}
namespace {

void EmptyEntry(const BombInfo& bomb, const char* operation, size_t index) {
    bomb.GetScene().log.Error(std::string("BombInfo.") + operation +
                                  ": _modules has an empty entry " + std::to_string(index),
                              bomb.Owner().Path());
}

}  // namespace

void BombInfo::SetupModuleCompletion(ModuleClass::Callback onSuccess,
                                     ModuleClass::Callback onFailed) {
    for (size_t i = 0; i < _modules.size(); ++i) {
        if (!_modules[i]) {
            EmptyEntry(*this, "SetupModuleCompletion", i);
            continue;
        }
        // Handlers are appended, so a second call on the same bomb would register the pair twice.
        _modules[i]->OnCompleted.push_back(onSuccess);
        _modules[i]->OnFailed.push_back(onFailed);
    }
}

void BombInfo::DeactivateModules() {
    for (size_t i = 0; i < _modules.size(); ++i) {
        if (!_modules[i]) {
            EmptyEntry(*this, "DeactivateModules", i);
            continue;
        }
        _modules[i]->DeactivateModule();
    }
}

std::string BombInfo::ConfigurationProblem() const {
    std::vector<std::string> problems;
    const int count = static_cast<int>(_modules.size());
    // With no modules, count is 0 and no value passes: 0 is below 1, and 1 is above 0.
    if (modulesToSolve < 1 || modulesToSolve > count) {
        problems.push_back("modulesToSolve is " + std::to_string(modulesToSolve) +
                           ", expected 1 to the number of _modules (" + std::to_string(count) +
                           ")");
    }
    for (int i = 0; i < count; ++i)
        if (!_modules[i]) problems.push_back("_modules has an empty entry " + std::to_string(i));
    for (size_t i = 0; i < mandatoryModulesID.size(); ++i) {
        const int id = mandatoryModulesID[i];
        // Tested before the repeat search, so an out-of-range index is reported once, not also as
        // a repeat.
        if (id < 0 || id >= count) {
            problems.push_back("mandatoryModulesID entry " + std::to_string(i) + " is " +
                               std::to_string(id) + ", not an index of _modules");
        } else if (std::find(mandatoryModulesID.begin(), mandatoryModulesID.begin() + i, id) !=
                   mandatoryModulesID.begin() + i) {
            // The search covers only entries before i: for {2, 0, 2} with three modules, i = 2
            // finds the 2 at position 0.
            problems.push_back("mandatoryModulesID lists " + std::to_string(id) + " twice");
        }
    }
    // Having no blocking panel is valid; one that is set must carry a module.
    if (blockingPanel && !blockingPanel->GetComponent<ModuleClass>())
        problems.push_back("blockingPanel " + blockingPanel->name + " carries no ModuleClass");
    if (problems.empty()) return {};
    std::string text = "bomb " + Owner().name + ": ";
    for (size_t i = 0; i < problems.size(); ++i)
        text += (i ? "; " : "") + problems[i];
    return text;
}

ObjectRef BombsLevelConfig::GetRandomBomb(Random& random) const {
    // An empty package has no index to draw, so this returns before using the generator.
    if (bombs.empty()) {
        EmptyReference(*this, "BombsLevelConfig.GetRandomBomb", "bombs");
        return {};
    }
    return bombs[random.Range(0, static_cast<int>(bombs.size()))];
}

}  // namespace fb
