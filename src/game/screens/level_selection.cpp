/*
 * Fills the level buttons, explains locked ones and leafs through the pages. ConfigLevels pairs
 * selector i with level index i and gives it a state through SetEnabled and two actions, one for
 * an accepted press and one for a refused tap. A refused tap goes from OnPointerClick through
 * onLockedTap to ShowLockedNotice, which starts a countdown that OnFrame runs down. Paging is
 * independent of this: UpdatePages shows one page and binds the page buttons to call it again for
 * the neighbouring ones.
 */
#include "game/screens/level_selection.h"

#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/settings/assisted_records.h"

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

// The press state is set before the artwork references are checked, so a missing image still
// leaves the button correctly open or locked. `completed` counts only together with `enabled`, and
// `assisted` only chooses between the two icons of a completed level.
void LevelSelectorHelper::SetEnabled(bool enabled, bool completed, bool assisted) {
    if (!levelButton) return EmptyReference(*this, "LevelSelectorHelper.SetEnabled", "levelButton");
    levelButton->interactable = enabled;
    if (!buttonImage) return EmptyReference(*this, "LevelSelectorHelper.SetEnabled", "buttonImage");
    if (!icon) return EmptyReference(*this, "LevelSelectorHelper.SetEnabled", "icon");
    if (enabled && completed) {
        buttonImage->sprite = completedButton;
        icon->sprite = assisted ? assistedIconSprite : completedIconSprite;
    } else if (enabled) {
        buttonImage->sprite = normalButton;
        icon->sprite = enabledIconSprite;
    } else {
        buttonImage->sprite = disabledButton;
        icon->sprite = disabledIconSprite;
    }
}

void LevelSelectorHelper::OnPointerClick(const PointerEventData&) {
    // The button itself answers the taps it takes; this only hears the refused ones.
    if (!levelButton || levelButton->IsInteractable()) return;
    // Runs a copy, so the action may assign onLockedTap anew without destroying the function that
    // is running.
    if (auto action = onLockedTap) action();
}

void LevelSelectionManager::Describe(Describer<LevelSelectionManager>& d) {
    d.Field("levelSelectors", &LevelSelectionManager::levelSelectors);
    d.Field("levelPages", &LevelSelectionManager::levelPages);
    d.Field("previousPageButton", &LevelSelectionManager::previousPageButton);
    d.Field("nextPageButton", &LevelSelectionManager::nextPageButton);
    d.Field("lockedNotice", &LevelSelectionManager::lockedNotice);
    d.Field("lockedNoticeTerm", &LevelSelectionManager::lockedNoticeTerm);
    d.Field("lockedNoticeSeconds", &LevelSelectionManager::lockedNoticeSeconds, 0.0f,
            ranges::kMaxShortSeconds);
    d.State("levels", &LevelSelectionManager::levels);
    d.State("lockedNoticeLeft", &LevelSelectionManager::lockedNoticeLeft);
}

void LevelSelectionManager::ConfigLevels(const std::vector<Ref<BombsLevelConfig>>& configs,
                                         int progress, std::function<void(int)> startLevel) {
    levels = configs;
    const int count = static_cast<int>(configs.size());
    // The loop follows the buttons, not the levels: with 12 selectors and 20 configurations, the
    // last 8 levels get no button.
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
        // The number is optional: a selector without levelId is still wired, and no error is
        // logged.
        if (selector->levelId) selector->levelId->text = std::to_string(i + 1);
        if (!selector->levelButton) {
            EmptyReference(*selector, "LevelSelectionManager.ConfigLevels", "levelButton");
            continue;
        }
        // Replacing the listener keeps exactly one start action per button.
        selector->levelButton->RemoveAllListeners();
        // Each listener keeps its own copy of startLevel, so it works after this call has
        // returned. It passes the index from 0, while the button shows i + 1.
        selector->levelButton->AddListener([startLevel, i] {
            if (startLevel) startLevel(i);
        });
        // Without settings no level counts as assisted, and completed ones show the normal icon.
        const bool assisted =
            GetScene().settings && LevelFinishedOnlyAssisted(*GetScene().settings, i);
        // With progress 3, indices 0 to 2 are completed, 3 is open and 4 onwards are locked. The
        // assisted flag is passed on only for completed levels.
        selector->SetEnabled(i <= progress, i < progress, i < progress && assisted);
        // Level i opens once the level before it (number i) is finished.
        Ref<LevelSelectionManager> self(this);
        // The button that shows 5 has i = 4, so its notice names level 4, the one that opens it.
        selector->onLockedTap = [self, i] {
            if (self) self->ShowLockedNotice(i);
        };
    }
}

void LevelSelectionManager::ShowLockedNotice(int opener) {
    if (!lockedNotice) return;  // a screen without the line: the tap's sound is the answer
    lockedNotice->text = GetScene().localization.Format(lockedNoticeTerm, {std::to_string(opener)});
    lockedNotice->Owner().SetActive(true);
    // Tapping another locked level while the notice is up changes the text and starts the full
    // time again.
    lockedNoticeLeft = lockedNoticeSeconds;
}

void LevelSelectionManager::OnFrame() {
    // At rest the countdown is zero or below and the frame ends here, so the line is switched off
    // once, in the frame where the time runs out.
    if (lockedNoticeLeft <= 0) return;
    lockedNoticeLeft -= GetScene().time.deltaTime;
    if (lockedNoticeLeft <= 0 && lockedNotice) lockedNotice->Owner().SetActive(false);
}

void LevelSelectionManager::OnDisable() {
    // Leaving the screen ends the notice: it is not shown again on the next visit.
    lockedNoticeLeft = 0;
    if (lockedNotice) lockedNotice->Owner().SetActive(false);
}

// Rewires both page buttons, hides every page and then shows the requested one. With 3 pages, page
// 0 hides the previous button and page 2 hides the next button. Both buttons are required, even
// when there is a single page.
void LevelSelectionManager::UpdatePages(int page) {
    if (!previousPageButton)
        return EmptyReference(*this, "LevelSelectionManager.UpdatePages", "previousPageButton");
    if (!nextPageButton)
        return EmptyReference(*this, "LevelSelectionManager.UpdatePages", "nextPageButton");
    const int pages = static_cast<int>(levelPages.size());
    // The buttons live with this component's object, so the bound pages do too.
    Ref<LevelSelectionManager> self(this);
    previousPageButton->RemoveAllListeners();
    // The page number is fixed when the listener is made. A press calls UpdatePages again, which
    // removes this listener and adds one for the new page.
    previousPageButton->AddListener([self, page] {
        if (self) self->UpdatePages(page - 1);
    });
    previousPageButton->Owner().SetActive(page > 0);
    nextPageButton->RemoveAllListeners();
    nextPageButton->AddListener([self, page] {
        if (self) self->UpdatePages(page + 1);
    });
    nextPageButton->Owner().SetActive(page < pages - 1);
    // Every page goes off first, so it doesn't matter which one was showing, and at most the
    // requested page is on afterwards.
    for (const ObjectRef& p : levelPages)
        if (p) p->SetActive(false);
    // The range is checked after the hiding, so a bad index leaves no page visible and logs an
    // error.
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
