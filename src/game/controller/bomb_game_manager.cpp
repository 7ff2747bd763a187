// The controller's state machine: creation and first frame, the per-frame
// dispatch by state, the menu and game screens, the start of a game and of a
// bomb's play, the ready window and the instruction checks, the calling side
// of the instruction list, the tap-release window handlers and restart.
//
// An empty configured reference, or a computed index outside its list, ends the
// operation that follows it with an error line naming both; the game goes on.
#include "game/controller/bomb_game_manager.h"
#include "game/content_ranges.h"
#include "game/controller/controller_errors.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "game/controller/tool_widgets.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/instructions_panel.h"
#include "game/modules/crate_event.h"
#include "game/modules/module_class.h"
#include "game/screens/screens.h"

namespace fb {

FB_DEFINE_COMPONENT(BombGameManager)

Ref<BombGameManager> BombGameManager::instance;

// Registers the controller's members by name. A Field with two more arguments carries the lowest
// and highest value its content may hold, checked at loading. Several configured values are only
// starting values, because setting up a game or a bomb overwrites them.
void BombGameManager::Describe(Describer<BombGameManager>& d) {
    const auto own = [](auto member) { return AsField<BombGameManager>(member); };
    d.Field("gameMode", own(&BombGameManager::gameMode));
    d.Field("endlessModePrefString", own(&BombGameManager::endlessModePrefString));
    d.State("currentGameState", own(&BombGameManager::currentGameState));
    d.Field("menuScreen", own(&BombGameManager::menuScreen));
    d.Field("gameScreen", own(&BombGameManager::gameScreen));
    d.Field("useTools", own(&BombGameManager::useTools));
    d.Field("invertedRotation", own(&BombGameManager::invertedRotation));
    d.Field("rotationSensitivity", own(&BombGameManager::rotationSensitivity));
    d.Field("rotationSpeed", own(&BombGameManager::rotationSpeed));
    d.State("startTouchTime", own(&BombGameManager::startTouchTime));
    d.State("endTouchTime", own(&BombGameManager::endTouchTime));
    d.State("touchTime", own(&BombGameManager::touchTime));
    d.Field("tapMaxTime", own(&BombGameManager::tapMaxTime), 0.0f, 10.0f);
    d.State("gameplayTouchStarted", own(&BombGameManager::gameplayTouchStarted));
    d.State("gameplayTouchLocked", own(&BombGameManager::gameplayTouchLocked));
    d.Field("tapMaxDistance", own(&BombGameManager::tapMaxDistance));
    d.State("touchStartPosition", own(&BombGameManager::touchStartPosition));
    d.State("touchEndPosition", own(&BombGameManager::touchEndPosition));
    d.Field("minSwipeDistance", own(&BombGameManager::minSwipeDistance));
    d.State("swipeAngle", own(&BombGameManager::swipeAngle));
    d.State("targetBombRotation", own(&BombGameManager::targetBombRotation));
    d.Field("bombsStartingRotation", own(&BombGameManager::bombsStartingRotation));
    d.State("holdingModule", own(&BombGameManager::holdingModule));
    d.State("slideStart", own(&BombGameManager::slideStart));
    d.State("mouseReferencePosition", own(&BombGameManager::mouseReferencePosition));
    d.Field("mouseRotationSensitivity", own(&BombGameManager::mouseRotationSensitivity));
    d.Field("mouseRotationSpeed", own(&BombGameManager::mouseRotationSpeed));
    d.Field("bombScenePosition", own(&BombGameManager::bombScenePosition));
    // SetBombPackage replaces this list at the start of each game, in a random order unless the
    // rank's package is preordered.
    d.Field("bombs", own(&BombGameManager::bombs));
    d.Field("levelBombs", own(&BombGameManager::levelBombs));
    // Its bombs are replaced in OnFirstFrame by those of all the levelBombs packages joined
    // together.
    d.Field("maxRankBombPackage", own(&BombGameManager::maxRankBombPackage));
    // Recomputed for every bomb by SetNumberOfModules, from the bomb's own count held between 1
    // and the number of modules on it.
    d.Field("modulesToSolve", own(&BombGameManager::modulesToSolve), 0, ranges::kMaxModules);
    d.Field("modulesSolved", own(&BombGameManager::modulesSolved), 0, ranges::kMaxModules);
    d.State("modulesOrder", own(&BombGameManager::modulesOrder));
    d.State("availableTools", own(&BombGameManager::availableTools));
    // The allowance for one bomb. SetupNextBomb copies it into currentInstructionsChecksAvailable,
    // and only that copy is counted down.
    d.Field("instructionsChecksAvailable", own(&BombGameManager::instructionsChecksAvailable), 0,
            ranges::kMaxCount);
    d.State("currentInstructionsChecksAvailable",
            own(&BombGameManager::currentInstructionsChecksAvailable));
    d.State("secondChanceUsed", own(&BombGameManager::secondChanceUsed));
    d.State("reviveCounter", own(&BombGameManager::reviveCounter));
    d.State("reviveRunCounter", own(&BombGameManager::reviveRunCounter));
    d.State("attemptsCounter", own(&BombGameManager::attemptsCounter));
    d.State("levelStartRunCounter", own(&BombGameManager::levelStartRunCounter));
    d.State("currentBomb", own(&BombGameManager::currentBomb));
    d.State("hasPlate", own(&BombGameManager::hasPlate));
    d.State("_playerOverallProgress", own(&BombGameManager::_playerOverallProgress));
    d.Field("currentLevel", own(&BombGameManager::currentLevel), 0, ranges::kMaxCount);
    d.State("currentLevelProgression", own(&BombGameManager::currentLevelProgression));
    d.State("rankBarProgress", own(&BombGameManager::rankBarProgress));
    d.State("isMaxRank", own(&BombGameManager::isMaxRank));
    // Entry r is the total experience at which rank r ends and rank r + 1 begins, so the values
    // are running totals rather than steps. With 3, 8, 15, rank 1 runs from 3 up to 8.
    d.Field("ranksXP", own(&BombGameManager::ranksXP), 0, ranges::kMaxXP);
    d.Field("currentBombAmount", own(&BombGameManager::currentBombAmount), 0, ranges::kMaxCount);
    // Overwritten for every bomb by SetLevelTime: the bomb's extraTime, plus the panel's time if
    // it has one, plus the moduleTime of the modules to solve.
    d.Field("levelTime", own(&BombGameManager::levelTime), 0.0f, ranges::kMaxSeconds);
    d.Field("cutterRewardLevel", own(&BombGameManager::cutterRewardLevel), 0, ranges::kMaxCount);
    d.Field("screwdriverRewardLevel", own(&BombGameManager::screwdriverRewardLevel), 0,
            ranges::kMaxCount);
    d.Field("tool", own(&BombGameManager::tool));
    d.State("readyWindowTouch", own(&BombGameManager::readyWindowTouch));
    d.State("rewardWindowTouch", own(&BombGameManager::rewardWindowTouch));
    d.State("rankUpWindowTouch", own(&BombGameManager::rankUpWindowTouch));
    d.State("menuTouch", own(&BombGameManager::menuTouch));
    d.State("timeLeft", own(&BombGameManager::timeLeft));
    d.State("previousSecond", own(&BombGameManager::previousSecond));
    // The configured value holds only for a player without progress; OnFirstFrame turns it on for
    // the others.
    d.Field("allInstructionsTogether", own(&BombGameManager::allInstructionsTogether));
    d.State("currentInstructions", own(&BombGameManager::currentInstructions));
    d.Field("instructionsAlwaysVisible", own(&BombGameManager::instructionsAlwaysVisible));
    d.Field("gameOverObject", own(&BombGameManager::gameOverObject));
    d.Field("gameOverText", own(&BombGameManager::gameOverText));
    d.Field("wrongActionText", own(&BombGameManager::wrongActionText));
    d.Field("timeUpText", own(&BombGameManager::timeUpText));
    d.Field("rankBarUI", own(&BombGameManager::rankBarUI));
    d.Field("rankBarUIMaxed", own(&BombGameManager::rankBarUIMaxed));
    d.Field("toolButtons", own(&BombGameManager::toolButtons));
    d.Field("defusedPopUpMessage", own(&BombGameManager::defusedPopUpMessage));
    d.State("screwInstructionsPlaced", own(&BombGameManager::screwInstructionsPlaced));
    d.Field("extraInstructionsText", own(&BombGameManager::extraInstructionsText));
    d.Field("rewardUI", own(&BombGameManager::rewardUI));
    d.Field("rankUpUI", own(&BombGameManager::rankUpUI));
    d.Field("rankUpText", own(&BombGameManager::rankUpText));
    d.Field("tipsText", own(&BombGameManager::tipsText));
    d.Field("showInstructionButton", own(&BombGameManager::showInstructionButton));
    d.Field("instructionsChecksNumber", own(&BombGameManager::instructionsChecksNumber));
    d.Field("tutorialUI", own(&BombGameManager::tutorialUI));
    d.State("inGameInstructions", own(&BombGameManager::inGameInstructions));
    d.State("gamePaused", own(&BombGameManager::gamePaused));
    d.Field("wrongToolTip", own(&BombGameManager::wrongToolTip));
    d.Field("musicAudioSource", own(&BombGameManager::musicAudioSource));
    d.State("musicDefaultVolume", own(&BombGameManager::musicDefaultVolume));
    d.Field("bombAudioSource", own(&BombGameManager::bombAudioSource));
    d.Field("explosion", own(&BombGameManager::explosion));
    d.Field("cutWire", own(&BombGameManager::cutWire));
    d.Field("bombTimer", own(&BombGameManager::bombTimer));
    d.Field("reward", own(&BombGameManager::reward));
    d.Field("defused", own(&BombGameManager::defused));
    d.Field("removed", own(&BombGameManager::removed));
    d.Field("pressButton", own(&BombGameManager::pressButton));
    d.Field("pressKeypad", own(&BombGameManager::pressKeypad));
    d.Field("switchToggle", own(&BombGameManager::switchToggle));
    d.Field("modulePress", own(&BombGameManager::modulePress));
    d.Field("explosionEffect", own(&BombGameManager::explosionEffect));
    d.Field("explosionReasonText", own(&BombGameManager::explosionReasonText));
    d.Field("secondChanceModes", own(&BombGameManager::secondChanceModes));
    // Targets of delayed calls; virtual ones run the concrete controller's override.
    d.Operation("CompleteLevel", &BombGameManager::CompleteLevel);
    d.Operation("AnimateBombRemoval", &BombGameManager::AnimateBombRemoval);
    d.Operation("EndCurrentLevel", &BombGameManager::EndCurrentLevel);
    d.Operation("LevelUp", &BombGameManager::LevelUp);
    d.Operation("ExplodeBomb", &BombGameManager::ExplodeBomb);
    d.Operation("RestartGame", &BombGameManager::RestartGame);
}

// ---- Lifecycle ----------------------------------------------------------------

void BombGameManager::OnCreate() {
    // The controller created last becomes the shared instance. It is set before the menu is
    // prepared, so code reached from there already finds it.
    instance = Ref<BombGameManager>(this);
    SetMenuState();
    if (!musicAudioSource) return Missing(*this, "OnCreate", "musicAudioSource");
    // Remembered before any bomb has changed the volume: SetupNextBomb returns to this value after
    // the end of a bomb has halved it.
    musicDefaultVolume = musicAudioSource->volume;
}

void BombGameManager::OnFirstFrame() {
    // The one-step-at-a-time list is for players who start with no progress.
    if (playerOverallProgress() > 0) allInstructionsTogether = true;
    AutoSetRankXP();
    // Must have run before a game starts at the highest rank, since SetBombPackage then draws its
    // bombs from the package filled here.
    AutoSetMaxLevelPackage();
}

// Runs one handler per frame, chosen by currentGameState. In Ready and Menu nothing happens here,
// so the countdown stands still until a callback moves the state to Play.
void BombGameManager::OnFrame() {
    switch (currentGameState) {
        case GameState::Play:
            Countdown();
            if (!holdingModule) TouchUpdate();  // the countdown runs on while a module is held
            break;
        case GameState::Reward:
            RewardWindowUpdate();
            break;
        case GameState::RankUp:
            RankUpUpdate();
            break;
        default:  // the other states are carried by pointer callbacks and delayed calls
            break;
    }
}

void BombGameManager::OnDestroy() {
    // A newer controller may have taken the place of this one in its own OnCreate; clearing
    // without the comparison would remove that one instead.
    if (instance.Get() == this) instance = {};
}

// ---- Screens and states ---------------------------------------------------------

void BombGameManager::SetMenuState() {
    // Both screens are checked before either is touched, so an empty reference leaves the display
    // and the state as they were.
    if (!gameScreen) return Missing(*this, "SetMenuState", "gameScreen");
    if (!menuScreen) return Missing(*this, "SetMenuState", "menuScreen");
    gameScreen->DisableScreen();
    // The callback outlives this call, so it holds a Ref and tests it instead of keeping a bare
    // pointer. The player's progress is read when the callback runs, so a game begun after ranking
    // up starts at the new rank.
    menuScreen->SetNormalScreen([self = Ref<BombGameManager>(this)] {
        if (self) self->StartGame(self->playerOverallProgress());
    });
    currentGameState = GameState::Menu;
}

void BombGameManager::SetGameState() {
    // As in SetMenuState, every reference is checked before the first change, so the menu is not
    // switched off without a game screen to replace it.
    if (!menuScreen) return Missing(*this, "SetGameState", "menuScreen");
    if (!gameScreen) return Missing(*this, "SetGameState", "gameScreen");
    if (!showInstructionButton) return Missing(*this, "SetGameState", "showInstructionButton");
    menuScreen->DisableScreen();
    gameScreen->SetScreen([self = Ref<BombGameManager>(this)] {
        if (self) self->OnInstructionsClick();
    });
    // Every game start comes through here. Without the removal each game would add one more
    // handler to the same button, and a single tap would run them all.
    showInstructionButton->RemoveAllListeners();
    showInstructionButton->AddListener([self = Ref<BombGameManager>(this)] {
        if (self) self->OnInstructionsButtonClick();
    });
    // Otherwise SetupInstructions moves to Ready once the bomb is set up.
    if (instructionsAlwaysVisible) currentGameState = GameState::Play;
}

// Starts a game at the given rank. The order matters: the rank and its experience are settled
// first, then the package is chosen by them, then the bars and tools are shown, and the first bomb
// is set up last because it needs all of these. A missing reference on the way ends the start
// before a bomb is made.
void BombGameManager::StartGame(int levelId) {
    SetGameState();
    currentLevel = levelId;
    // Experience at the start of that rank.
    if (levelId <= 0) {
        // With ranksXP of 3, 8, 15, level 0 starts at 0, level 1 at 3 and level 2 at 8. Level 3
        // lies past the list, so it counts as the highest rank and starts at 15.
        currentBombAmount = 0;
    } else if (levelId < static_cast<int>(ranksXP.size())) {
        currentBombAmount = ranksXP[levelId - 1];
    } else {
        // Set before SetBombPackage is called, which looks at it first and then ignores the
        // level's own package.
        isMaxRank = true;
        if (ranksXP.empty()) return Missing(*this, "StartGame", "ranksXP");
        currentBombAmount = ranksXP.back();
    }
    currentLevelProgression = 0;
    // Fills bombs, which SetupNextBomb indexes at the end of this method, and also advances the
    // two counters of attempts.
    SetBombPackage(levelId);

    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "StartGame", "gameScreen.instructions");
    if (!gameScreen->instructions->instructionStepsParent)
        return Missing(*this, "StartGame", "instructions.instructionStepsParent");
    gameScreen->instructions->instructionStepsParent->SetActive(true);
    // A missing tool bar is accepted here and the start goes on, unlike the references around it,
    // which end the start with an error.
    if (Object* toolBar = ToolBar()) toolBar->SetActive(true);
    if (!gameScreen->clockObject) return Missing(*this, "StartGame", "gameScreen.clockObject");
    gameScreen->clockObject->SetActive(true);
    auto* clockAnimator = gameScreen->clockObject->GetComponent<Animator>();
    if (!clockAnimator) return Missing(*this, "StartGame", "the Animator of the clock object");
    clockAnimator->SetTrigger("Reset");

    if (!rankBarUI) return Missing(*this, "StartGame", "rankBarUI");
    if (!rankBarUIMaxed) return Missing(*this, "StartGame", "rankBarUIMaxed");
    // The two bars are switched by opposite conditions, so exactly one is shown. Both were checked
    // above, so one cannot be switched without the other.
    rankBarUI->Owner().SetActive(!isMaxRank);
    rankBarUIMaxed->Owner().SetActive(isMaxRank);
    rankBarUI->SetValue(0);
    SetRankProgressBar(levelId);

    // Tools already earned by the starting experience.
    if (!AddEarnedTools("BombGameManager.StartGame")) return;
    // The progression was set to 0 above, so this is the first entry of the package.
    SetupNextBomb(currentLevelProgression);
}

// Gives the player the tools that currentBombAmount has already earned, so that amount must be set
// first. Returns false only when tools are due and the unlock window cannot be found; the error
// line then names the caller given in `where`.
bool BombGameManager::AddEarnedTools(std::string_view where) {
    const std::vector<Tool> earned = EarnedTools(currentBombAmount, false);
    // Nothing to hand out counts as success, and rewardUI is not looked at, so a game without
    // earned tools can start without it.
    if (earned.empty()) return true;
    // An empty rewardUI and one without the component both end in nullptr, so one check covers the
    // two cases.
    auto* unlock = rewardUI ? rewardUI->GetComponent<ToolUnlockScript>() : nullptr;
    if (!unlock) {
        EmptyReference(*this, where, "the ToolUnlockScript of rewardUI");
        return false;
    }
    for (Tool t : earned) {
        unlock->SetTool(t);
        AddNewTool(t);
    }
    return true;
}

void BombGameManager::SetupTools() {
    ShowToolBar();
}

// Returns to the menu rather than straight into a new game; it is also registered in Describe as a
// target of delayed calls.
void BombGameManager::RestartGame() {
    if (!gameOverObject) return Missing(*this, "RestartGame", "gameOverObject");
    gameOverObject->SetActive(false);
    // The tools belong to one game: the next StartGame adds those earned by its starting
    // experience again through AddEarnedTools.
    availableTools.clear();
    SetMenuState();
}

// ---- Instructions -----------------------------------------------------------------

void BombGameManager::SetupInstructions() {
    // The counter belongs to the helper type, not to one step, so it carries over from the last
    // bomb unless it is reset before the first new step is made.
    InstructionUIHelper::ResetInstructionsCounter();
    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "SetupInstructions", "gameScreen.instructions");
    if (!currentBomb) return Missing(*this, "SetupInstructions", "currentBomb");
    InstructionsPanel& panel = *gameScreen->instructions;
    // Null for a bomb without a crate; the crate steps below are then left out.
    ModuleCompletionSpecialEvent* crate = currentBomb->specialEvent.Get();

    // lastStep is the step that a grouped module joins, and previous is the module just before in
    // the solving order. They are separate because several modules can share one step.
    InstructionUIHelper* lastStep = nullptr;
    ModuleClass* previous = nullptr;
    for (int k = 0; k < modulesToSolve; ++k) {
        ModuleClass* module = ModuleAt(k);
        if (!module) {
            // A gap in the solving order ends the whole setup: the state is not changed and the
            // window is not opened.
            GetScene().log.Error("BombGameManager.SetupInstructions: no module at position " +
                                     std::to_string(k) + " of the solving order",
                                 Owner().Path());
            return;
        }
        // A module of the same kind as a grouping predecessor shares its step.
        if (previous && previous->moduleType == module->moduleType && previous->groupInfo) {
            // For an order of kinds A, A, B where the first A groups, the second A is added to the
            // step of position 0 and B gets a step of its own with position 2.
            if (lastStep) lastStep->AddInfo(*module);
            // The grouped module becomes the predecessor in turn, so a third one of the same kind
            // joins only if this one has groupInfo set as well.
            previous = module;
            continue;
        }
        previous = module;
        // The crate's step goes just before the step of its first module.
        if (module->isBlockedByPanel && crate && !crate->usedInstructions) {
            if (InstructionUIHelper* crateStep = panel.InstantiateCrateInstruction()) {
                crateStep->SetupOpenCrate(*crate);
                // When the crate is opened, the display set at the end of this method is turned
                // round: module steps on, crate instructions off. The event comes much later than
                // this setup, so the controller and its screens are checked again.
                crate->completionEvent.AddListener([self = Ref<BombGameManager>(this)] {
                    if (!self || !self->gameScreen || !self->gameScreen->instructions) return;
                    self->gameScreen->instructions->ToggleShowInstructionSteps(true, true, 0.5f);
                    self->gameScreen->instructions->ToggleShowOpenCrateInstructions(false, true, 0);
                });
            } else {
                // The loop goes on without the crate step, and the module still gets its own.
                GetScene().log.Error(
                    "BombGameManager.SetupInstructions: the panel made no crate step",
                    Owner().Path());
            }
        }
        // Assigned even when no step was made, so that modules grouped with this one are not added
        // to the step of an earlier, different module.
        lastStep = panel.InstantiateInstruction();
        if (lastStep) {
            // k is the position in the solving order, not the number of the step; after a grouped
            // step the two differ.
            lastStep->SetupInfo(module, k);
        } else {
            GetScene().log.Error(
                "BombGameManager.SetupInstructions: the panel made no step for position " +
                    std::to_string(k),
                Owner().Path());
        }
    }
    // Done after the loop, because all the steps must exist before the later ones can be hidden.
    if (!allInstructionsTogether) panel.HideNextSteps(0);
    if (crate) {
        // The crate instructions are shown first in both modes. The module steps appear beside
        // them when the list is opened on request, but stay hidden until the crate opens when the
        // list is always on screen.
        panel.ToggleShowOpenCrateInstructions(true, instructionsAlwaysVisible, 0);
        panel.ToggleShowInstructionSteps(!instructionsAlwaysVisible, false, 0);
    }
    if (instructionsAlwaysVisible) {
        panel.SetActiveInstruction();
        // With the list always on screen there is no window to close, so play and the countdown
        // begin without a tap.
        currentGameState = GameState::Play;
        // A touch left over from the last bomb must not count as begun when play opens.
        gameplayTouchStarted = false;
    } else {
        // OnFrame does nothing in Ready, so the player can read without losing time until the
        // release reaches OnInstructionsClick.
        currentGameState = GameState::Ready;
    }
    // Comes after the state is chosen, because the hint depends on it.
    ShowReadyWindow();
}

// Opens the list both before a bomb starts and when it is asked for again in play. Callers set
// currentGameState and inGameInstructions first, as the two together choose the hint.
void BombGameManager::ShowReadyWindow() {
    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "ShowReadyWindow", "gameScreen.instructions");
    // Reopened with "?" the clock runs on: the line must not say the bomb starts.
    gameScreen->instructions->SetReadyHint(currentGameState == GameState::Play &&
                                           inGameInstructions);
    gameScreen->instructions->Owner().SetActive(true);
}

// Closes the instruction list and puts the bomb into play, both for the first start from Ready and
// for a list reopened during play. The countdown is not reset here, so reopening the list wins no
// time.
void BombGameManager::StartLevel() {
    if (!showInstructionButton) return Missing(*this, "StartLevel", "showInstructionButton");
    // The button and its parent are looked up before anything changes; if either is missing, the
    // state stays Ready and the window stays open.
    Object* buttonGroup = showInstructionButton->Owner().Parent();
    if (!buttonGroup) return Missing(*this, "StartLevel", "the parent of showInstructionButton");
    if (!instructionsAlwaysVisible) {
        // Skipped when the list is always visible: the panel then has to stay on screen, and
        // SetupInstructions has already set Play.
        currentGameState = GameState::Play;
        if (!gameScreen || !gameScreen->instructions)
            return Missing(*this, "StartLevel", "gameScreen.instructions");
        gameScreen->instructions->Owner().SetActive(false);
        buttonGroup->SetActive(true);
    }
    // Lets the button open the list again; OnInstructionsButtonClick refuses while this is set.
    inGameInstructions = false;
    showInstructionButton->Owner().SetActive(!instructionsAlwaysVisible);
    auto* group = buttonGroup->GetComponent<CanvasGroup>();
    if (!group) return Missing(*this, "StartLevel", "the CanvasGroup above showInstructionButton");
    // Half opacity tells the player that no check is left, and a tap then is
    // refused (its own sound) rather than clicking as if it opened the list.
    group->alpha = currentInstructionsChecksAvailable <= 0 ? 0.5f : 1.0f;
    // The count went down when the list was opened, so it is up to date here. With one check left,
    // opening makes it 0, and closing the list then dims the button and switches it off.
    showInstructionButton->interactable = currentInstructionsChecksAvailable > 0;
}

void BombGameManager::OnInstructionsClick() {
    // The release starts a bomb waiting in Ready, or closes the list reopened in
    // play. The panel's touch area stays live through a game over (the list may
    // be open when the clock runs out) and into the menu: a release then must not
    // put the bomb back into play, which would end it a second time.
    if (currentGameState != GameState::Ready && currentGameState != GameState::Play) return;
    // Answered only when the release closes a window; the list kept on screen
    // during play takes releases too, and those change nothing.
    if ((currentGameState == GameState::Ready || inGameInstructions) && gameScreen &&
        gameScreen->instructions)
        GetScene().ControlTapped(gameScreen->instructions->Owner(), true);
    // Called after the feedback above, since it clears inGameInstructions and leaves Ready, the
    // two things that condition tests.
    StartLevel();
}

void BombGameManager::OnInstructionsButtonClick() {
    // A second tap while the list is open must not use up another check, and without the lower
    // bound the number shown could fall below zero.
    if (inGameInstructions || currentInstructionsChecksAvailable <= 0) return;
    inGameInstructions = true;
    // The check is spent on opening, not on closing: with 2 left, the label reads 1 while the list
    // is still shown.
    --currentInstructionsChecksAvailable;
    if (!instructionsChecksNumber)
        return Missing(*this, "OnInstructionsButtonClick", "instructionsChecksNumber");
    instructionsChecksNumber->text = std::to_string(currentInstructionsChecksAvailable);
    // The state stays Play: the countdown runs on while the list is shown.
    ShowReadyWindow();
}

// ---- Tap-release window handlers ------------------------------------------------

void BombGameManager::RankUpUpdate() {
    // Asked every frame while the state is RankUp; nothing happens until the release is reported.
    // The flag passed is this window's own, apart from those of the reward, ready and menu
    // windows.
    if (!TapReleased(rankUpWindowTouch)) return;
    if (!rankUpUI) return Missing(*this, "RankUpUpdate", "rankUpUI");
    GetScene().ControlTapped(*rankUpUI, true);
    rankUpUI->SetActive(false);
    EndCurrentLevel();
}

void BombGameManager::RewardWindowUpdate() {
    if (!TapReleased(rewardWindowTouch)) return;
    // Tells the two ways on apart: a release with a touch in the input goes straight to
    // EndCurrentLevel, any other goes on to the experience check.
    const bool byTouch = GetScene().input.TouchCount() > 0;
    if (!rewardUI) return Missing(*this, "RewardWindowUpdate", "rewardUI");
    GetScene().ControlTapped(*rewardUI, true);
    rewardUI->SetActive(false);
    if (byTouch) return EndCurrentLevel();
    // The index is checked because the comparison below needs an entry for the current rank, and
    // the list has none for ranks past its end.
    if (currentLevel < 0 || currentLevel >= static_cast<int>(ranksXP.size())) {
        GetScene().log.Error("BombGameManager.RewardWindowUpdate: ranksXP has no entry " +
                                 std::to_string(currentLevel),
                             Owner().Path());
        return;
    }
    // The entry is the total at which the current rank ends. With ranksXP of 3, 8, 15 at rank 1,
    // an amount of 7 ends the level as usual, while 8 has reached the limit and goes to LevelUp.
    if (currentBombAmount < ranksXP[currentLevel])
        EndCurrentLevel();
    else
        LevelUp();
}

// The polling form of the start that OnInstructionsClick makes from a callback; both end in
// StartLevel.
void BombGameManager::ReadyWindowUpdate() {
    if (!TapReleased(readyWindowTouch)) return;
    if (!instructionsAlwaysVisible) {
        if (!showInstructionButton)
            return Missing(*this, "ReadyWindowUpdate", "showInstructionButton");
        showInstructionButton->Owner().SetActive(true);
    }
    StartLevel();
}

// The polling form of the start that SetMenuState hands to the menu screen; both read the player's
// progress at the moment of the tap.
void BombGameManager::MenuUpdate() {
    if (TapReleased(menuTouch)) StartGame(playerOverallProgress());
}

}  // namespace fb
