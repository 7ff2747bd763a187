// The success side of the controller: each solved module against the solving
// order, the timed end of a defused bomb, rank-ups, the rank bar and the
// stored progress.
#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_moments.h"
#include "game/controller/explosion_reason.h"
#include "game/controller/tool_widgets.h"
#include "game/feedback/store_review.h"
#include "game/instructions/instructions_panel.h"
#include "game/modules/module_class.h"
#include "game/screens/progression_bar.h"
#include "game/screens/screens.h"
#include "game/shown.h"

namespace fb {

namespace {

const char* kProgressKey = "PlayerOverallProgress";

}  // namespace

// Both verdicts, ModuleCompleted and ModuleFailed, pass this gate first, so once the state leaves
// Play a late report changes nothing.
bool BombGameManager::VerdictCounts(const ModuleClass& module) const {
    if (currentGameState != GameState::Play || !currentBomb) return false;
    // A module of a bomb that is gone or going (a defused one whose meter
    // fills on) speaks for no bomb in play.
    const Object& bomb = currentBomb->Owner();
    return &module.Owner() == &bomb || module.Owner().IsDescendantOf(bomb);
}

void BombGameManager::ModuleCompleted(ModuleClass& module) {
    if (!VerdictCounts(module)) return;
    // The check comes before the count moves on, because GetCurrentModule answers for the module
    // due now.
    if (GetCurrentModule() != &module) {
        currentGameState = GameState::Transition;
        if (gameOverText)
            gameOverText->text = GetScene().localization.Get("Wrong - Game Over Message");
        // GameOver copies this reason under the banner and clears it, so it has to be set before
        // the call.
        explosionReason = OutOfTurnReason(GetScene().localization, module, GetCurrentModule());
        GameOver();
        return;
    }
    // c is the step just solved, the count its successor: after the first of three modules c is 0
    // and modulesSolved 1, so step 0 is ticked or step 1 shown.
    const int c = modulesSolved;
    modulesSolved = c + 1;
    InstructionsPanel* panel = gameScreen ? gameScreen->instructions.Get() : nullptr;
    if (modulesSolved < modulesToSolve) {
        ModuleClass* next = GetCurrentModule();
        // True only for two switches or two toggles in a row; other repeated types pass false.
        bool same =
            next && next->moduleType == module.moduleType &&
            (module.moduleType == ModuleType::Switch || module.moduleType == ModuleType::Toggle);
        if (!panel) {
            GetScene().log.Error("BombGameManager.ModuleCompleted: no instructions panel",
                                 Owner().Path());
            return;
        }
        if (allInstructionsTogether)
            panel->ShowInstructionCheckMark(c, same);
        else
            panel->ShowNextInstructionStep(c + 1, same);
        return;
    }
    if (instructionsAlwaysVisible && panel) panel->ShowInstructionCheckMark(c, false);
    // Leaving Play here makes VerdictCounts reject further verdicts during the half second before
    // CompleteLevel.
    currentGameState = GameState::Transition;
    if (currentBomb) {
        currentBomb->DeactivateModules();
        ShowBombDefused(currentBomb->Owner());  // the lamp answers the last module at once
    }
    CallLater("CompleteLevel", 0.5f);
}

void BombGameManager::BoxOpened(int modules) {
    if (allInstructionsTogether) return;
    if (gameScreen && gameScreen->instructions)
        gameScreen->instructions->InstructionAfterOpening(modules);
}

// Clears the play screen for the victory message and counts the bomb. EndCurrentLevel shows the
// hidden steps, tool bar and clock again.
void BombGameManager::CompleteLevel() {
    if (showInstructionButton) showInstructionButton->Owner().SetActive(false);
    InstructionsPanel* panel = gameScreen ? gameScreen->instructions.Get() : nullptr;
    if (panel) SetShown(panel->instructionStepsParent, false);
    if (Object* bar = ToolBar()) bar->SetActive(false);
    if (gameScreen) SetShown(gameScreen->clockObject, false);
    if (extraInstructionsText) extraInstructionsText->text.clear();
    if (playerOverallProgress() > 0) SetShown(tutorialUI, false);

    LowerMusic();
    PlayVictorySound();
    if (defusedPopUpMessage) {
        defusedPopUpMessage->SetActive(true);
        if (auto* anim = defusedPopUpMessage->GetComponent<Animator>())
            anim->Play("animPopUpMessage");
    }
    if (panel) panel->ClearInstructions();

    // Two counts: currentBombAmount is measured against the running totals in ranksXP,
    // currentLevelProgression against the bombs of the present package.
    ++currentBombAmount;
    ++currentLevelProgression;
    UpdateProgressBar(currentLevelProgression, currentLevel);
    // At the top rank no LevelUp follows to reset the position, so the package is set again and
    // counting restarts from 0. The bar was updated first and still fills to the end.
    if (currentLevelProgression >= static_cast<int>(bombs.size()) && isMaxRank) {
        SetBombPackage(playerOverallProgress());
        currentLevelProgression = 0;
    }
    CallLater("AnimateBombRemoval", 1);
}

void BombGameManager::PlayBombLeaving() {
    Object* bomb = BombObject();
    if (!bomb) return;
    if (auto* anim = bomb->GetComponent<Animator>()) anim->Play("animBomb_Defused");
    BombDeparture::Start(*bomb);
}

void BombGameManager::AnimateBombRemoval() {
    SetShown(defusedPopUpMessage, false);
    PlayBombLeaving();
    // The next step is chosen now and run a second later, after the departure's default 0.6
    // seconds are over.
    CallLater(AfterBombRemoval(), 1);
}

const char* BombGameManager::AfterBombRemoval() const {
    const int ranks = static_cast<int>(ranksXP.size());
    const int progress = playerOverallProgress();
    // With totals 3 and 7 and progress 0, two bombs defused lead to EndCurrentLevel and the third
    // to LevelUp. The bound also keeps progress from indexing past the end of ranksXP.
    if (progress < ranks)
        return currentBombAmount < ranksXP[static_cast<size_t>(progress)] ? "EndCurrentLevel"
                                                                          : "LevelUp";
    return isMaxRank ? "EndCurrentLevel" : "LevelUp";
}

void BombGameManager::EndCurrentLevel() {
    InstructionsPanel* panel = gameScreen ? gameScreen->instructions.Get() : nullptr;
    if (panel) SetShown(panel->instructionStepsParent, true);
    if (Object* bar = ToolBar()) bar->SetActive(true);
    if (gameScreen) SetShown(gameScreen->clockObject, true);
    if (Object* bomb = BombObject()) GetScene().Destroy(bomb);
    SetupNextBomb(currentLevelProgression);
}

void BombGameManager::LevelUp() {
    reviveCounter = 0;
    attemptsCounter = 0;
    PlayRewardSound();
    HideRankBar();
    IncreasePlayerOverallProgress();
    ++currentLevel;
    const int ranks = static_cast<int>(ranksXP.size());
    // With three ranks, progress 3 is the first value past the last index: it sets isMaxRank, and
    // anything higher is brought back to 3 before SaveData stores it.
    if (playerOverallProgress() > ranks - 1) {
        isMaxRank = true;
        playerOverallProgress(ranks);
    }
    ShowRankUpCard();
    SaveData("Normal");
    SetBombPackage(currentLevel);
    SetRankProgressBar(currentLevel);
    // The first rank-up is where the player is asked for a store review.
    if (currentLevel == 1) StoreReview::CallForReview(GetScene().log);
}

void BombGameManager::HideRankBar() {
    rankBarProgress = 0;
    if (rankBarUI) rankBarUI->Owner().SetActive(false);
    if (rankBarUIMaxed) rankBarUIMaxed->Owner().SetActive(false);
}

void BombGameManager::ShowRankUpCard() {
    currentLevelProgression = 0;
    if (rankBarUI) rankBarUI->SetValue(0);
    currentGameState = GameState::RankUp;
    if (rankUpText) rankUpText->text = std::to_string(currentLevel + 1);  // the rank reached
    SetShown(rankUpUI, true);
    CheckUnlockTool();
}

void BombGameManager::CheckUnlockTool() {
    ToolUnlockScript* unlock = rankUpUI ? rankUpUI->GetComponent<ToolUnlockScript>() : nullptr;
    const std::vector<Tool> earned = EarnedTools(currentBombAmount, true);
    if (earned.empty()) {
        if (unlock) unlock->SetAllToolsOff();
        return;
    }
    // Only the first earned tool is shown and added. AddNewTool runs even when the card has no
    // ToolUnlockScript.
    if (unlock) unlock->SetTool(earned.front());
    AddNewTool(earned.front());
}

void BombGameManager::IncreasePlayerOverallProgress() {
    playerOverallProgress(playerOverallProgress() + 1);
}

void BombGameManager::ShowReward() {
    PlayRewardSound();
    currentGameState = GameState::Reward;
    SetShown(rewardUI, true);
    const std::vector<Tool> earned = EarnedTools(currentBombAmount, true);
    // Unlike the rank-up card, this window only shows the tool and does not add it; one already
    // owned is not announced.
    if (earned.empty() || Owns(earned.front())) return;
    if (auto* unlock = rewardUI ? rewardUI->GetComponent<ToolUnlockScript>() : nullptr)
        unlock->SetTool(earned.front());
}

void BombGameManager::AutoSetRankXP() {
    // Entry r: the bombs of packages 0 to r together, the experience that completes
    // rank r. An empty package entry counts as no bombs (AutoSetMaxLevelPackage reports it).
    ranksXP.assign(levelBombs.size(), 0);
    // Running sum: packages of 3, 4 and 5 bombs give 3, 7 and 12. An empty entry repeats the total
    // before it.
    for (size_t r = 0; r < levelBombs.size(); ++r) {
        const int own = levelBombs[r] ? static_cast<int>(levelBombs[r]->GetBombsArray().size()) : 0;
        ranksXP[r] = (r > 0 ? ranksXP[r - 1] : 0) + own;
    }
}

void BombGameManager::SetRankProgressBar(int rank) {
    auto* bar = rankBarUI ? rankBarUI->Owner().GetComponent<ProgressionBarUIHelper>() : nullptr;
    if (!bar) {
        GetScene().log.Error(
            "BombGameManager.SetRankProgressBar: the rank bar has no ProgressionBarUIHelper",
            Owner().Path());
        return;
    }
    bar->SetupRankBar(static_cast<int>(bombs.size()), rank);
}

void BombGameManager::UpdateProgressBar(int currentProgression, int) {
    // 2 of 5 bombs give 0.4; the casts avoid integer division, and an empty list gives 0 instead
    // of dividing by zero.
    float fill = bombs.empty()
                     ? 0
                     : static_cast<float>(currentProgression) / static_cast<float>(bombs.size());
    StartRoutine(RankProgressBar(fill, currentProgression));
}

// Closes part of the remaining gap each frame: from 0 towards 0.4, a 0.1 s frame has t 0.2 and
// moves to 0.08. The cap at 1 prevents overshoot in long frames. The approach slows as it nears,
// so a gap of 0.01 ends it and the exact value is set. A fill lower than the shown one skips the
// loop and is set at once.
Routine BombGameManager::RankProgressBar(float fill, int currentProgression) {
    while (fill - rankBarProgress > 0.01f) {
        float t = glm::min(GetScene().time.deltaTime * 2, 1.0f);
        rankBarProgress = rankBarProgress + (fill - rankBarProgress) * t;
        if (rankBarUI) rankBarUI->SetValue(rankBarProgress);
        co_await NextFrame{};
    }
    rankBarProgress = fill;
    if (rankBarUI) rankBarUI->SetValue(fill);
    if (auto* bar = rankBarUI ? rankBarUI->Owner().GetComponent<ProgressionBarUIHelper>() : nullptr)
        bar->SetSegmentColor(currentProgression);
}

void BombGameManager::SaveData(const std::string& mode) {
    // The mode is appended to the key, so "Normal" is stored as PlayerOverallProgressNormal and
    // each mode keeps its own value.
    GetScene().settings->SetInt(kProgressKey + mode, playerOverallProgress());
}

void BombGameManager::LoadData(const std::string& mode) {
    playerOverallProgress(GetScene().settings->GetInt(kProgressKey + mode));
}

void BombGameManager::ResetData() {
    isMaxRank = false;
    playerOverallProgress(0);
    // "Normal" is the mode LevelUp saves under, so the next LoadData of that mode starts from 0.
    GetScene().settings->SetInt(std::string(kProgressKey) + "Normal", 0);
    GetScene().log.Line("Stored progress was reset");
}

}  // namespace fb
