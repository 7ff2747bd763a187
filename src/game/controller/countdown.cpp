#include "game/controller/bomb_game_manager.h"

namespace fb {

void BombGameManager::Countdown() {}
void BombGameManager::ModuleFailed(ModuleClass&) {}
void BombGameManager::GameOver() {}
void BombGameManager::ExplodeBomb() {}
void BombGameManager::GameOverShake() {}
Routine BombGameManager::ShakeCamera(float, float) { co_return; }
void BombGameManager::TimeOver() {}
void BombGameManager::UseSecondChance(float) {}
void BombGameManager::RefuseSecondChance() {}

}  // namespace fb
