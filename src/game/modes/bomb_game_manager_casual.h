#pragma once
// The controller of the two-mode game. It keeps the whole bomb-playing
// machinery of BombGameManager and changes how a game starts and ends: the
// start menu offers Levels and Endless; Levels goes through the level
// selection screen, and a finished or failed level returns there; Endless
// draws its packages from EndlessModeBombSetup and returns to the menu. The
// back key (Escape on the desktop) walks back through the screens.
//
//   bomb_game_manager_casual.cpp  fields, menu, level selection, the back key
//   casual_play.cpp               start, packages, end of a bomb and of a level
//   casual_panels.cpp             pause, the game-over choices, the Endless
//                                 summary and the rank-up card's lines
// Its state beyond the plain controller's is held by two parts:
//   EndlessRun     endless_run.h     the run's counts, packages, summary
//   CasualScreens  casual_screens.h  back-key note, pause, game-over choices
#include <string>

#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modes/casual_screens.h"
#include "game/modes/endless_run.h"

namespace fb {

class LevelSelectionScreen;
class EndlessModeBombSetup;

class BombGameManagerCasual : public BombGameManager, public EndlessRun, public CasualScreens {
    FB_COMPONENT(BombGameManagerCasual, BombGameManager)
public:
    // Settings key of the best Endless count, kept across launches.
    static constexpr const char* kBestEndlessKey = "HighestEndlessBombCount";

    bool skipLevelSelection = false;  // true while Endless mode is active
    ObjectRef returnToMenuButton;
    Ref<LevelSelectionScreen> levelSelectionScreen;
    // Whether an assist was on at any moment of this level or Endless run
    // (assisted_records.h): such a run is kept apart from the plain records.
    bool runAssisted = false;

    static void Describe(Describer<BombGameManagerCasual>& d);

    // ---- Overrides, in the base's order ----
    void StartGame(int levelId) override;
    void SetNumberOfModules() override;
    void ShowReadyWindow() override;
    void SetBombPackage(int levelId) override;
    void SetMenuState() override;
    void SetGameState() override;
    void EndCurrentLevel() override;
    void AnimateBombRemoval() override;
    void LevelUp() override;
    void CompleteLevel() override;
    void GameOver() override;
    void RestartGame() override;
    void SaveData(const std::string& mode) override;
    void LoadData(const std::string& mode) override;
    const char* AfterBombRemoval() const override;

    // ---- Added virtual operations ----
    virtual void SetLevelSelectionState();
    virtual void SetEndlessMode();
    virtual void SetNormalMode();

    // ---- Public operations the scene's UI binds ----
    void ReturnToStartMenu();
    void ReturnToLevelSelection(bool forceChange);
    void InstructionsGoButton() { StartLevel(); }
    void SetInstructionsType(bool _alwaysVisible);
    // Button-friendly forms (named operations take no arguments).
    void ReturnToLevelSelectionNow() { ReturnToLevelSelection(true); }

    // The back key's walk back through the screens.
    void BackKeyPressed();

    // ---- Pause, game over, Endless summary (casual_panels.cpp) ----
    // Freezes game time and the bomb under the pause panel; refused outside
    // Ready and Play and while a module is held.
    void PauseGame();
    void ResumeGame();
    void LeaveFromPause();  // what the back key does in the paused state
    void RetryLevel();      // the level that exploded, again from its first bomb
    void GameOverToLevels();
    void EndlessSummaryToMenu();

protected:
    void OnCreate() override;
    void OnFrame() override;
    // Removes the bomb in play (when there is one) and its instruction list.
    void AbandonBomb();

private:
    // Arms (or disarms) leaving with the next back press, with the menu's note.
    void ArmBackToLeave(bool armed);
    // The back key's row for every state but the menu.
    void LeaveCurrentScreen();
    // The pause button shows while a bomb can be paused.
    void UpdatePauseButton();
    // The rank-up card's line: the tool and the level the rank brought.
    void WriteRankUpBrought(bool progressRaised);
};

}  // namespace fb
