#include "game/controller/bomb_game_manager.h"

namespace fb {

void BombGameManager::EndCurrentLevel() {}
void BombGameManager::UpdateProgressBar(int, int) {}
void BombGameManager::AnimateBombRemoval() {}
void BombGameManager::LevelUp() {}
void BombGameManager::CheckUnlockTool() {}
void BombGameManager::IncreasePlayerOverallProgress() {}
void BombGameManager::CompleteLevel() {}
void BombGameManager::SaveData(const std::string&) {}
void BombGameManager::LoadData(const std::string&) {}
void BombGameManager::ModuleCompleted(ModuleClass&) {}
void BombGameManager::BoxOpened(int) {}
ModuleClass* BombGameManager::GetCurrentModule() { return nullptr; }
void BombGameManager::ShowReward() {}
void BombGameManager::AutoSetRankXP() {}
void BombGameManager::SetRankProgressBar(int) {}
void BombGameManager::ResetData(const std::string&) {}

}  // namespace fb
