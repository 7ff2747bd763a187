// The two-mode controller's play: starting a level or an Endless run, the
// package of each mode, the end of a bomb and of a package, game over and
// restart. Levels mode continues from one level into the next after the
// rank-up; only after the last level, a game over or the back key does it
// return to level selection. Endless mode climbs its difficulty loops until
// the player fails.
#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/tool_widgets.h"
#include "game/instructions/instructions_panel.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/modes/endless_mode_bomb_setup.h"
#include "game/screens/screens.h"
#include "game/settings/assisted_records.h"
#include "game/settings/player_settings.h"
#include "game/shown.h"

namespace fb {

void BombGameManagerCasual::StartGame(int levelId) {
    SetInstructionsType(gameMode == GameMode::Levels || gameMode == GameMode::Daily);
    SetGameState();
    currentLevel = levelId;
    currentLevelProgression = 0;
    runAssisted = AnyAssistOn(GetScene());
    SetBombPackage(levelId);
    currentBombAmount = static_cast<int>(bombs.size());

    if (!gameScreen || !gameScreen->instructions)
        return EmptyReference(*this, "BombGameManagerCasual.StartGame", "gameScreen.instructions");
    InstructionsPanel& panel = *gameScreen->instructions;
    panel.Owner().SetActive(true);
    if (Object* toolBar = ToolBar()) toolBar->SetActive(true);
    SetShown(gameScreen->clockObject, true);
    SetShown(panel.instructionStepsParent, true);
    if (showInstructionButton)
        showInstructionButton->Owner().SetActive(gameMode == GameMode::Endless);

    if (!skipLevelSelection) {
        if (rankBarUI) {
            rankBarUI->Owner().SetActive(true);
            rankBarUI->SetValue(0);
        }
        if (rankBarUIMaxed) rankBarUIMaxed->Owner().SetActive(false);
    }
    SetRankProgressBar(levelId);

    // Tools earned by the package's size; the panels show them later.
    if (!AddEarnedTools("BombGameManagerCasual.StartGame")) return;
    SetupNextBomb(currentLevelProgression);
}

void BombGameManagerCasual::SetBombPackage(int levelId) {
    if (skipLevelSelection) {
        if (!endlessBombsPackages)
            return EmptyReference(*this, "BombGameManagerCasual.SetBombPackage",
                                  "endlessBombsPackages");
        bombs = endlessBombsPackages->GetNextEndlessLevelPackage();
        endlessCurrentNumberOfModules = endlessBombsPackages->GetNumberOfModules();
        return;
    }
    if (isMaxRank) {
        if (!maxRankBombPackage)
            return EmptyReference(*this, "BombGameManagerCasual.SetBombPackage",
                                  "maxRankBombPackage");
        bombs = RandomizeBombOrder(maxRankBombPackage->GetBombsArray());
        return;
    }
    if (levelId < 0 || levelId >= static_cast<int>(levelBombs.size()) || !levelBombs[levelId]) {
        GetScene().log.Error("BombGameManagerCasual.SetBombPackage: levelBombs has no entry " +
                                 std::to_string(levelId),
                             Owner().Path());
        return;
    }
    const BombsLevelConfig& package = *levelBombs[static_cast<size_t>(levelId)];
    bombs =
        package.preordered ? package.GetBombsArray() : RandomizeBombOrder(package.GetBombsArray());
}

void BombGameManagerCasual::SetNumberOfModules() {
    if (!skipLevelSelection) return BombGameManager::SetNumberOfModules();
    if (!currentBomb)
        return EmptyReference(*this, "BombGameManagerCasual.SetNumberOfModules", "currentBomb");
    const int available = static_cast<int>(currentBomb->_modules.size());
    modulesToSolve = std::clamp(endlessCurrentNumberOfModules, 1, std::max(available, 1));
    currentBomb->modulesToSolve = modulesToSolve;
}

void BombGameManagerCasual::ShowReadyWindow() {
    BombGameManager::ShowReadyWindow();
    // The counter shows from the second bomb of a run on.
    if (skipLevelSelection) SetShown(endlessProgression, endlessModeBombCount != 0);
}

void BombGameManagerCasual::CompleteLevel() {
    if (gameScreen && gameScreen->instructions) gameScreen->instructions->Owner().SetActive(false);
    BombGameManager::CompleteLevel();
}

void BombGameManagerCasual::AnimateBombRemoval() {
    ++endlessModeBombCount;
    if (endlessModeBombCountText)
        endlessModeBombCountText->text = std::to_string(endlessModeBombCount);
    BombGameManager::AnimateBombRemoval();
}

const char* BombGameManagerCasual::AfterBombRemoval() const {
    // A package's bombs are played through, then the level is done.
    const bool more = currentLevelProgression < static_cast<int>(bombs.size());
    return more ? "EndCurrentLevel" : "LevelUp";
}

void BombGameManagerCasual::LevelUp() {
    HideRankBar();
    ++currentLevel;
    if (gameMode != GameMode::Levels) {
        // Endless: the next package follows at once, with no panel and nothing saved.
        currentLevelProgression = 0;
        CheckUnlockTool();
        SetBombPackage(currentLevel);
        SetRankProgressBar(currentLevel);
        EndCurrentLevel();
        return;
    }
    // Only finishing the highest level reached raises the progress.
    const bool raised = currentLevel > playerOverallProgress();
    if (raised) IncreasePlayerOverallProgress();
    RecordLevelFinish(*GetScene().settings, currentLevel - 1, raised, runAssisted);
    PlayRewardSound();
    ShowRankUpCard();
    WriteRankUpBrought(raised);
    if (currentLevel < static_cast<int>(levelBombs.size())) SetBombPackage(currentLevel);
    SetRankProgressBar(currentLevel);
    SaveData("Normal");
}

void BombGameManagerCasual::EndCurrentLevel() {
    const int last = static_cast<int>(levelBombs.size()) - 1;
    if (!skipLevelSelection && currentLevelProgression == 0 && currentLevel > last)
        return ReturnToLevelSelection(true);
    BombGameManager::EndCurrentLevel();
    if (!skipLevelSelection && rankBarUI) rankBarUI->Owner().SetActive(true);
}

void BombGameManagerCasual::GameOver() {
    if (gameScreen && gameScreen->instructions) gameScreen->instructions->Owner().SetActive(false);
    BombGameManager::GameOver();
    if (skipLevelSelection && runAssisted) {
        // An assisted run competes with assisted runs only.
        if (endlessModeBombCount > highestAssistedEndlessBombCount) {
            highestAssistedEndlessBombCount = endlessModeBombCount;
            GetScene().settings->SetInt(kAssistedBestEndlessKey, endlessModeBombCount);
        }
    } else if (skipLevelSelection && endlessModeBombCount > highestEndlessBombCount) {
        highestEndlessBombCount = endlessModeBombCount;
        SaveData(endlessModePrefString);
    }
    // Levels: the player may retry or leave at once; untouched, the flow
    // returns to level selection by itself after the configured time.
    if (!skipLevelSelection && gameOverChoices) {
        SetShown(gameOverChoices, true);
        CancelCalls("RestartGame");
        CallLater("RestartGame", gameOverReturnSeconds);
    }
}

void BombGameManagerCasual::RestartGame() {
    SetShown(gameOverObject, false);
    SetShown(gameOverChoices, false);
    availableTools.clear();
    if (skipLevelSelection) {
        // The run's summary waits for the player; without one, the menu at once.
        if (ShowEndlessSummary(runAssisted)) return;
        return ReturnToStartMenu();
    }
    SetLevelSelectionState();
}

}  // namespace fb
