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
#include <string>

#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

class LevelSelectionScreen;
class EndlessModeBombSetup;

class BombGameManagerCasual : public BombGameManager {
    FB_COMPONENT(BombGameManagerCasual, BombGameManager)
public:
    // Settings key of the best Endless count, kept across launches.
    static constexpr const char* kBestEndlessKey = "HighestEndlessBombCount";

    bool skipLevelSelection = false;  // true while Endless mode is active
    ObjectRef returnToMenuButton;
    Ref<LevelSelectionScreen> levelSelectionScreen;
    ObjectRef endlessProgression;
    Ref<UIText> endlessModeBombCountText;
    int endlessModeBombCount = 0;
    int highestEndlessBombCount = 0;
    int endlessCurrentNumberOfModules = 1;
    Ref<EndlessModeBombSetup> endlessBombsPackages;
    Vec3 endlessModeBombPosition{0, 0, 0};
    Vec3 normalModeBombPosition{0, 0, 0};
    // Optional: the menu's label of the best Endless count ("BEST: 12").
    Ref<UIText> highestEndlessBombCountText;

    // ---- Optional screens beyond the menu, level selection and play ----
    // The menu's note shown while the back key is armed to leave; after
    // backToLeaveSeconds the arming lapses and the next press arms again.
    ObjectRef backToLeaveHint;
    float backToLeaveSeconds = 2;
    float backArmedLeft = 0;  // seconds the back key stays armed
    // The game screen's pause button, and the panel it opens (Resume, Leave).
    ObjectRef pauseButton;
    ObjectRef pausePanel;
    // Retry and Levels under the game-over banner in Levels mode; the flow
    // returns to level selection by itself after gameOverReturnSeconds.
    ObjectRef gameOverChoices;
    float gameOverReturnSeconds = 2;
    // The end of an Endless run: bombs defused, the best run, "new best".
    ObjectRef endlessSummary;
    Ref<UIText> endlessSummaryCountText;
    Ref<UIText> endlessSummaryBestText;
    ObjectRef endlessSummaryNewBest;
    int bestBeforeRun = 0;  // the best count when the run began
    // The rank-up card's line of what the rank brought (a level, a tool).
    Ref<UIText> rankUpBroughtText;

    static void Describe(Describer<BombGameManagerCasual>& d);

    // ---- Overrides, in the base's slot order ----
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
    bool ShowEndlessSummary();  // false when the scene has none
    // The rank-up card's line: the tool and the level the rank brought.
    void WriteRankUpBrought(bool progressRaised);
    void ShowBestEndlessCount();
};

}  // namespace fb
