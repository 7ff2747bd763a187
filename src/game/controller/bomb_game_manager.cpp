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

void BombGameManager::Describe(Describer<BombGameManager>& d) {
    d.Field("gameMode", &BombGameManager::gameMode);
    d.Field("endlessModePrefString", &BombGameManager::endlessModePrefString);
    d.State("currentGameState", &BombGameManager::currentGameState);
    d.Field("menuScreen", &BombGameManager::menuScreen);
    d.Field("gameScreen", &BombGameManager::gameScreen);
    d.Field("useTools", &BombGameManager::useTools);
    d.Field("invertedRotation", &BombGameManager::invertedRotation);
    d.Field("rotationSensitivity", &BombGameManager::rotationSensitivity);
    d.Field("rotationSpeed", &BombGameManager::rotationSpeed);
    d.State("startTouchTime", &BombGameManager::startTouchTime);
    d.State("endTouchTime", &BombGameManager::endTouchTime);
    d.State("touchTime", &BombGameManager::touchTime);
    d.Field("tapMaxTime", &BombGameManager::tapMaxTime, 0.0f, 10.0f);
    d.State("gameplayTouchStarted", &BombGameManager::gameplayTouchStarted);
    d.State("gameplayTouchLocked", &BombGameManager::gameplayTouchLocked);
    d.Field("tapMaxDistance", &BombGameManager::tapMaxDistance);
    d.State("touchStartPosition", &BombGameManager::touchStartPosition);
    d.State("touchEndPosition", &BombGameManager::touchEndPosition);
    d.Field("minSwipeDistance", &BombGameManager::minSwipeDistance);
    d.State("swipeAngle", &BombGameManager::swipeAngle);
    d.State("targetBombRotation", &BombGameManager::targetBombRotation);
    d.Field("bombsStartingRotation", &BombGameManager::bombsStartingRotation);
    d.State("holdingModule", &BombGameManager::holdingModule);
    d.State("slideStart", &BombGameManager::slideStart);
    d.State("mouseReferencePosition", &BombGameManager::mouseReferencePosition);
    d.Field("mouseRotationSensitivity", &BombGameManager::mouseRotationSensitivity);
    d.Field("mouseRotationSpeed", &BombGameManager::mouseRotationSpeed);
    d.Field("bombScenePosition", &BombGameManager::bombScenePosition);
    d.Field("bombs", &BombGameManager::bombs);
    d.Field("levelBombs", &BombGameManager::levelBombs);
    d.Field("maxRankBombPackage", &BombGameManager::maxRankBombPackage);
    d.Field("modulesToSolve", &BombGameManager::modulesToSolve, 0, ranges::kMaxModules);
    d.Field("modulesSolved", &BombGameManager::modulesSolved, 0, ranges::kMaxModules);
    d.State("modulesOrder", &BombGameManager::modulesOrder);
    d.State("availableTools", &BombGameManager::availableTools);
    d.Field("instructionsChecksAvailable", &BombGameManager::instructionsChecksAvailable, 0,
            ranges::kMaxCount);
    d.State("currentInstructionsChecksAvailable",
            &BombGameManager::currentInstructionsChecksAvailable);
    d.State("secondChanceUsed", &BombGameManager::secondChanceUsed);
    d.State("reviveCounter", &BombGameManager::reviveCounter);
    d.State("reviveRunCounter", &BombGameManager::reviveRunCounter);
    d.State("attemptsCounter", &BombGameManager::attemptsCounter);
    d.State("levelStartRunCounter", &BombGameManager::levelStartRunCounter);
    d.State("currentBomb", &BombGameManager::currentBomb);
    d.State("hasPlate", &BombGameManager::hasPlate);
    d.State("_playerOverallProgress", &BombGameManager::_playerOverallProgress);
    d.Field("currentLevel", &BombGameManager::currentLevel, 0, ranges::kMaxCount);
    d.State("currentLevelProgression", &BombGameManager::currentLevelProgression);
    d.State("rankBarProgress", &BombGameManager::rankBarProgress);
    d.State("isMaxRank", &BombGameManager::isMaxRank);
    d.Field("ranksXP", &BombGameManager::ranksXP, 0, ranges::kMaxXP);
    d.Field("currentBombAmount", &BombGameManager::currentBombAmount, 0, ranges::kMaxCount);
    d.Field("levelTime", &BombGameManager::levelTime, 0.0f, ranges::kMaxSeconds);
    d.Field("cutterRewardLevel", &BombGameManager::cutterRewardLevel, 0, ranges::kMaxCount);
    d.Field("screwdriverRewardLevel", &BombGameManager::screwdriverRewardLevel, 0,
            ranges::kMaxCount);
    d.Field("tool", &BombGameManager::tool);
    d.State("readyWindowTouch", &BombGameManager::readyWindowTouch);
    d.State("rewardWindowTouch", &BombGameManager::rewardWindowTouch);
    d.State("rankUpWindowTouch", &BombGameManager::rankUpWindowTouch);
    d.State("menuTouch", &BombGameManager::menuTouch);
    d.State("timeLeft", &BombGameManager::timeLeft);
    d.State("previousSecond", &BombGameManager::previousSecond);
    d.Field("allInstructionsTogether", &BombGameManager::allInstructionsTogether);
    d.State("currentInstructions", &BombGameManager::currentInstructions);
    d.Field("instructionsAlwaysVisible", &BombGameManager::instructionsAlwaysVisible);
    d.Field("gameOverObject", &BombGameManager::gameOverObject);
    d.Field("gameOverText", &BombGameManager::gameOverText);
    d.Field("wrongActionText", &BombGameManager::wrongActionText);
    d.Field("timeUpText", &BombGameManager::timeUpText);
    d.Field("rankBarUI", &BombGameManager::rankBarUI);
    d.Field("rankBarUIMaxed", &BombGameManager::rankBarUIMaxed);
    d.Field("toolButtons", &BombGameManager::toolButtons);
    d.Field("defusedPopUpMessage", &BombGameManager::defusedPopUpMessage);
    d.State("screwInstructionsPlaced", &BombGameManager::screwInstructionsPlaced);
    d.Field("extraInstructionsText", &BombGameManager::extraInstructionsText);
    d.Field("rewardUI", &BombGameManager::rewardUI);
    d.Field("rankUpUI", &BombGameManager::rankUpUI);
    d.Field("rankUpText", &BombGameManager::rankUpText);
    d.Field("tipsText", &BombGameManager::tipsText);
    d.Field("showInstructionButton", &BombGameManager::showInstructionButton);
    d.Field("instructionsChecksNumber", &BombGameManager::instructionsChecksNumber);
    d.Field("tutorialUI", &BombGameManager::tutorialUI);
    d.State("inGameInstructions", &BombGameManager::inGameInstructions);
    d.State("gamePaused", &BombGameManager::gamePaused);
    d.Field("wrongToolTip", &BombGameManager::wrongToolTip);
    d.Field("musicAudioSource", &BombGameManager::musicAudioSource);
    d.State("musicDefaultVolume", &BombGameManager::musicDefaultVolume);
    d.Field("bombAudioSource", &BombGameManager::bombAudioSource);
    d.Field("explosion", &BombGameManager::explosion);
    d.Field("cutWire", &BombGameManager::cutWire);
    d.Field("bombTimer", &BombGameManager::bombTimer);
    d.Field("reward", &BombGameManager::reward);
    d.Field("defused", &BombGameManager::defused);
    d.Field("removed", &BombGameManager::removed);
    d.Field("pressButton", &BombGameManager::pressButton);
    d.Field("pressKeypad", &BombGameManager::pressKeypad);
    d.Field("switchToggle", &BombGameManager::switchToggle);
    d.Field("modulePress", &BombGameManager::modulePress);
    d.Field("explosionEffect", &BombGameManager::explosionEffect);
    d.Field("explosionReasonText", &BombGameManager::explosionReasonText);
    d.Field("secondChanceModes", &BombGameManager::secondChanceModes);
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
    instance = Ref<BombGameManager>(this);
    SetMenuState();
    if (!musicAudioSource) return Missing(*this, "OnCreate", "musicAudioSource");
    musicDefaultVolume = musicAudioSource->volume;
}

void BombGameManager::OnFirstFrame() {
    // The one-step-at-a-time list is for players who start with no progress.
    if (playerOverallProgress() > 0) allInstructionsTogether = true;
    AutoSetRankXP();
    AutoSetMaxLevelPackage();
}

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
    if (instance.Get() == this) instance = {};
}

// ---- Screens and states ---------------------------------------------------------

void BombGameManager::SetMenuState() {
    if (!gameScreen) return Missing(*this, "SetMenuState", "gameScreen");
    if (!menuScreen) return Missing(*this, "SetMenuState", "menuScreen");
    gameScreen->DisableScreen();
    menuScreen->SetNormalScreen([self = Ref<BombGameManager>(this)] {
        if (self) self->StartGame(self->playerOverallProgress());
    });
    currentGameState = GameState::Menu;
}

void BombGameManager::SetGameState() {
    if (!menuScreen) return Missing(*this, "SetGameState", "menuScreen");
    if (!gameScreen) return Missing(*this, "SetGameState", "gameScreen");
    if (!showInstructionButton) return Missing(*this, "SetGameState", "showInstructionButton");
    menuScreen->DisableScreen();
    gameScreen->SetScreen([self = Ref<BombGameManager>(this)] {
        if (self) self->OnInstructionsClick();
    });
    showInstructionButton->RemoveAllListeners();
    showInstructionButton->AddListener([self = Ref<BombGameManager>(this)] {
        if (self) self->OnInstructionsButtonClick();
    });
    // Otherwise SetupInstructions moves to Ready once the bomb is set up.
    if (instructionsAlwaysVisible) currentGameState = GameState::Play;
}

void BombGameManager::StartGame(int levelId) {
    SetGameState();
    currentLevel = levelId;
    // Experience at the start of that rank.
    if (levelId <= 0) {
        currentBombAmount = 0;
    } else if (levelId < static_cast<int>(ranksXP.size())) {
        currentBombAmount = ranksXP[levelId - 1];
    } else {
        isMaxRank = true;
        if (ranksXP.empty()) return Missing(*this, "StartGame", "ranksXP");
        currentBombAmount = ranksXP.back();
    }
    currentLevelProgression = 0;
    SetBombPackage(levelId);

    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "StartGame", "gameScreen.instructions");
    if (!gameScreen->instructions->instructionStepsParent)
        return Missing(*this, "StartGame", "instructions.instructionStepsParent");
    gameScreen->instructions->instructionStepsParent->SetActive(true);
    if (Object* toolBar = ToolBar()) toolBar->SetActive(true);
    if (!gameScreen->clockObject) return Missing(*this, "StartGame", "gameScreen.clockObject");
    gameScreen->clockObject->SetActive(true);
    auto* clockAnimator = gameScreen->clockObject->GetComponent<Animator>();
    if (!clockAnimator) return Missing(*this, "StartGame", "the Animator of the clock object");
    clockAnimator->SetTrigger("Reset");

    if (!rankBarUI) return Missing(*this, "StartGame", "rankBarUI");
    if (!rankBarUIMaxed) return Missing(*this, "StartGame", "rankBarUIMaxed");
    rankBarUI->Owner().SetActive(!isMaxRank);
    rankBarUIMaxed->Owner().SetActive(isMaxRank);
    rankBarUI->SetValue(0);
    SetRankProgressBar(levelId);

    // Tools already earned by the starting experience.
    if (!AddEarnedTools("BombGameManager.StartGame")) return;
    SetupNextBomb(currentLevelProgression);
}

bool BombGameManager::AddEarnedTools(std::string_view where) {
    if (currentBombAmount < cutterRewardLevel && currentBombAmount < screwdriverRewardLevel)
        return true;
    auto* unlock = rewardUI ? rewardUI->GetComponent<ToolUnlockScript>() : nullptr;
    if (!unlock) {
        EmptyReference(*this, where, "the ToolUnlockScript of rewardUI");
        return false;
    }
    if (currentBombAmount >= cutterRewardLevel) {
        unlock->SetTool(Tool::Cutter);
        AddNewTool(Tool::Cutter);
    }
    if (currentBombAmount >= screwdriverRewardLevel) {
        unlock->SetTool(Tool::Screwdriver);
        AddNewTool(Tool::Screwdriver);
    }
    return true;
}

void BombGameManager::RestartGame() {
    if (!gameOverObject) return Missing(*this, "RestartGame", "gameOverObject");
    gameOverObject->SetActive(false);
    availableTools.clear();
    SetMenuState();
}

// ---- Instructions -----------------------------------------------------------------

void BombGameManager::SetupInstructions() {
    InstructionUIHelper::ResetInstructionsCounter();
    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "SetupInstructions", "gameScreen.instructions");
    if (!currentBomb) return Missing(*this, "SetupInstructions", "currentBomb");
    InstructionsPanel& panel = *gameScreen->instructions;
    ModuleCompletionSpecialEvent* crate = currentBomb->specialEvent.Get();

    InstructionUIHelper* lastStep = nullptr;
    ModuleClass* previous = nullptr;
    for (int k = 0; k < modulesToSolve; ++k) {
        ModuleClass* module = ModuleAt(k);
        if (!module) {
            GetScene().log.Error("BombGameManager.SetupInstructions: no module at position " +
                                     std::to_string(k) + " of the solving order",
                                 Owner().Path());
            return;
        }
        // A module of the same kind as a grouping predecessor shares its step.
        if (previous && previous->moduleType == module->moduleType && previous->groupInfo) {
            if (lastStep) lastStep->AddInfo(*module);
            previous = module;
            continue;
        }
        previous = module;
        // The crate's step goes just before the step of its first module.
        if (module->isBlockedByPanel && crate && !crate->usedInstructions) {
            if (InstructionUIHelper* crateStep = panel.InstantiateCrateInstruction()) {
                crateStep->SetupOpenCrate(*crate);
                crate->completionEvent.AddListener([self = Ref<BombGameManager>(this)] {
                    if (!self || !self->gameScreen || !self->gameScreen->instructions) return;
                    self->gameScreen->instructions->ToggleShowInstructionSteps(true, true, 0.5f);
                    self->gameScreen->instructions->ToggleShowOpenCrateInstructions(false, true, 0);
                });
            } else {
                GetScene().log.Error(
                    "BombGameManager.SetupInstructions: the panel made no crate step",
                    Owner().Path());
            }
        }
        lastStep = panel.InstantiateInstruction();
        if (lastStep) {
            lastStep->SetupInfo(module, k);
        } else {
            GetScene().log.Error(
                "BombGameManager.SetupInstructions: the panel made no step for position " +
                    std::to_string(k),
                Owner().Path());
        }
    }
    if (!allInstructionsTogether) panel.HideNextSteps(0);
    if (crate) {
        panel.ToggleShowOpenCrateInstructions(true, instructionsAlwaysVisible, 0);
        panel.ToggleShowInstructionSteps(!instructionsAlwaysVisible, false, 0);
    }
    if (instructionsAlwaysVisible) {
        panel.SetActiveInstruction();
        currentGameState = GameState::Play;
        gameplayTouchStarted = false;
    } else {
        currentGameState = GameState::Ready;
    }
    ShowReadyWindow();
}

void BombGameManager::ShowReadyWindow() {
    if (!gameScreen || !gameScreen->instructions)
        return Missing(*this, "ShowReadyWindow", "gameScreen.instructions");
    // Reopened with "?" the clock runs on: the line must not say the bomb starts.
    gameScreen->instructions->SetReadyHint(currentGameState == GameState::Play &&
                                           inGameInstructions);
    gameScreen->instructions->Owner().SetActive(true);
}

void BombGameManager::StartLevel() {
    if (!showInstructionButton) return Missing(*this, "StartLevel", "showInstructionButton");
    Object* buttonGroup = showInstructionButton->Owner().Parent();
    if (!buttonGroup) return Missing(*this, "StartLevel", "the parent of showInstructionButton");
    if (!instructionsAlwaysVisible) {
        currentGameState = GameState::Play;
        if (!gameScreen || !gameScreen->instructions)
            return Missing(*this, "StartLevel", "gameScreen.instructions");
        gameScreen->instructions->Owner().SetActive(false);
        buttonGroup->SetActive(true);
    }
    inGameInstructions = false;
    showInstructionButton->Owner().SetActive(!instructionsAlwaysVisible);
    auto* group = buttonGroup->GetComponent<CanvasGroup>();
    if (!group) return Missing(*this, "StartLevel", "the CanvasGroup above showInstructionButton");
    // Half opacity tells the player that no check is left, and a tap then is
    // refused (its own sound) rather than clicking as if it opened the list.
    group->alpha = currentInstructionsChecksAvailable <= 0 ? 0.5f : 1.0f;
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
    StartLevel();
}

void BombGameManager::OnInstructionsButtonClick() {
    if (inGameInstructions || currentInstructionsChecksAvailable <= 0) return;
    inGameInstructions = true;
    --currentInstructionsChecksAvailable;
    if (!instructionsChecksNumber)
        return Missing(*this, "OnInstructionsButtonClick", "instructionsChecksNumber");
    instructionsChecksNumber->text = std::to_string(currentInstructionsChecksAvailable);
    // The state stays Play: the countdown runs on while the list is shown.
    ShowReadyWindow();
}

// ---- Tap-release window handlers ------------------------------------------------

bool BombGameManager::TapReleased(bool& flag) {
    const Input& input = GetScene().input;
    if (input.TouchCount() > 0) {
        const TouchPhase phase = input.touches[0].phase;
        // Only a touch whose beginning this handler saw can close the window.
        if (!flag) {
            if (phase == TouchPhase::Began) flag = true;
            return false;
        }
        if (phase != TouchPhase::Ended) return false;
    } else if (!input.mouseWentUp) {
        return false;
    }
    flag = false;
    return true;
}

void BombGameManager::RankUpUpdate() {
    if (!TapReleased(rankUpWindowTouch)) return;
    if (!rankUpUI) return Missing(*this, "RankUpUpdate", "rankUpUI");
    GetScene().ControlTapped(*rankUpUI, true);
    rankUpUI->SetActive(false);
    EndCurrentLevel();
}

void BombGameManager::RewardWindowUpdate() {
    if (!TapReleased(rewardWindowTouch)) return;
    const bool byTouch = GetScene().input.TouchCount() > 0;
    if (!rewardUI) return Missing(*this, "RewardWindowUpdate", "rewardUI");
    GetScene().ControlTapped(*rewardUI, true);
    rewardUI->SetActive(false);
    if (byTouch) return EndCurrentLevel();
    if (currentLevel < 0 || currentLevel >= static_cast<int>(ranksXP.size())) {
        GetScene().log.Error("BombGameManager.RewardWindowUpdate: ranksXP has no entry " +
                                 std::to_string(currentLevel),
                             Owner().Path());
        return;
    }
    if (currentBombAmount < ranksXP[currentLevel])
        EndCurrentLevel();
    else
        LevelUp();
}

void BombGameManager::ReadyWindowUpdate() {
    if (!TapReleased(readyWindowTouch)) return;
    if (!instructionsAlwaysVisible) {
        if (!showInstructionButton)
            return Missing(*this, "ReadyWindowUpdate", "showInstructionButton");
        showInstructionButton->Owner().SetActive(true);
    }
    StartLevel();
}

void BombGameManager::MenuUpdate() {
    if (TapReleased(menuTouch)) StartGame(playerOverallProgress());
}

// ---- The current bomb -------------------------------------------------------------

ModuleClass* BombGameManager::ModuleAt(int k) const {
    if (!currentBomb || k < 0 || k >= static_cast<int>(modulesOrder.size())) return nullptr;
    const int index = modulesOrder[k];
    const auto& modules = currentBomb->_modules;
    if (index < 0 || index >= static_cast<int>(modules.size())) return nullptr;
    return modules[index].Get();
}

Object* BombGameManager::BombObject() const {
    return currentBomb ? &currentBomb->Owner() : nullptr;
}

}  // namespace fb
