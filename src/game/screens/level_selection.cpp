#include "game/screens/level_selection.h"

#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(LevelSelectorHelper)
FB_DEFINE_COMPONENT(LevelSelectionManager)

void LevelSelectorHelper::Describe(Describer<LevelSelectorHelper>& d) {
    d.Field("buttonImage", &LevelSelectorHelper::buttonImage);
    d.Field("levelButton", &LevelSelectorHelper::levelButton);
    d.Field("levelId", &LevelSelectorHelper::levelId);
    d.Field("icon", &LevelSelectorHelper::icon);
    d.Field("enabledIconSprite", &LevelSelectorHelper::enabledIconSprite);
    d.Field("disabledIconSprite", &LevelSelectorHelper::disabledIconSprite);
    d.Field("completedIconSprite", &LevelSelectorHelper::completedIconSprite);
    d.Field("normalButton", &LevelSelectorHelper::normalButton);
    d.Field("completedButton", &LevelSelectorHelper::completedButton);
    d.Field("disabledButton", &LevelSelectorHelper::disabledButton);
}

void LevelSelectorHelper::SetEnabled(bool enabled, bool completed) {
    if (!levelButton) return EmptyReference(*this, "LevelSelectorHelper.SetEnabled", "levelButton");
    levelButton->interactable = enabled;
    if (!buttonImage) return EmptyReference(*this, "LevelSelectorHelper.SetEnabled", "buttonImage");
    if (!icon) return EmptyReference(*this, "LevelSelectorHelper.SetEnabled", "icon");
    if (enabled && completed) {
        buttonImage->sprite = completedButton;
        icon->sprite = completedIconSprite;
    } else if (enabled) {
        buttonImage->sprite = normalButton;
        icon->sprite = enabledIconSprite;
    } else {
        buttonImage->sprite = disabledButton;
        icon->sprite = disabledIconSprite;
    }
}

void LevelSelectionManager::Describe(Describer<LevelSelectionManager>& d) {
    d.Field("levelSelectors", &LevelSelectionManager::levelSelectors);
    d.Field("levelPages", &LevelSelectionManager::levelPages);
    d.Field("previousPageButton", &LevelSelectionManager::previousPageButton);
    d.Field("nextPageButton", &LevelSelectionManager::nextPageButton);
    d.State("levels", &LevelSelectionManager::levels);
}

void LevelSelectionManager::ConfigLevels(const std::vector<Ref<BombsLevelConfig>>& configs,
                                         int progress, std::function<void(int)> startLevel) {
    levels = configs;
    const int count = static_cast<int>(configs.size());
    for (int i = 0; i < static_cast<int>(levelSelectors.size()); ++i) {
        LevelSelectorHelper* selector = levelSelectors[static_cast<size_t>(i)].Get();
        if (!selector) {
            EmptyReference(*this, "LevelSelectionManager.ConfigLevels",
                           "levelSelectors[" + std::to_string(i) + "]");
            continue;
        }
        // A button without a level stays hidden.
        if (i >= count) {
            selector->Owner().SetActive(false);
            continue;
        }
        if (selector->levelId) selector->levelId->text = std::to_string(i + 1);
        if (!selector->levelButton) {
            EmptyReference(*selector, "LevelSelectionManager.ConfigLevels", "levelButton");
            continue;
        }
        // Replacing the listener keeps exactly one start action per button.
        selector->levelButton->RemoveAllListeners();
        selector->levelButton->AddListener([startLevel, i] {
            if (startLevel) startLevel(i);
        });
        selector->SetEnabled(i <= progress, i < progress);
    }
}

void LevelSelectionManager::UpdatePages(int page) {
    if (!previousPageButton)
        return EmptyReference(*this, "LevelSelectionManager.UpdatePages", "previousPageButton");
    if (!nextPageButton)
        return EmptyReference(*this, "LevelSelectionManager.UpdatePages", "nextPageButton");
    const int pages = static_cast<int>(levelPages.size());
    // The buttons live with this component's object, so the bound pages do too.
    Ref<LevelSelectionManager> self(this);
    previousPageButton->RemoveAllListeners();
    previousPageButton->AddListener([self, page] {
        if (self) self->UpdatePages(page - 1);
    });
    previousPageButton->Owner().SetActive(page > 0);
    nextPageButton->RemoveAllListeners();
    nextPageButton->AddListener([self, page] {
        if (self) self->UpdatePages(page + 1);
    });
    nextPageButton->Owner().SetActive(page < pages - 1);
    for (const ObjectRef& p : levelPages)
        if (p) p->SetActive(false);
    if (page < 0 || page >= pages) {
        GetScene().log.Error(
            "LevelSelectionManager.UpdatePages: levelPages has no entry " + std::to_string(page),
            Owner().Path());
        return;
    }
    if (!levelPages[static_cast<size_t>(page)])
        return EmptyReference(*this, "LevelSelectionManager.UpdatePages",
                              "levelPages[" + std::to_string(page) + "]");
    levelPages[static_cast<size_t>(page)]->SetActive(true);
}

}  // namespace fb
