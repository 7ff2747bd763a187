#include "game/controller/bomb_game_manager.h"

namespace fb {

void BombGameManager::TouchUpdate() {}
void BombGameManager::MouseUpdate() {}
void BombGameManager::Tap(Vec3) {}
void BombGameManager::SlideRotate() {}
void BombGameManager::ApplySwipeRotation() {}
Routine BombGameManager::SwipeRotate(Vec3) { co_return; }
void BombGameManager::SwipeRotateBomb() {}
void BombGameManager::CalculateAngle() {}
void BombGameManager::HoldModule(bool) {}
bool BombGameManager::MouseClicked() const { return {}; }

}  // namespace fb
