#include "game/modules/gesture_activation.h"

#include "engine/errors.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

bool GestureModuleStep(ModuleClass& module, bool& reportedNoController) {
    if (module.moduleActive) return true;
    BombGameManager* gm = BombGameManager::instance.Get();
    if (!gm) {
        if (!reportedNoController)
            EmptyReference(module, "ModuleClass.OnFrame", "BombGameManager.instance",
                           "the module stays inactive");
        reportedNoController = true;
        return false;
    }
    if (!module.IsCompleted() && gm->currentGameState == BombGameManager::GameState::Play &&
        !gm->inGameInstructions)
        module.moduleActive = true;  // the check starts in the next frame
    return false;
}

}  // namespace fb
