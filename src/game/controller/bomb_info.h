#pragma once
// The description of one bomb template (on its root object), and the data
// asset that holds one rank's package of bomb templates.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/random.h"
#include "game/modules/module_class.h"

namespace fb {

class ModuleCompletionSpecialEvent;

class BombInfo : public Component {
    FB_COMPONENT(BombInfo, Component)
public:
    int modulesToSolve = 0;
    std::vector<Ref<ModuleClass>> _modules;
    std::vector<int> mandatoryModulesID;  // indices into _modules, by priority
    float extraTime = 0;                  // seconds added to the modules' own times
    bool fixedModuleOrder = false;
    ObjectRef blockingPanel;  // the screws panel, carrying a ModuleClass
    bool hasExtraInstruction = false;
    std::string extraInstructions;
    Ref<ModuleCompletionSpecialEvent> specialEvent;
    static void Describe(Describer<BombInfo>& d);

    // Appends the two handlers to OnCompleted / OnFailed of every module.
    void SetupModuleCompletion(ModuleClass::Callback onSuccess, ModuleClass::Callback onFailed);
    void DeactivateModules();
    // What makes this template unplayable, naming the bomb (empty when it is
    // sound): modulesToSolve outside 1..modules, empty module entries, bad or
    // repeated mandatory indices, a blocking panel without a ModuleClass.
    std::string ConfigurationProblem() const;
};

class BombsLevelConfig : public DataAsset {
    FB_COMPONENT(BombsLevelConfig, DataAsset)
public:
    bool preordered = false;       // play in the listed order instead of shuffled
    std::vector<ObjectRef> bombs;  // bomb templates
    static void Describe(Describer<BombsLevelConfig>& d);

    const std::vector<ObjectRef>& GetBombsArray() const { return bombs; }
    void SetBombsArray(std::vector<ObjectRef> newBombs) { bombs = std::move(newBombs); }
    // A uniformly chosen entry, from the scene's shared generator.
    ObjectRef GetRandomBomb(Random& random) const;
};

}  // namespace fb
