/*
 * Grants both tools ahead of the base tool setup, and loads kEveryLevelOpen as the progress
 * whatever mode is passed.
 */
#include "game/modes/bomb_game_manager_test.h"

namespace fb {

FB_DEFINE_COMPONENT(BombGameManagerTest)

void BombGameManagerTest::SetupTools() {
    availableTools.clear();
    AddNewTool(Tool::Cutter);
    AddNewTool(Tool::Screwdriver);
    BombGameManager::SetupTools();
}

void BombGameManagerTest::LoadData(const std::string&) {
    playerOverallProgress(kEveryLevelOpen);
}

}  // namespace fb
