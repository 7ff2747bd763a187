/*
 * Plays one bomb fixed by the calendar day on top of the casual controller, whose steps are
 * overridden and branch on PlayingDaily(). PlayDaily makes the plan, stores the try and calls
 * StartGame, which comes back through SetBombPackage and SetupNextBomb. LevelUp or GameOver then
 * stores the result, and EndDaily leads back to the menu, where OnFrame keeps the status line
 * current. dailyDay serves both the try and the menu line, so a result has to be stored before the
 * menu line is written again.
 */
#include "game/modes/bomb_game_manager_daily.h"

#include <string>

#include "engine/errors.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/bomb_info.h"
#include "game/modes/daily_record.h"
#include "game/screens/screens.h"

namespace fb {

FB_DEFINE_COMPONENT(BombGameManagerDaily)

void BombGameManagerDaily::Describe(Describer<BombGameManagerDaily>& d) {
    d.Field("dailyStatusText", &BombGameManagerDaily::dailyStatusText);
    d.Field("dailyNoticeSeconds", &BombGameManagerDaily::dailyNoticeSeconds);
    d.State("dailyDay", &BombGameManagerDaily::dailyDay);
    d.State("dailyStreakBefore", &BombGameManagerDaily::dailyStreakBefore);
    d.State("dailyNoticeLeft", &BombGameManagerDaily::dailyNoticeLeft);
    d.Operation("PlayDaily", &BombGameManagerDaily::PlayDaily);
}

void BombGameManagerDaily::PlayDaily() {
    if (currentGameState != GameState::Menu) return;
    Scene& scene = GetScene();
    const int today = scene.calendarDay;
    if (DailyTried(ReadDailyRecord(*scene.settings), today)) {
        dailyNoticeLeft = dailyNoticeSeconds;
        return ShowDailyStatus();
    }
    const std::vector<ObjectRef> candidates = DailyCandidates(levelBombs);
    // Checked before BeginDailyTry, so an empty list does not use up the day's try.
    if (candidates.empty())
        return GetScene().log.Error(
            "BombGameManagerDaily.PlayDaily: levelBombs holds no bomb to play", Owner().Path());
    dailyDay = today;
    dailyPlan = PlanDailyBomb(today, static_cast<int>(candidates.size()));
    dailyStreakBefore = BeginDailyTry(*scene.settings, today);
    dailyNoticeLeft = 0;

    // The mode and the plan must be in place before StartGame, because the overrides it reaches
    // test PlayingDaily() and read dailyPlan.
    gameMode = GameMode::Daily;
    skipLevelSelection = true;  // leaving goes to the menu, as from Endless
    isMaxRank = false;
    bombScenePosition = normalModeBombPosition;
    // At zero, ShowReadyWindow keeps the Endless counter hidden, and a lost daily bomb cannot beat
    // an Endless best in the casual GameOver.
    endlessModeBombCount = 0;
    if (endlessProgression) endlessProgression->SetActive(false);
    if (menuScreen) menuScreen->DisableScreen();
    StartGame(0);
    if (rankBarUI) rankBarUI->Owner().SetActive(false);
}

void BombGameManagerDaily::SetMenuState() {
    BombGameManagerCasual::SetMenuState();
    ShowDailyStatus();
}

void BombGameManagerDaily::SetBombPackage(int levelId) {
    if (!PlayingDaily()) return BombGameManagerCasual::SetBombPackage(levelId);
    // The list is built again from levelBombs, so bombIndex is right only while it matches the
    // list PlayDaily counted. An index out of range leaves bombs empty.
    const std::vector<ObjectRef> candidates = DailyCandidates(levelBombs);
    bombs.clear();
    if (dailyPlan.bombIndex >= 0 && dailyPlan.bombIndex < static_cast<int>(candidates.size()))
        bombs.push_back(candidates[static_cast<size_t>(dailyPlan.bombIndex)]);
}

void BombGameManagerDaily::SetNumberOfModules() {
    // The bomb's own count, not Endless mode's loop.
    if (PlayingDaily()) return BombGameManager::SetNumberOfModules();
    BombGameManagerCasual::SetNumberOfModules();
}

std::vector<int> BombGameManagerDaily::RandomizeModuleOrder(int count) {
    // For the daily bomb count is ignored: the order comes from the plan's seed and the bomb's own
    // modules.
    if (!PlayingDaily() || !currentBomb) return BombGameManagerCasual::RandomizeModuleOrder(count);
    const BombInfo& bomb = *currentBomb;
    return DailyModuleOrder(dailyPlan.orderSeed, static_cast<int>(bomb._modules.size()),
                            bomb.modulesToSolve, bomb.mandatoryModulesID);
}

void BombGameManagerDaily::SetupNextBomb(int bombId) {
    BombGameManagerCasual::SetupNextBomb(bombId);
    if (!PlayingDaily() || !currentBomb) return;
    // Adjusts the levelTime left by the casual setup, so it has to follow that call; timeLeft and
    // the clock text are then brought in line.
    levelTime = DailyCountdown(levelTime, dailyPlan);
    timeLeft = levelTime;
    if (gameScreen && gameScreen->clockText) gameScreen->clockText->text = ClockText(levelTime);
}

// The daily package holds one bomb: its defusing ends the try.
void BombGameManagerDaily::LevelUp() {
    if (!PlayingDaily()) return BombGameManagerCasual::LevelUp();
    // dailyDay rather than the calendar names the day, so a bomb defused after midnight counts for
    // the day it was begun.
    EndDailyTry(*GetScene().settings, dailyDay, true, timeLeft, dailyStreakBefore);
    EndDaily();
}

void BombGameManagerDaily::GameOver() {
    BombGameManagerCasual::GameOver();
    if (PlayingDaily())
        EndDailyTry(*GetScene().settings, dailyDay, false, timeLeft, dailyStreakBefore);
}

void BombGameManagerDaily::RestartGame() {
    // With skipLevelSelection set, the casual restart would offer the Endless summary; the daily
    // bomb goes straight to the menu.
    if (!PlayingDaily()) return BombGameManagerCasual::RestartGame();
    if (gameOverObject) gameOverObject->SetActive(false);
    EndDaily();
}

void BombGameManagerDaily::EndDaily() {
    AbandonBomb();
    availableTools.clear();
    skipLevelSelection = false;
    ReturnToStartMenu();
}

void BombGameManagerDaily::OnFrame() {
    BombGameManagerCasual::OnFrame();
    if (currentGameState != GameState::Menu) return;
    const Scene& scene = GetScene();
    // The subtraction runs only while time remains, so this is true for a single frame: 2.5
    // seconds at 0.5 a frame ends on the fifth, and the sixth skips it.
    const bool noticeEnds =
        dailyNoticeLeft > 0 && (dailyNoticeLeft -= scene.time.unscaledDeltaTime) <= 0;
    // Midnight on the menu, or a new language: the line is written again.
    if (noticeEnds || dailyDay != scene.calendarDay ||
        statusLanguage != scene.localization.CurrentLanguage())
        ShowDailyStatus();
}

void BombGameManagerDaily::ShowDailyStatus() {
    Scene& scene = GetScene();
    // Noting the day and language shown makes OnFrame's comparisons equal again, so the line is
    // not rewritten every frame.
    dailyDay = scene.calendarDay;
    if (!dailyStatusText) return;
    const Localization& words = scene.localization;
    statusLanguage = words.CurrentLanguage();
    const DailyRecord record = ReadDailyRecord(*scene.settings);
    const std::string streak = std::to_string(DailyStreakOn(record, dailyDay));
    if (dailyNoticeLeft > 0) {
        dailyStatusText->text = words.Get("Daily - Come back tomorrow");
    } else if (!DailyTried(record, dailyDay)) {
        dailyStatusText->text = words.Format("Daily - Ready", {streak});
    } else if (record.defused) {
        dailyStatusText->text =
            words.Format("Daily - Defused", {std::to_string(record.timeLeft), streak});
    } else {
        dailyStatusText->text =
            words.Format("Daily - Lost", {std::to_string(record.timeLeft), streak});
    }
}

}  // namespace fb
