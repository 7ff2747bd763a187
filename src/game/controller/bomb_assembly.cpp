#include "game/controller/bomb_game_manager.h"

namespace fb {

void BombGameManager::SetupNextBomb(int) {}
void BombGameManager::SetNumberOfModules() {}
void BombGameManager::SetBombPackage(int) {}
std::vector<ObjectRef> BombGameManager::RandomizeBombOrder(const std::vector<ObjectRef>&) { return {}; }
std::vector<int> BombGameManager::RandomizeModuleOrder(int) { return {}; }
void BombGameManager::SetLevelTime(BombInfo&) {}
void BombGameManager::AutoSetMaxLevelPackage() {}
std::string BombGameManager::ClockText(float) { return {}; }

}  // namespace fb
