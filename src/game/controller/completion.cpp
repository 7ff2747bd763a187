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
ModuleClass* BombGameManager::GetCurrentModule() {
    return modulesSolved < modulesToSolve ? ModuleAt(modulesSolved) : nullptr;
}
void BombGameManager::ShowReward() {}
void BombGameManager::AutoSetRankXP() {
    // Entry r: the bombs of packages 0 to r together, the experience that completes
    // rank r. An empty package entry counts as no bombs (AutoSetMaxLevelPackage reports it).
    ranksXP.assign(levelBombs.size(), 0);
    for (size_t r = 0; r < levelBombs.size(); ++r) {
        const int own = levelBombs[r] ? static_cast<int>(levelBombs[r]->GetBombsArray().size()) : 0;
        ranksXP[r] = (r > 0 ? ranksXP[r - 1] : 0) + own;
    }
}
void BombGameManager::SetRankProgressBar(int) {}
void BombGameManager::ResetData(const std::string&) {}

}  // namespace fb
