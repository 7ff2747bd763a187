#include "game/controller/saved_progress_loader.h"

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(SavedProgressLoader)

void SavedProgressLoader::OnCreate() {
    BombGameManager* game = BombGameManager::instance.Get();
    if (!game) {
        EmptyReference(*this, "SavedProgressLoader.OnCreate", "BombGameManager.instance",
                       "the saved progress is not loaded");
        return;
    }
    game->LoadData("Normal");
}

}  // namespace fb
