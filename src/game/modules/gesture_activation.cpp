#include "game/modules/gesture_activation.h"

#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

bool GestureModuleStep(ModuleClass& module) {
    // A paused game takes no gesture (pausing waits until no module is held).
    if (module.moduleActive) {
        BombGameManager* gm = ModuleClass::ControllerIfAny();
        return !(gm && gm->gamePaused);
    }
    BombGameManager* gm = module.Controller("ModuleClass.OnFrame", "the module stays inactive");
    if (!gm) return false;
    if (!module.IsCompleted() && gm->ModulesMayAct() && !gm->inGameInstructions)
        module.moduleActive = true;  // the check starts in the next frame
    return false;
}

}  // namespace fb
