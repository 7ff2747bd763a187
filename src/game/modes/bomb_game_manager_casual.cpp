// The two-mode controller's flow between screens: creation, the start menu,
// entering Levels or Endless mode, level selection, returning from a level,
// the back key, and the stored progress and best Endless count.
#include "game/modes/bomb_game_manager_casual.h"
#include "game/content_ranges.h"
#include "game/shown.h"

#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/extra_life_window.h"
#include "game/instructions/instructions_panel.h"
#include "game/modes/endless_mode_bomb_setup.h"
#include "game/screens/screens.h"
#include "game/settings/assisted_records.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"

namespace fb {

FB_DEFINE_COMPONENT(BombGameManagerCasual)

namespace {

const char* kProgressKey = "PlayerOverallProgress";

// The armed time counts down in single precision, a frame time at a time; the
// sum drifts by about a millionth of a second per second, so the end is taken
// this close to zero (a 2 s arming lapses in the frame that reaches 2 s).
constexpr float kArmedSlack = 1e-4f;

}  // namespace

void BombGameManagerCasual::Describe(Describer<BombGameManagerCasual>& d) {
    const auto own = [](auto member) { return AsField<BombGameManagerCasual>(member); };
    d.Field("skipLevelSelection", own(&BombGameManagerCasual::skipLevelSelection));
    d.Field("returnToMenuButton", own(&BombGameManagerCasual::returnToMenuButton));
    d.Field("levelSelectionScreen", own(&BombGameManagerCasual::levelSelectionScreen));
    d.Field("endlessProgression", own(&BombGameManagerCasual::endlessProgression));
    d.Field("endlessModeBombCountText", own(&BombGameManagerCasual::endlessModeBombCountText));
    d.State("endlessModeBombCount", own(&BombGameManagerCasual::endlessModeBombCount));
    d.State("highestEndlessBombCount", own(&BombGameManagerCasual::highestEndlessBombCount));
    d.State("endlessCurrentNumberOfModules",
            own(&BombGameManagerCasual::endlessCurrentNumberOfModules));
    d.Field("endlessBombsPackages", own(&BombGameManagerCasual::endlessBombsPackages));
    d.Field("endlessModeBombPosition", own(&BombGameManagerCasual::endlessModeBombPosition));
    d.Field("normalModeBombPosition", own(&BombGameManagerCasual::normalModeBombPosition));
    d.Field("highestEndlessBombCountText",
            own(&BombGameManagerCasual::highestEndlessBombCountText));
    d.Field("backToLeaveHint", own(&BombGameManagerCasual::backToLeaveHint));
    d.Field("backToLeaveSeconds", own(&BombGameManagerCasual::backToLeaveSeconds), 0.0f,
            ranges::kMaxShortSeconds);
    d.State("backArmedLeft", own(&BombGameManagerCasual::backArmedLeft));
    d.Field("pauseButton", own(&BombGameManagerCasual::pauseButton));
    d.Field("pausePanel", own(&BombGameManagerCasual::pausePanel));
    d.Field("gameOverChoices", own(&BombGameManagerCasual::gameOverChoices));
    d.Field("gameOverReturnSeconds", own(&BombGameManagerCasual::gameOverReturnSeconds), 0.0f,
            ranges::kMaxShortSeconds);
    d.Field("endlessSummary", own(&BombGameManagerCasual::endlessSummary));
    d.Field("endlessSummaryCountText", own(&BombGameManagerCasual::endlessSummaryCountText));
    d.Field("endlessSummaryBestText", own(&BombGameManagerCasual::endlessSummaryBestText));
    d.Field("endlessSummaryNewBest", own(&BombGameManagerCasual::endlessSummaryNewBest));
    d.State("bestBeforeRun", own(&BombGameManagerCasual::bestBeforeRun));
    d.State("runAssisted", &BombGameManagerCasual::runAssisted);
    d.State("highestAssistedEndlessBombCount",
            own(&BombGameManagerCasual::highestAssistedEndlessBombCount));
    d.State("assistedBestBeforeRun", own(&BombGameManagerCasual::assistedBestBeforeRun));
    d.Field("assistedBest", own(&BombGameManagerCasual::assistedBest));
    d.Field("assistedBestCountText", own(&BombGameManagerCasual::assistedBestCountText));
    d.Field("endlessSummaryAssistMark", own(&BombGameManagerCasual::endlessSummaryAssistMark));
    d.Field("rankUpBroughtText", own(&BombGameManagerCasual::rankUpBroughtText));
    // For buttons of the scene (named operations take no arguments).
    d.Operation("ReturnToStartMenu", &BombGameManagerCasual::ReturnToStartMenu);
    d.Operation("ReturnToLevelSelection", &BombGameManagerCasual::ReturnToLevelSelectionNow);
    d.Operation("InstructionsGoButton", &BombGameManagerCasual::InstructionsGoButton);
    d.Operation("PauseGame", &BombGameManagerCasual::PauseGame);
    d.Operation("ResumeGame", &BombGameManagerCasual::ResumeGame);
    d.Operation("LeaveFromPause", &BombGameManagerCasual::LeaveFromPause);
    d.Operation("RetryLevel", &BombGameManagerCasual::RetryLevel);
    d.Operation("GameOverToLevels", &BombGameManagerCasual::GameOverToLevels);
    d.Operation("EndlessSummaryToMenu", &BombGameManagerCasual::EndlessSummaryToMenu);
}

// ---- Lifecycle ------------------------------------------------------------------

void BombGameManagerCasual::OnCreate() {
    instance = Ref<BombGameManager>(this);
    LoadData("Normal");
    SetMenuState();
    if (!musicAudioSource)
        return EmptyReference(*this, "BombGameManagerCasual.OnCreate", "musicAudioSource");
    musicDefaultVolume = musicAudioSource->volume;
}

void BombGameManagerCasual::OnFrame() {
    Scene& scene = GetScene();
    // Paused: no countdown, no gameplay input, no window taps; only the back key.
    if (!gamePaused) BombGameManager::OnFrame();
    // An assist switched on at any moment of play marks the whole level or run.
    if (currentGameState == GameState::Play && !runAssisted) runAssisted = AnyAssistOn(scene);
    // Leaving is armed for a while in the menu only; the lapse comes before
    // this frame's key, so a press right at the end arms again.
    if (scene.backKeyLeavesApp) {
        backArmedLeft -= scene.time.unscaledDeltaTime;
        if (backArmedLeft <= kArmedSlack || currentGameState != GameState::Menu)
            ArmBackToLeave(false);
    }
    if (scene.input.KeyDown(Key::Escape)) BackKeyPressed();
    UpdatePauseButton();
}

// ---- Screens --------------------------------------------------------------------

void BombGameManagerCasual::SetMenuState() {
    gameMode = GameMode::None;
    SetShown(tutorialUI, false);
    if (levelSelectionScreen) levelSelectionScreen->DisableScreen();
    if (gameScreen) gameScreen->DisableScreen();
    if (!menuScreen)
        return EmptyReference(*this, "BombGameManagerCasual.SetMenuState", "menuScreen");
    Ref<BombGameManagerCasual> self(this);
    menuScreen->SetNormalScreen([self] {
        if (self) self->SetNormalMode();
    });
    menuScreen->SetEndlessModeScreen([self] {
        if (self) self->SetEndlessMode();
    });
    ShowBestEndlessCount();
    currentGameState = GameState::Menu;
}

void BombGameManagerCasual::SetNormalMode() {
    LoadData("Normal");
    skipLevelSelection = false;
    // Levels mode plays each level's own bombs.
    isMaxRank = false;
    SetInstructionsType(true);
    SetLevelSelectionState();
    SetShown(endlessProgression, false);
}

void BombGameManagerCasual::SetLevelSelectionState() {
    gameMode = GameMode::Levels;
    bombScenePosition = normalModeBombPosition;
    if (menuScreen) menuScreen->DisableScreen();
    if (gameScreen) gameScreen->DisableScreen();
    if (!levelSelectionScreen)
        return EmptyReference(*this, "BombGameManagerCasual.SetLevelSelectionState",
                              "levelSelectionScreen");
    Ref<BombGameManagerCasual> self(this);
    levelSelectionScreen->SetScreen(levelBombs, playerOverallProgress(), [self](int level) {
        if (self) self->StartGame(level);
    });
    currentGameState = GameState::LevelSelection;
}

void BombGameManagerCasual::SetEndlessMode() {
    gameMode = GameMode::Endless;
    bombScenePosition = endlessModeBombPosition;
    if (!endlessBombsPackages)
        return EmptyReference(*this, "BombGameManagerCasual.SetEndlessMode",
                              "endlessBombsPackages");
    endlessBombsPackages->ResetEndlessPackageProgression();
    skipLevelSelection = true;
    SetInstructionsType(false);
    endlessModeBombCount = 0;
    bestBeforeRun = highestEndlessBombCount;
    assistedBestBeforeRun = highestAssistedEndlessBombCount;
    if (endlessModeBombCountText) endlessModeBombCountText->text = "0";
    StartGame(0);
    if (rankBarUI) rankBarUI->Owner().SetActive(false);
}

void BombGameManagerCasual::SetGameState() {
    SetShown(returnToMenuButton, !skipLevelSelection);
    if (levelSelectionScreen) levelSelectionScreen->DisableScreen();
    BombGameManager::SetGameState();
}

void BombGameManagerCasual::SetInstructionsType(bool _alwaysVisible) {
    instructionsAlwaysVisible = _alwaysVisible;
    if (!gameScreen)
        return EmptyReference(*this, "BombGameManagerCasual.SetInstructionsType", "gameScreen");
    gameScreen->SetInstructionsPanel(_alwaysVisible);
}

// ---- Leaving a level ------------------------------------------------------------

void BombGameManagerCasual::ReturnToStartMenu() {
    if (gameScreen && gameScreen->instructions) gameScreen->instructions->Owner().SetActive(false);
    SetMenuState();
}

void BombGameManagerCasual::ReturnToLevelSelection(bool forceChange) {
    if (currentGameState != GameState::Play && !forceChange) return;
    AbandonBomb();
    SetLevelSelectionState();
}

void BombGameManagerCasual::AbandonBomb() {
    // Whatever way the bomb is left, the game is not left paused.
    if (gamePaused) ResumeGame();
    if (Object* bomb = BombObject()) GetScene().Destroy(bomb);
    if (gameScreen && gameScreen->instructions) gameScreen->instructions->ClearInstructions();
    // The chain of a defused or exploded bomb must not reach into the next screen.
    for (const char* call : {"CompleteLevel", "AnimateBombRemoval", "EndCurrentLevel", "LevelUp",
                             "ExplodeBomb", "RestartGame"})
        CancelCalls(call);
    // Nor may its windows wait on the game screen for the next level.
    for (const ObjectRef& window :
         {rankUpUI, rewardUI, gameOverObject, defusedPopUpMessage, gameOverChoices, endlessSummary})
        SetShown(window, false);
    if (gameScreen && gameScreen->extraLifeWindow)
        gameScreen->extraLifeWindow->Owner().SetActive(false);
}

// The rule decides here, in the per-frame step, before the platform acts: in
// the menu a first press arms leaving and a second one (while armed) leaves;
// anywhere else a press first disarms, then walks back one screen.
void BombGameManagerCasual::BackKeyPressed() {
    Scene& scene = GetScene();
    // An open settings screen is the top screen: the key closes it first.
    if (SettingsScreen* settings = SettingsScreen::instance.Get(); settings && settings->IsOpen())
        return settings->Close();
    if (currentGameState == GameState::Menu) {
        if (scene.backKeyLeavesApp) {
            scene.quitRequested = true;
            return;
        }
        return ArmBackToLeave(true);
    }
    ArmBackToLeave(false);
    LeaveCurrentScreen();
}

void BombGameManagerCasual::LeaveCurrentScreen() {
    if (gamePaused) ResumeGame();
    if (currentGameState == GameState::LevelSelection) return ReturnToStartMenu();
    if (!skipLevelSelection) return ReturnToLevelSelection(false);
    AbandonBomb();
    ReturnToStartMenu();
}

void BombGameManagerCasual::ArmBackToLeave(bool armed) {
    GetScene().backKeyLeavesApp = armed;
    backArmedLeft = armed ? backToLeaveSeconds : 0;
    SetShown(backToLeaveHint, armed);
}

// ---- Stored data ----------------------------------------------------------------

// The Endless mode name stores the best Endless count under its own key; any
// other mode name stores the Levels progress, as the base does.
void BombGameManagerCasual::SaveData(const std::string& mode) {
    if (mode == endlessModePrefString)
        return GetScene().settings->SetInt(kBestEndlessKey, highestEndlessBombCount);
    BombGameManager::SaveData(mode);
}

void BombGameManagerCasual::LoadData(const std::string& mode) {
    playerOverallProgress(GetScene().settings->GetInt(kProgressKey + mode));
    highestEndlessBombCount = GetScene().settings->GetInt(kBestEndlessKey);
    highestAssistedEndlessBombCount = GetScene().settings->GetInt(kAssistedBestEndlessKey);
}

}  // namespace fb
