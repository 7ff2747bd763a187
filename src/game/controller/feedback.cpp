#include "game/controller/bomb_game_manager.h"

namespace fb {

void BombGameManager::PlayExplosionSound() {}
void BombGameManager::PlayTimerBipSound() {}
void BombGameManager::PlayWireCutSound() {}
void BombGameManager::PlayRewardSound() {}
void BombGameManager::PlayVictorySound() {}
void BombGameManager::PlayRemoveSound() {}
void BombGameManager::PlayButtonSound() {}
void BombGameManager::PlayKeypadSound() {}
void BombGameManager::PlaySwitchSound() {}
void BombGameManager::Vibrate(int64_t) {}
void BombGameManager::InteractionShake() {}
void BombGameManager::LowerMusic() {}
void BombGameManager::RestoreMusic() {}

}  // namespace fb
