#pragma once
// The controller of bomb play: game states, the per-frame loop, and the steps
// that tie its parts together (starting a game and a bomb, input in play, the
// countdown's end, completion and ranks). Exactly one lives in the game scene;
// components reach it through ModuleClass::Controller (modules) or
// ControllerLink (screens and windows), which read `instance`.
//
// Its state is held by parts, each a class of its own with the operations that
// need only its state; the controller derives from them so that content and
// scripts name every field on the controller (`BombGameManager.timeLeft`):
//   BombLineup         bomb_lineup.h         packages, the bomb in play, solving order
//   RotationInput      rotation_input.h      turning the bomb, the held module
//   ToolBelt           tool_belt.h           earned tools and their rule, the tool bar
//   CountdownClock     countdown_clock.h     time left, the clock's text, second chance
//   RankProgress       rank_progress.h       overall progress, rank, experience, rank bar
//   ControllerScreens  controller_screens.h  screens, tap-closed windows, instruction checks
//   ControllerSounds   controller_sounds.h   sounds and vibration
// The controller's own steps are split over files by concern:
//   bomb_game_manager.cpp  record, state machine, menu/game screens, start of a
//                          game and of a bomb's play, instructions, window taps
//   bomb_assembly.cpp      packages, module order, countdown length
//   gameplay_input.cpp     touches, mouse, taps on tool buttons, rotation
//   countdown.cpp          countdown, failure, game over, second chance
//   completion.cpp         module completion, end of a bomb, ranks, saved progress
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/controller/bomb_lineup.h"
#include "game/controller/controller_screens.h"
#include "game/controller/controller_sounds.h"
#include "game/controller/countdown_clock.h"
#include "game/controller/rank_progress.h"
#include "game/controller/rotation_input.h"
#include "game/controller/tool_belt.h"
#include "game/shared_types.h"

namespace fb {

class ModuleClass;

class BombGameManager : public Component,
                        public BombLineup,
                        public RotationInput,
                        public ToolBelt,
                        public CountdownClock,
                        public RankProgress,
                        public ControllerScreens,
                        public ControllerSounds {
    FB_COMPONENT(BombGameManager, Component)
public:
    enum class GameState {
        Menu = 0,
        Ready = 1,
        Transition = 2,
        Play = 3,
        Reward = 4,
        Score = 5,
        RankUp = 6,
        LevelSelection = 7,
        ExtraEvent = 8,
    };

    // ---- The controller's own fields (its base classes above hold the rest) ----
    GameMode gameMode = GameMode::None;
    std::string endlessModePrefString = "Endless";
    static Ref<BombGameManager> instance;  // set when the controller's object is created
    GameState currentGameState = GameState::Menu;
    int reviveCounter = 0;
    int reviveRunCounter = 0;
    int attemptsCounter = 0;
    int levelStartRunCounter = 0;
    // Set while the player has paused the game (the two-mode controller's pause
    // panel): game time stands still and neither modules nor gameplay input act.
    bool gamePaused = false;

    static void Describe(Describer<BombGameManager>& d);

    // ---- Virtual operations, in the order of a game (creation and per-frame steps first) ----
    virtual void StartGame(int levelId);
    virtual void SetupNextBomb(int bombId);
    virtual void SetNumberOfModules();
    virtual void SetupTools();
    virtual void StartLevel();
    virtual void ShowReadyWindow();
    virtual void SetBombPackage(int levelId);
    virtual void SetMenuState();
    virtual void SetGameState();
    virtual void EndCurrentLevel();
    virtual void UpdateProgressBar(int currentProgression, int overallProgress);
    virtual void AnimateBombRemoval();
    virtual void LevelUp();
    virtual void CheckUnlockTool();
    virtual void IncreasePlayerOverallProgress();
    virtual void CompleteLevel();
    virtual void GameOver();
    virtual void RestartGame();
    virtual void SaveData(const std::string& mode);
    virtual void LoadData(const std::string& mode);

    // ---- State machine, screens, instructions (bomb_game_manager.cpp) ----
    void SetupInstructions();
    void OnInstructionsClick();
    void OnInstructionsButtonClick();
    void RankUpUpdate();
    void RewardWindowUpdate();
    void ReadyWindowUpdate();
    void MenuUpdate();

    // ---- Bomb assembly (bomb_assembly.cpp) ----
    std::vector<ObjectRef> RandomizeBombOrder(const std::vector<ObjectRef>& source);
    // The solving order of the bomb being set up; a mode with its own draws
    // (the daily bomb) replaces it.
    virtual std::vector<int> RandomizeModuleOrder(int count);
    void SetLevelTime(BombInfo& bomb);
    void AutoSetMaxLevelPackage();

    // ---- Gameplay input and rotation (gameplay_input.cpp) ----
    void TouchUpdate();
    void MouseUpdate();  // reads this frame's press itself (when called on its own)
    void MouseUpdate(const PressFrame& press);
    void Tap(Vec3 screenPoint);
    void SlideRotate();
    void ApplySwipeRotation();
    Routine SwipeRotate(Vec3 turn);
    void SwipeRotateBomb();
    void CalculateAngle();
    bool MouseClicked() const;

    // ---- Tools earned by play (bomb_game_manager.cpp) ----
    // StartGame's tools already earned (currentBombAmount at least a reward
    // level): shown on the reward panel and added. False, with an error line
    // naming `where`, when rewardUI has no ToolUnlockScript.
    bool AddEarnedTools(std::string_view where);

    // ---- Countdown, failure, second chance (countdown.cpp) ----
    void Countdown();
    void ModuleFailed(ModuleClass& module);
    void ExplodeBomb();
    // The blast where the bomb stands, and the bomb's look switched off inside
    // it (its modules stay as they are until ExplodeBomb removes them).
    void ShowExplosion();
    void GameOverShake();
    Routine ShakeCamera(float intensity, float duration);
    void TimeOver();
    void UseSecondChance(float extraTime);
    void RefuseSecondChance();
    // Whether this bomb's time-up opens the second-chance window: the mode
    // being played is one of secondChanceModes and no chance was taken yet.
    bool SecondChanceOffered() const;

    // ---- Completion, ranks, saved progress (completion.cpp) ----
    void ModuleCompleted(ModuleClass& module);
    void BoxOpened(int modules);
    void ShowReward();
    // The defused bomb's exit: its animation "animBomb_Defused" and its departure.
    void PlayBombLeaving();
    void AutoSetRankXP();
    void SetRankProgressBar(int rank);
    Routine RankProgressBar(float fill, int currentProgression);
    void ResetData();
    // The rank-up's shared steps: the rank bar emptied and hidden; the card
    // shown with the rank reached and the tool it brings.
    void HideRankBar();
    void ShowRankUpCard();
    // The delayed call after a defused bomb's removal: the next bomb, or the rank-up.
    virtual const char* AfterBombRemoval() const;
    // Whether a module's verdict (solved or failed) still counts: only while
    // the bomb it belongs to is in play. A verdict that arrives after the bomb
    // has ended (a hold released during the game over, a meter that fills
    // after the last module) changes nothing.
    bool VerdictCounts(const ModuleClass& module) const;

    // Modules act on taps and gestures only in Play and while the game is not paused.
    bool ModulesMayAct() const { return currentGameState == GameState::Play && !gamePaused; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    const Component& PartOwner() const override { return *this; }
};

inline std::span<const EnumEntry<BombGameManager::GameState>> EnumEntries(
    BombGameManager::GameState) {
    using S = BombGameManager::GameState;
    static const EnumEntry<S> e[] = {
        {"Menu", S::Menu},
        {"Ready", S::Ready},
        {"Transition", S::Transition},
        {"Play", S::Play},
        {"Reward", S::Reward},
        {"Score", S::Score},
        {"RankUp", S::RankUp},
        {"LevelSelection", S::LevelSelection},
        {"ExtraEvent", S::ExtraEvent},
    };
    return e;
}

}  // namespace fb
