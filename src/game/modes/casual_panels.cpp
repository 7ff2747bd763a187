// The two-mode controller's panels over the game screen: the pause panel, the
// game-over choices of Levels mode (retry the level, or back to the levels),
// the summary that ends an Endless run, and the rank-up card's line of what
// the new rank brought. Their buttons call the named operations of the
// controller from the scene; every panel is optional.
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/screens/screens.h"

namespace fb {

namespace {

void SetShown(const ObjectRef& o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

bool Shown(const ObjectRef& o) {
    return o && o->ActiveInHierarchy();
}

// A localized text with "{0}" replaced by a number.
std::string WithNumber(const Localization& localization, const std::string& term, int number) {
    return localization.Format(term, {std::to_string(number)});
}

}  // namespace

// ---- Pause ----------------------------------------------------------------------

void BombGameManagerCasual::PauseGame() {
    const bool bombUp = currentGameState == GameState::Play || currentGameState == GameState::Ready;
    // A held module would lose its release under the panel: pausing waits for it.
    if (gamePaused || !bombUp || holdingModule) return;
    gamePaused = true;
    GetScene().time.timeScale = 0;
    SetShown(pausePanel, true);
    UpdatePauseButton();
}

void BombGameManagerCasual::ResumeGame() {
    if (!gamePaused) return;
    gamePaused = false;
    GetScene().time.timeScale = 1;
    SetShown(pausePanel, false);
    // The finger that pressed Resume is no gameplay touch.
    gameplayTouchLocked = true;
    UpdatePauseButton();
}

void BombGameManagerCasual::LeaveFromPause() {
    if (!gamePaused) return;
    BackKeyPressed();
}

void BombGameManagerCasual::UpdatePauseButton() {
    const bool bombUp = currentGameState == GameState::Play || currentGameState == GameState::Ready;
    const bool onGameScreen =
        gameScreen && gameScreen->camera && gameScreen->camera->Owner().ActiveInHierarchy();
    SetShown(pauseButton, bombUp && onGameScreen && !gamePaused);
}

// ---- Game over ------------------------------------------------------------------

void BombGameManagerCasual::RetryLevel() {
    if (skipLevelSelection || !Shown(gameOverChoices)) return;
    const int level = currentLevel;
    AbandonBomb();
    availableTools.clear();
    StartGame(level);
}

void BombGameManagerCasual::GameOverToLevels() {
    if (skipLevelSelection || !Shown(gameOverChoices)) return;
    AbandonBomb();
    RestartGame();
}

// ---- End of an Endless run -------------------------------------------------------

bool BombGameManagerCasual::ShowEndlessSummary() {
    if (!endlessSummary) return false;
    if (endlessSummaryCountText)
        endlessSummaryCountText->text = std::to_string(endlessModeBombCount);
    // An assisted run is measured against the assisted best, and says so.
    const int best = runAssisted ? highestAssistedEndlessBombCount : highestEndlessBombCount;
    const int before = runAssisted ? assistedBestBeforeRun : bestBeforeRun;
    if (endlessSummaryBestText) endlessSummaryBestText->text = std::to_string(best);
    SetShown(endlessSummaryNewBest, endlessModeBombCount > before);
    SetShown(endlessSummaryAssistMark, runAssisted);
    SetShown(endlessSummary, true);
    return true;
}

void BombGameManagerCasual::EndlessSummaryToMenu() {
    if (!Shown(endlessSummary)) return;
    SetShown(endlessSummary, false);
    ReturnToStartMenu();
}

// ---- Rank-up card ---------------------------------------------------------------

void BombGameManagerCasual::WriteRankUpBrought(bool progressRaised) {
    if (!rankUpBroughtText) return;
    const Localization& localization = GetScene().localization;
    std::string text;
    // CheckUnlockTool's rule: a tool comes with a rank-up at exactly its experience.
    const bool tool =
        currentBombAmount == cutterRewardLevel || currentBombAmount == screwdriverRewardLevel;
    if (tool) text = localization.Get("New tool unlocked") + "\n";
    const int levels = static_cast<int>(levelBombs.size());
    if (currentLevel >= levels) {
        rankUpBroughtText->text = text + localization.Get("All levels cleared");
        return;
    }
    text += WithNumber(localization, progressRaised ? "Level {0} unlocked" : "Next: level {0}",
                       currentLevel + 1);
    // Without a tool picture the card has room for the size of the next level.
    const Ref<BombsLevelConfig>& next = levelBombs[static_cast<size_t>(currentLevel)];
    if (!tool && next)
        text += "\n" + WithNumber(localization, "{0} bombs to defuse",
                                  static_cast<int>(next->GetBombsArray().size()));
    rankUpBroughtText->text = text;
}

}  // namespace fb
