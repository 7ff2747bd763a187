// The controller's state machine: creation and first frame, the per-frame
// dispatch by state, the menu and game screens, the start of a game and of a
// bomb's play, the ready window and the instruction checks, the calling side
// of the instruction list, the tap-release window handlers and restart.
//
// An empty configured reference, or a computed index outside its list, ends the
// operation that follows it with an error line naming both; the game goes on.
#include "game/controller/bomb_game_manager.h"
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

namespace {

// A part's field as a field of the controller's record: the parts are bases of
// the controller, so their members convert to the controller's.
template <class T, class Part>
constexpr T BombGameManager::*Own(T Part::*member) {
    return member;
}

}  // namespace

void BombGameManager::Describe(Describer<BombGameManager>& d) {
    d.Field("gameMode", Own(&BombGameManager::gameMode));
    d.Field("endlessModePrefString", Own(&BombGameManager::endlessModePrefString));
    d.State("currentGameState", Own(&BombGameManager::currentGameState));
    d.Field("menuScreen", Own(&BombGameManager::menuScreen));
    d.Field("gameScreen", Own(&BombGameManager::gameScreen));
    d.Field("useTools", Own(&BombGameManager::useTools));
    d.Field("invertedRotation", Own(&BombGameManager::invertedRotation));
    d.Field("rotationSensitivity", Own(&BombGameManager::rotationSensitivity));
    d.Field("rotationSpeed", Own(&BombGameManager::rotationSpeed));
    d.State("startTouchTime", Own(&BombGameManager::startTouchTime));
    d.State("endTouchTime", Own(&BombGameManager::endTouchTime));
    d.State("touchTime", Own(&BombGameManager::touchTime));
    d.Field("tapMaxTime", Own(&BombGameManager::tapMaxTime));
    d.State("gameplayTouchStarted", Own(&BombGameManager::gameplayTouchStarted));
    d.State("gameplayTouchLocked", Own(&BombGameManager::gameplayTouchLocked));
    d.Field("tapMaxDistance", Own(&BombGameManager::tapMaxDistance));
    d.State("touchStartPosition", Own(&BombGameManager::touchStartPosition));
    d.State("touchEndPosition", Own(&BombGameManager::touchEndPosition));
    d.Field("minSwipeDistance", Own(&BombGameManager::minSwipeDistance));
    d.State("swipeAngle", Own(&BombGameManager::swipeAngle));
    d.State("targetBombRotation", Own(&BombGameManager::targetBombRotation));
    d.Field("bombsStartingRotation", Own(&BombGameManager::bombsStartingRotation));
    d.State("holdingModule", Own(&BombGameManager::holdingModule));
    d.State("slideStart", Own(&BombGameManager::slideStart));
    d.State("mouseReferencePosition", Own(&BombGameManager::mouseReferencePosition));
    d.Field("mouseRotationSensitivity", Own(&BombGameManager::mouseRotationSensitivity));
    d.Field("mouseRotationSpeed", Own(&BombGameManager::mouseRotationSpeed));
    d.Field("bombScenePosition", Own(&BombGameManager::bombScenePosition));
    d.Field("bombs", Own(&BombGameManager::bombs));
    d.Field("levelBombs", Own(&BombGameManager::levelBombs));
    d.Field("maxRankBombPackage", Own(&BombGameManager::maxRankBombPackage));
    d.Field("modulesToSolve", Own(&BombGameManager::modulesToSolve));
    d.Field("modulesSolved", Own(&BombGameManager::modulesSolved));
    d.State("modulesOrder", Own(&BombGameManager::modulesOrder));
    d.State("availableTools", Own(&BombGameManager::availableTools));
    d.Field("instructionsChecksAvailable", Own(&BombGameManager::instructionsChecksAvailable));
    d.State("currentInstructionsChecksAvailable",
            Own(&BombGameManager::currentInstructionsChecksAvailable));
    d.State("secondChanceUsed", Own(&BombGameManager::secondChanceUsed));
    d.State("reviveCounter", Own(&BombGameManager::reviveCounter));
    d.State("reviveRunCounter", Own(&BombGameManager::reviveRunCounter));
    d.State("attemptsCounter", Own(&BombGameManager::attemptsCounter));
    d.State("levelStartRunCounter", Own(&BombGameManager::levelStartRunCounter));
    d.State("currentBomb", Own(&BombGameManager::currentBomb));
    d.State("hasPlate", Own(&BombGameManager::hasPlate));
    d.State("_playerOverallProgress", Own(&BombGameManager::_playerOverallProgress));
    d.Field("currentLevel", Own(&BombGameManager::currentLevel));
    d.State("currentLevelProgression", Own(&BombGameManager::currentLevelProgression));
    d.State("rankBarProgress", Own(&BombGameManager::rankBarProgress));
    d.State("isMaxRank", Own(&BombGameManager::isMaxRank));
    d.Field("ranksXP", Own(&BombGameManager::ranksXP));
    d.Field("currentBombAmount", Own(&BombGameManager::currentBombAmount));
    d.Field("levelTime", Own(&BombGameManager::levelTime));
    d.Field("cutterRewardLevel", Own(&BombGameManager::cutterRewardLevel));
    d.Field("screwdriverRewardLevel", Own(&BombGameManager::screwdriverRewardLevel));
    d.Field("tool", Own(&BombGameManager::tool));
    d.State("readyWindowTouch", Own(&BombGameManager::readyWindowTouch));
    d.State("rewardWindowTouch", Own(&BombGameManager::rewardWindowTouch));
    d.State("rankUpWindowTouch", Own(&BombGameManager::rankUpWindowTouch));
    d.State("menuTouch", Own(&BombGameManager::menuTouch));
    d.State("timeLeft", Own(&BombGameManager::timeLeft));
    d.State("previousSecond", Own(&BombGameManager::previousSecond));
    d.Field("allInstructionsTogether", Own(&BombGameManager::allInstructionsTogether));
    d.State("currentInstructions", Own(&BombGameManager::currentInstructions));
    d.Field("instructionsAlwaysVisible", Own(&BombGameManager::instructionsAlwaysVisible));
    d.Field("gameOverObject", Own(&BombGameManager::gameOverObject));
    d.Field("gameOverText", Own(&BombGameManager::gameOverText));
    d.Field("wrongActionText", Own(&BombGameManager::wrongActionText));
    d.Field("timeUpText", Own(&BombGameManager::timeUpText));
    d.Field("rankBarUI", Own(&BombGameManager::rankBarUI));
    d.Field("rankBarUIMaxed", Own(&BombGameManager::rankBarUIMaxed));
    d.Field("toolButtons", Own(&BombGameManager::toolButtons));
    d.Field("defusedPopUpMessage", Own(&BombGameManager::defusedPopUpMessage));
    d.State("screwInstructionsPlaced", Own(&BombGameManager::screwInstructionsPlaced));
    d.Field("extraInstructionsText", Own(&BombGameManager::extraInstructionsText));
    d.Field("rewardUI", Own(&BombGameManager::rewardUI));
    d.Field("rankUpUI", Own(&BombGameManager::rankUpUI));
    d.Field("rankUpText", Own(&BombGameManager::rankUpText));
    d.Field("tipsText", Own(&BombGameManager::tipsText));
    d.Field("showInstructionButton", Own(&BombGameManager::showInstructionButton));
    d.Field("instructionsChecksNumber", Own(&BombGameManager::instructionsChecksNumber));
    d.Field("tutorialUI", Own(&BombGameManager::tutorialUI));
    d.State("inGameInstructions", Own(&BombGameManager::inGameInstructions));
    d.State("gamePaused", Own(&BombGameManager::gamePaused));
    d.Field("wrongToolTip", Own(&BombGameManager::wrongToolTip));
    d.Field("musicAudioSource", Own(&BombGameManager::musicAudioSource));
    d.State("musicDefaultVolume", Own(&BombGameManager::musicDefaultVolume));
    d.Field("bombAudioSource", Own(&BombGameManager::bombAudioSource));
    d.Field("explosion", Own(&BombGameManager::explosion));
    d.Field("cutWire", Own(&BombGameManager::cutWire));
    d.Field("bombTimer", Own(&BombGameManager::bombTimer));
    d.Field("reward", Own(&BombGameManager::reward));
    d.Field("defused", Own(&BombGameManager::defused));
    d.Field("removed", Own(&BombGameManager::removed));
    d.Field("pressButton", Own(&BombGameManager::pressButton));
    d.Field("pressKeypad", Own(&BombGameManager::pressKeypad));
    d.Field("switchToggle", Own(&BombGameManager::switchToggle));
    d.Field("modulePress", Own(&BombGameManager::modulePress));
    d.Field("explosionEffect", Own(&BombGameManager::explosionEffect));
    d.Field("explosionReasonText", Own(&BombGameManager::explosionReasonText));
    d.Field("secondChanceModes", Own(&BombGameManager::secondChanceModes));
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
    const std::vector<Tool> earned = EarnedTools(currentBombAmount, false);
    if (earned.empty()) return true;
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

}  // namespace fb
