#include "game/controller/saved_progress_loader.h"

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(SavedProgressLoader)

void SavedProgressLoader::OnCreate() {
    BombGameManager* game = BombGameManager::instance.Get();
    if (!game) {
        GetScene().log.Error("SavedProgressLoader: there is no BombGameManager to load into",
                             Owner().Path());
        return;
    }
    game->LoadData("Normal");
}

}  // namespace fb
