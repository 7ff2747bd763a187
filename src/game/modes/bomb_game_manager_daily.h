#pragma once
// The two-mode game with a daily bomb beside Levels and Endless: the menu's
// DAILY button plays the day's bomb (daily_plan.h: the bomb, its module order
// and its countdown come from the date alone), once a day. The try is stored
// as lost as it starts (daily_record.h); a defused bomb raises the streak of
// days in a row. The menu's daily line shows today's result and the streak,
// or, for a second try, that the next bomb comes tomorrow.
//
// Everything else is the two-mode controller's: the daily bomb plays like an
// Endless bomb of one (no level selection, no second chance unless the mode
// is listed) and leaves to the menu when it ends or the player leaves it.
#include <string>

#include "engine/ui/graphic.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/modes/daily_plan.h"

namespace fb {

class BombGameManagerDaily : public BombGameManagerCasual {
    FB_COMPONENT(BombGameManagerDaily, BombGameManagerCasual)
public:
    // The menu's line of today's daily result and the streak.
    Ref<UIText> dailyStatusText;
    // How long the "come back tomorrow" notice of a refused try stays.
    float dailyNoticeSeconds = 2.5f;

    int dailyDay = 0;           // the day of the try being played, or last shown
    int dailyStreakBefore = 0;  // the streak the try being played builds on
    float dailyNoticeLeft = 0;  // seconds the refusal notice still shows
    DailyPlan dailyPlan;
    static void Describe(Describer<BombGameManagerDaily>& d);

    // The DAILY button: today's bomb, or the refusal notice when it was tried.
    void PlayDaily();

    void SetMenuState() override;
    void SetBombPackage(int levelId) override;
    void SetNumberOfModules() override;
    void SetupNextBomb(int bombId) override;
    std::vector<int> RandomizeModuleOrder(int count) override;
    void LevelUp() override;
    void GameOver() override;
    void RestartGame() override;

protected:
    void OnFrame() override;

private:
    bool PlayingDaily() const { return gameMode == GameMode::Daily; }
    void ShowDailyStatus();
    // Back to the menu after the daily bomb, with its result stored.
    void EndDaily();
    std::string statusLanguage;  // the language the daily line was written in
};

}  // namespace fb
