#include "game/modules/gesture_activation.h"

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

bool GestureModuleStep(ModuleClass& module, bool& reportedNoController) {
    BombGameManager* gm = BombGameManager::instance.Get();
    // A paused game takes no gesture (pausing waits until no module is held).
    if (module.moduleActive) return !(gm && gm->gamePaused);
    if (!gm) {
        if (!reportedNoController)
            EmptyReference(module, "ModuleClass.OnFrame", "BombGameManager.instance",
                           "the module stays inactive");
        reportedNoController = true;
        return false;
    }
    if (!module.IsCompleted() && gm->ModulesMayAct() && !gm->inGameInstructions)
        module.moduleActive = true;  // the check starts in the next frame
    return false;
}

}  // namespace fb
