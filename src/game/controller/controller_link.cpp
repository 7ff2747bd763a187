/*
 * Looks up the controller of bomb play through its static instance; ReachController reports an
 * empty one once per caller's flag and still returns nullptr, which callers have to handle.
 */
#include "game/controller/controller_link.h"

#include "engine/errors.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

BombGameManager* ReachController(const Component& who, bool& reported, std::string_view operation,
                                 std::string_view consequence) {
    BombGameManager* controller = ControllerLink::Find();
    if (!controller && !reported) {
        reported = true;
        EmptyReference(who, operation, "BombGameManager.instance", consequence);
    }
    return controller;
}

BombGameManager* ControllerLink::Find() {
    return BombGameManager::instance.Get();
}

}  // namespace fb
