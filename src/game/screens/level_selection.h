#pragma once
// The level buttons of the level-selection screen, spread over pages that the
// player leafs through. LevelSelectionManager fills every button from the
// level configurations and the player's progress (levels below it completed,
// the one at it open, the rest locked) and switches pages; LevelSelectorHelper
// is one button. A tap on a locked button says, for a few seconds on the
// manager's `lockedNotice` line, which level opens it.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_info.h"

namespace fb {

// Sits on its button's object, so that it hears the taps the button refuses.
class LevelSelectorHelper : public UIPointerTarget {
    FB_COMPONENT(LevelSelectorHelper, UIPointerTarget)
public:
    Ref<UIImage> buttonImage;
    Ref<Button> levelButton;
    Ref<UIText> levelId;  // the level's number as shown (index + 1)
    Ref<UIImage> icon;
    std::string enabledIconSprite, disabledIconSprite, completedIconSprite;
    // A level finished only with an assist on shows this in place of completedIconSprite.
    std::string assistedIconSprite = "assist";
    std::string normalButton, completedButton, disabledButton;
    static void Describe(Describer<LevelSelectorHelper>& d);

    // Runs when a tap lands on the button while it takes no presses (set by
    // assignment: one action per button).
    std::function<void()> onLockedTap;

    // The button takes presses exactly when enabled; the artwork shows the state.
    void SetEnabled(bool enabled, bool completed, bool assisted = false);

    void OnPointerClick(const PointerEventData& data) override;
};

class LevelSelectionManager : public Component {
    FB_COMPONENT(LevelSelectionManager, Component)
public:
    std::vector<Ref<LevelSelectorHelper>> levelSelectors;  // every button, in level order
    std::vector<ObjectRef> levelPages;
    Ref<Button> previousPageButton;
    Ref<Button> nextPageButton;
    // Optional: the line that tells why a tapped level is locked. Its term
    // has "{0}", which becomes the number of the level that opens it.
    Ref<UIText> lockedNotice;
    std::string lockedNoticeTerm = "Finish level {0} to open it";
    float lockedNoticeSeconds = 2.5f;
    std::vector<Ref<BombsLevelConfig>> levels;  // as last passed to ConfigLevels
    float lockedNoticeLeft = 0;                 // seconds the notice stays; 0: hidden
    static void Describe(Describer<LevelSelectionManager>& d);

    void ConfigLevels(const std::vector<Ref<BombsLevelConfig>>& configs, int progress,
                      std::function<void(int)> startLevel);
    // Shows page n and rewires the page buttons to its neighbours.
    void UpdatePages(int page);
    // Says on `lockedNotice` that level `opener` (counted from 1) opens the tapped one.
    void ShowLockedNotice(int opener);

protected:
    void OnFirstFrame() override { UpdatePages(0); }
    void OnFrame() override;  // hides the notice when its time is up
    void OnDisable() override;
};

}  // namespace fb
