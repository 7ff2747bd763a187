#pragma once
// The two-mode controller for trying content out: every tool from the first
// bomb, every level open (and shown completed), and nothing stored.
#include <string>

#include "game/modes/bomb_game_manager_casual.h"

namespace fb {

class BombGameManagerPreview : public BombGameManagerCasual {
    FB_COMPONENT(BombGameManagerPreview, BombGameManagerCasual)
public:
    // Progress high enough to open every level.
    static constexpr int kEveryLevelOpen = 999;

    void SetupTools() override;
    void SaveData(const std::string&) override {}
    void LoadData(const std::string&) override;
};

}  // namespace fb
