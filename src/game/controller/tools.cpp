#include "game/controller/bomb_game_manager.h"

namespace fb {

void BombGameManager::SetupTools() {}
void BombGameManager::AddNewTool(Tool) {}
void BombGameManager::SwitchTool(Object&) {}
void BombGameManager::ShowToolMessage(Tool) {}
void BombGameManager::HideToolMessage() {}
void BombGameManager::FlashToolButton(Tool) {}
void BombGameManager::SetTipText(const std::string&) {}
Object* BombGameManager::ToolBar() const { return nullptr; }

}  // namespace fb
