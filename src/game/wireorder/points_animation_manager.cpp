/*
 * Delays the start of the next wire-order level through a timed call made by operation name, and
 * looks up the controller's static instance only when that call arrives.
 */
#include "game/wireorder/points_animation_manager.h"

#include "engine/errors.h"
#include "game/wireorder/game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(PointsAnimationManager)

void PointsAnimationManager::Describe(Describer<PointsAnimationManager>& d) {
    d.Field("timeBeforeNextLevel", &PointsAnimationManager::timeBeforeNextLevel);
    d.Operation("NextLevel", &PointsAnimationManager::NextLevel);
    // NextLevel passes this name to CallLater as a string, so the two must change together.
    d.Operation("GameManagerNextLevel", &PointsAnimationManager::GameManagerNextLevel);
}

void PointsAnimationManager::NextLevel() {
    CallLater("GameManagerNextLevel", timeBeforeNextLevel);
}

void PointsAnimationManager::GameManagerNextLevel() {
    GameManager* manager = GameManager::instance.Get();
    if (!manager)
        return EmptyReference(*this, "PointsAnimationManager.GameManagerNextLevel",
                              "GameManager.instance");
    manager->NextLevel();
}

}  // namespace fb
