/*
 * When the component is created, it looks up the controller through a temporary ControllerLink and
 * has it load the data named "Normal"; if no controller comes back, nothing is loaded.
 */
#include "game/controller/saved_progress_loader.h"

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"

namespace fb {

FB_DEFINE_COMPONENT(SavedProgressLoader)

void SavedProgressLoader::OnCreate() {
    BombGameManager* game = ControllerLink().Get(*this, "SavedProgressLoader.OnCreate",
                                                 "the saved progress is not loaded");
    if (!game) return;
    game->LoadData("Normal");
}

}  // namespace fb
