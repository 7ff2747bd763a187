#pragma once
// The level buttons of the level-selection screen, spread over pages that the
// player leafs through. LevelSelectionManager fills every button from the
// level configurations and the player's progress (levels below it completed,
// the one at it open, the rest locked) and switches pages; LevelSelectorHelper
// is one button.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_info.h"

namespace fb {

class LevelSelectorHelper : public Component {
    FB_COMPONENT(LevelSelectorHelper, Component)
public:
    Ref<UIImage> buttonImage;
    Ref<Button> levelButton;
    Ref<UIText> levelId;  // the level's number as shown (index + 1)
    Ref<UIImage> icon;
    std::string enabledIconSprite, disabledIconSprite, completedIconSprite;
    std::string normalButton, completedButton, disabledButton;
    static void Describe(Describer<LevelSelectorHelper>& d);

    // The button takes presses exactly when enabled; the artwork shows the state.
    void SetEnabled(bool enabled, bool completed);
};

class LevelSelectionManager : public Component {
    FB_COMPONENT(LevelSelectionManager, Component)
public:
    std::vector<Ref<LevelSelectorHelper>> levelSelectors;  // every button, in level order
    std::vector<ObjectRef> levelPages;
    Ref<Button> previousPageButton;
    Ref<Button> nextPageButton;
    std::vector<Ref<BombsLevelConfig>> levels;  // as last passed to ConfigLevels
    static void Describe(Describer<LevelSelectionManager>& d);

    void ConfigLevels(const std::vector<Ref<BombsLevelConfig>>& configs, int progress,
                      std::function<void(int)> startLevel);
    // Shows page n and rewires the page buttons to its neighbours.
    void UpdatePages(int page);

protected:
    void OnFirstFrame() override { UpdatePages(0); }
};

}  // namespace fb
