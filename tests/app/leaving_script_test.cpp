// The built-in two-mode game's ways out and back, played by script: the back
// key armed in the menu and then pressed on every other screen, the pause
// panel in both modes, the game-over choices of Levels mode and the summary
// that ends an Endless run. The whole output is compared, so a warning or an
// error written on the way fails the test as well.
#include <gtest/gtest.h>

#include <string>

#include "run_fusebox.h"

namespace fb::test {
namespace {

// Plays one script of tests/scripts against the real program and hands back its whole output and
// exit status. No --assets is passed, so the program uses its default content folder, and
// Fusebox() merges the error stream into `out`, which is why a stray warning shows up in the
// comparisons below. The seed fixes the random draws: an expected text holds only for the seed it
// is paired with, so change the two together.
RunResult PlayBuiltIn(const std::string& name, int seed) {
    return Fusebox("--headless --seed " + std::to_string(seed) + " --script " +
                   std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + name);
}

// The expected text lists the values in the order the script reads them, so a new read in
// back_key_armed.txt needs a new line here at the same place. BackHint is the visible sign of the
// armed key. It turns false before the first Play, and near the end it goes true, false, true: it
// lapses once and has to be armed again before the program closes.
TEST(LeavingScriptTest,
     TheBackKeyArmedInTheMenuNeverLeavesFromAnotherScreenAndLapsesAfterTwoSeconds) {
    RunResult r = PlayBuiltIn("back_key_armed.txt", 11);
    // A program that could not start or was killed by a signal has status -1 here. Stopping at
    // once prints what it wrote instead of a long text difference.
    ASSERT_EQ(r.status, 0) << r.out;
    // The closing line carries a frame number, so the test pins when the game leaves as well as
    // that it leaves. Any change to the script's waits before that point moves the 150.
    EXPECT_EQ(r.out,
              "MenuCamera/Canvas/Menu/BackHint active = true\n"
              "MenuCamera/Canvas/Menu/BackHint/Label UIText.text = \"Press back again to leave\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "MenuCamera/Canvas/Menu/BackHint active = false\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.currentGameState = \"LevelSelection\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "GameManager BombGameManager.currentGameState = \"Ready\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "MenuCamera/Canvas/Menu/BackHint active = true\n"
              "MenuCamera/Canvas/Menu/BackHint active = false\n"
              "MenuCamera/Canvas/Menu/BackHint active = true\n"
              "closed: the game left at frame 150\n");
}

// Each mode reads timeLeft twice while paused and expects the same digits (35.933334, then
// 25.933334), which is how a frozen clock shows. SwitchA staying incomplete during the first pause
// and completing after it shows that input to the bomb is held back too, not just the time.
TEST(LeavingScriptTest, PausingFreezesTheBombInBothModesAndLeaveWalksBackLikeTheBackKey) {
    RunResult r = PlayBuiltIn("pause_both_modes.txt", 11);
    ASSERT_EQ(r.status, 0) << r.out;
    // The two time lines prove that leaving a paused game sets time running again. At 1/60 s a
    // frame, 0.250 s is only 15 frames' worth although frame 141 is reached, because time did not
    // advance during the pause. The next 30 frames, up to 171, add the full 0.500 s.
    EXPECT_EQ(r.out,
              "MainCamera/Canvas/Game/PauseButton active = true\n"
              "GameManager BombGameManager.gamePaused = true\n"
              "MainCamera/Canvas/Game/Pause active = true\n"
              "MainCamera/Canvas/Game/PauseButton active = false\n"
              "GameManager BombGameManager.timeLeft = 35.933334\n"
              "GameManager BombGameManager.timeLeft = 35.933334\n"
              "Bomb1/SwitchA ModuleClass.completed = false\n"
              "GameManager BombGameManager.gamePaused = false\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "Bomb1/SwitchA ModuleClass.completed = true\n"
              "GameManager BombGameManager.currentGameState = \"LevelSelection\"\n"
              "GameManager BombGameManager.gamePaused = false\n"
              "time = {\"frame\":141,\"time\":0.250}\n"
              "time = {\"frame\":171,\"time\":0.750}\n"
              "MainCamera/Canvas/Game/PauseButton active = true\n"
              "GameManager BombGameManager.currentGameState = \"Ready\"\n"
              "GameManager BombGameManager.timeLeft = 25.933334\n"
              "GameManager BombGameManager.timeLeft = 25.933334\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "GameManager BombGameManager.currentBomb = null\n");
}

// Covers three ways on from the game over. Retry goes from Transition straight to Play with Bomb1
// and level 0 again, and the GameOver panel must be gone by then. The later two returns to
// LevelSelection are the Levels choice and the timer running out with no choice made.
TEST(LeavingScriptTest, AfterAnExplosionRetryRestartsTheLevelAndLevelsOrTheTimerReturns) {
    RunResult r = PlayBuiltIn("retry_after_explosion.txt", 11);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "MainCamera/Canvas/Game/GameOverChoices active = true\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.currentBomb = \"Bomb1\"\n"
              "GameManager BombGameManager.currentLevel = 0\n"
              "MainCamera/Canvas/Game/GameOver active = false\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.currentGameState = \"LevelSelection\"\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "GameManager BombGameManager.currentGameState = \"LevelSelection\"\n");
}

// Two runs are needed to tell the count from the best. The first ends with count 1, best 1 and
// NewBest shown; the second ends with count 0, so the best must stay 1 and NewBest must be hidden.
TEST(LeavingScriptTest, AnEndlessRunEndsWithItsSummaryBeforeTheMenu) {
    // The bombs and module orders expected below, such as Bomb1 with [0,1,2] and Bomb2 with [3,2],
    // come from this seed's draws. The script's moves fit those draws, so another seed, or one
    // more random draw in the game, breaks both.
    RunResult r = PlayBuiltIn("endless_summary.txt", 257);
    ASSERT_EQ(r.status, 0) << r.out;
    // GameOver turns inactive before EndlessSummary turns active, so the two panels are expected
    // one after the other. The summary still belongs to the Transition state, and Menu is reached
    // only after it.
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.modulesOrder = [1,0]\n"
              "GameManager BombGameManager.currentBomb = \"Bomb1\"\n"
              "GameManager BombGameManager.modulesOrder = [0,1,2]\n"
              "MainCamera/Canvas/Game/GameOver active = true\n"
              "MainCamera/Canvas/Game/GameOver active = false\n"
              "MainCamera/Canvas/Game/EndlessSummary active = true\n"
              "MainCamera/Canvas/Game/EndlessSummary/Card/Count UIText.text = \"1\"\n"
              "MainCamera/Canvas/Game/EndlessSummary/Card/Best/Count UIText.text = \"1\"\n"
              "MainCamera/Canvas/Game/EndlessSummary/Card/NewBest active = true\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "MainCamera/Canvas/Game/EndlessSummary active = true\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "MenuCamera/Canvas/Menu/Best/Count UIText.text = \"1\"\n"
              "GameManager BombGameManager.currentBomb = \"Bomb2\"\n"
              "GameManager BombGameManager.modulesOrder = [3,2]\n"
              "MainCamera/Canvas/Game/EndlessSummary/Card/Count UIText.text = \"0\"\n"
              "MainCamera/Canvas/Game/EndlessSummary/Card/Best/Count UIText.text = \"1\"\n"
              "MainCamera/Canvas/Game/EndlessSummary/Card/NewBest active = false\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "MainCamera/Canvas/Game/EndlessSummary active = false\n");
}

}  // namespace
}  // namespace fb::test
