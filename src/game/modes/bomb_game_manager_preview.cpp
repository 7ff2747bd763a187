/*
 * Grants the cutter and screwdriver before the base tool setup, and sets progress to 999 instead
 * of reading stored data.
 */
#include "game/modes/bomb_game_manager_preview.h"

namespace fb {

FB_DEFINE_COMPONENT(BombGameManagerPreview)

void BombGameManagerPreview::SetupTools() {
    availableTools.clear();
    AddNewTool(Tool::Cutter);
    AddNewTool(Tool::Screwdriver);
    BombGameManager::SetupTools();
}

void BombGameManagerPreview::LoadData(const std::string&) {
    playerOverallProgress(kEveryLevelOpen);
}

}  // namespace fb
