#pragma once
// The controller of bomb play: game states, the per-frame loop, bomb assembly,
// rotation and tool input, countdown and game over, completion and ranks,
// tools, sounds and vibration. Exactly one lives in the game scene; every other
// component reaches it through `instance`.
//
// The class is one record, split over files by concern:
//   bomb_game_manager.cpp  fields, state machine, menu/game screens, start of a
//                          game and of a bomb's play, instructions, window taps
//   bomb_assembly.cpp      packages, module order, countdown length
//   gameplay_input.cpp     touches, mouse, taps on tool buttons, rotation
//   tools.cpp              earned tools, tool buttons, wrong-tool tip
//   countdown.cpp          countdown, failure, game over, second chance
//   completion.cpp         module completion, end of a bomb, ranks, saved progress
//   feedback.cpp           sounds and vibration
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/tap_tracker.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/controller/bomb_info.h"
#include "game/shared_types.h"

namespace fb {

class MenuScreen;
class GameScreen;
class InstructionUIHelper;
class ModuleClass;

class BombGameManager : public Component {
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

    // ---- Fields, in declaration order ----
    GameMode gameMode = GameMode::None;
    std::string endlessModePrefString = "Endless";
    static Ref<BombGameManager> instance;  // set when the controller's object is created
    GameState currentGameState = GameState::Menu;
    Ref<MenuScreen> menuScreen;
    Ref<GameScreen> gameScreen;
    bool useTools = false;
    bool invertedRotation = false;
    float rotationSensitivity = 0.5f;
    int rotationSpeed = 3;
    float startTouchTime = 0;
    float endTouchTime = 0;
    float touchTime = 0;
    float tapMaxTime = 0.2f;
    bool gameplayTouchStarted = false;
    bool gameplayTouchLocked = true;
    float tapMaxDistance = 25;
    Vec2 touchStartPosition{0, 0};
    Vec2 touchEndPosition{0, 0};
    float minSwipeDistance = 0.1f;
    float swipeAngle = 0;
    Quat targetBombRotation{1, 0, 0, 0};
    Vec3 bombsStartingRotation{-11, 194, 0};
    bool holdingModule = false;
    Vec2 slideStart{0, 0};
    Vec3 mouseReferencePosition{0, 0, 0};
    float mouseRotationSensitivity = 0;
    float mouseRotationSpeed = 10;
    Vec3 bombScenePosition{0, 0, 0};
    std::vector<ObjectRef> bombs;
    std::vector<Ref<BombsLevelConfig>> levelBombs;
    Ref<BombsLevelConfig> maxRankBombPackage;
    int modulesToSolve = 0;
    int modulesSolved = 0;
    std::vector<int> modulesOrder;
    std::vector<Tool> availableTools;
    int instructionsChecksAvailable = 1;
    int currentInstructionsChecksAvailable = 0;
    bool secondChanceUsed = false;
    int reviveCounter = 0;
    int reviveRunCounter = 0;
    int attemptsCounter = 0;
    int levelStartRunCounter = 0;
    Ref<BombInfo> currentBomb;
    bool hasPlate = false;
    int _playerOverallProgress = 0;
    int currentLevel = 0;
    int currentLevelProgression = 0;
    float rankBarProgress = 0;
    bool isMaxRank = false;
    std::vector<int> ranksXP;
    int currentBombAmount = 0;
    float levelTime = 0;
    int cutterRewardLevel = 0;
    int screwdriverRewardLevel = 0;
    Tool tool = Tool::Hand;
    bool readyWindowTouch = false;
    bool rewardWindowTouch = false;
    bool rankUpWindowTouch = false;
    bool menuTouch = false;
    float timeLeft = 0;
    float previousSecond = 0;
    bool allInstructionsTogether = true;
    Ref<InstructionUIHelper> currentInstructions;
    bool instructionsAlwaysVisible = false;
    ObjectRef gameOverObject;
    Ref<UIText> gameOverText;
    std::string wrongActionText = "WRONG";
    std::string timeUpText = "OUT OF TIME";
    Ref<Slider> rankBarUI;
    Ref<Slider> rankBarUIMaxed;
    std::vector<ObjectRef> toolButtons;
    ObjectRef defusedPopUpMessage;
    bool screwInstructionsPlaced = false;
    Ref<UIText> extraInstructionsText;
    ObjectRef rewardUI;
    ObjectRef rankUpUI;
    Ref<UIText> rankUpText;
    Ref<UIText> tipsText;
    Ref<Button> showInstructionButton;
    Ref<UIText> instructionsChecksNumber;
    ObjectRef tutorialUI;
    bool inGameInstructions = false;
    // Set while the player has paused the game (the two-mode controller's pause
    // panel): game time stands still and neither modules nor gameplay input act.
    bool gamePaused = false;
    std::string wrongToolTip = "Choose the right tool to each action!";
    Ref<AudioSource> musicAudioSource;
    float musicDefaultVolume = 0;
    Ref<AudioSource> bombAudioSource;
    AudioClip explosion, cutWire, bombTimer, reward, defused, removed, pressButton, pressKeypad,
        switchToggle;
    // Beyond the clips above: the tick that answers every tap reaching a module
    // (the built-in one unless content names another; an empty name is silent).
    AudioClip modulePress = "modulePress";
    // Optional, beyond the sounds: a template of the blast the player sees where
    // the bomb was when it explodes (fire and smoke). ExplodeBomb places a copy
    // there; the copy removes itself (TimedDestroy). Empty: nothing is shown.
    ObjectRef explosionEffect;
    // Optional, beyond the banner: the line under the game-over text that says
    // why the bomb exploded, in the player's language ("Released HOLD after
    // 1.0 s of 2.5 s"). Empty: the banner shows only its text.
    Ref<UIText> explosionReasonText;
    // The game modes in which the countdown's end opens the second-chance
    // window (once per bomb) instead of ending the game. Empty: never, and
    // the time-up ends the game at once.
    std::vector<GameMode> secondChanceModes;

    static void Describe(Describer<BombGameManager>& d);

    int playerOverallProgress() const { return _playerOverallProgress; }
    void playerOverallProgress(int value) { _playerOverallProgress = value; }

    // ---- Virtual operations, in slot order (creation and per-frame steps first) ----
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
    // "00:" and the whole seconds with at least two digits: 45.7 -> "00:45".
    static std::string ClockText(float seconds);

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
    void HoldModule(bool holding);
    bool CanRotate() const { return !holdingModule; }
    bool MouseClicked() const;

    // ---- Tools (tools.cpp) ----
    void AddNewTool(Tool newTool);
    // StartGame's tools already earned (currentBombAmount at least a reward
    // level): shown on the reward panel and added. False, with an error line
    // naming `where`, when rewardUI has no ToolUnlockScript.
    bool AddEarnedTools(std::string_view where);
    void SwitchTool(Object& button);
    void ShowToolMessage(Tool neededTool);
    void HideToolMessage();
    void FlashToolButton(Tool flashTool);
    void SetTipText(const std::string& text);
    Object* ToolBar() const;  // the first tool button's parent's parent

    // ---- Countdown, failure, second chance (countdown.cpp) ----
    void Countdown();
    void ModuleFailed(ModuleClass& module);
    void ExplodeBomb();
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
    ModuleClass* GetCurrentModule();
    void ShowReward();
    void AutoSetRankXP();
    void SetRankProgressBar(int rank);
    Routine RankProgressBar(float fill, int currentProgression);
    void ResetData();
    // Whether a module's verdict (solved or failed) still counts: only while
    // the bomb it belongs to is in play. A verdict that arrives after the bomb
    // has ended (a hold released during the game over, a meter that fills
    // after the last module) changes nothing.
    bool VerdictCounts(const ModuleClass& module) const;

    // ---- Sounds and vibration (feedback.cpp) ----
    void PlayExplosionSound();
    void PlayTimerBipSound();
    void PlayWireCutSound();
    void PlayRewardSound();
    void PlayVictorySound();
    void PlayRemoveSound();
    void PlayButtonSound();
    void PlayKeypadSound();
    void PlaySwitchSound();
    void PlayModulePressSound();  // modulePress; nothing when it is empty
    void Vibrate(int64_t milliseconds);
    void InteractionShake();
    // Halves the music's current volume (end of a bomb), and restores it.
    void LowerMusic();
    void RestoreMusic();

    // Modules act on taps and gestures only in Play and while the game is not paused.
    bool ModulesMayAct() const { return currentGameState == GameState::Play && !gamePaused; }

    // The module at position k of the solving order, or nullptr.
    ModuleClass* ModuleAt(int k) const;
    // The bomb object being played, or nullptr.
    Object* BombObject() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // Tap-release pattern shared by the window handlers: true when the handler
    // should act this frame.
    bool TapReleased(bool& flag);
    TapTracker gameplayTaps;  // tool taps; one tracker for fingers and the mouse
    // What the countdown last wrote on the clock, so that the text is formatted
    // only when the shown second changes (or someone else wrote the label).
    int clockTextSecond = 0;
    std::string clockTextShown;
    // Why the bomb is about to explode, set by the cause just before GameOver,
    // which shows it under the banner and clears it.
    std::string explosionReason;
    // TimeOver played the explosion and the shake already: a refused offer's
    // game over does not play them a second time.
    bool timeUpSignalled = false;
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
