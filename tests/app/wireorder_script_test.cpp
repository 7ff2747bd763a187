// The wire-order game played by script from the bomb game's start menu: three
// levels defused, the fourth lost to a wrong wire, the score view and the
// ranking; then a restart of the program finds the high score kept. The whole
// output is compared, so a warning or error on the way fails the test too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "run_fusebox.h"

namespace fb::test {
namespace {

std::string Script(const std::string& name) {
    return std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + name;
}

TEST(WireOrderScriptTest, ThreeLevelsWonTheFourthLostAndTheHighScoreKept) {
    namespace fs = std::filesystem;
    const fs::path settings =
        fs::temp_directory_path() / ("fusebox_wireorder_" + std::to_string(getpid()) + ".json");
    fs::remove(settings);
    RunResult play = Fusebox("--headless --seed 11 --settings " + settings.string() + " --script " +
                             Script("wireorder_three_levels.txt"));
    ASSERT_EQ(play.status, 0) << play.out;
    EXPECT_EQ(play.out,
              "WireOrder GameManager.currentCamera = \"Menu\"\n"
              "WireOrder GameManager.initialOrder = [3,4,0,5,1,2]\n"
              "WireOrder GameManager.finalOrder = [5,1,2,0,4,3]\n"
              "MainCamera/Canvas/Game/Bomb/Body/Display/Clock UIText.text = \"00:11\"\n"
              "WireOrder GameManager.currentScore = 10\n"
              "WireOrder GameManager.currentLevel = 1\n"
              "WireOrder GameManager.finalOrder = [1,4,3,0,5,2]\n"
              "WireOrder GameManager.currentScore = 25\n"
              "WireOrder GameManager.currentLevel = 2\n"
              "WireOrder GameManager.finalOrder = [5,0,1,4,3,2]\n"
              "MainCamera/Canvas/Game/PopUp active = false\n"
              "WireOrder GameManager.currentScore = 45\n"
              "WireOrder GameManager.currentLevel = 3\n"
              "WireOrder GameManager.finalOrder = [4,3,1,5,2,0]\n"
              "WireOrder GameManager.enableCountdown = false\n"
              "MainCamera/Canvas/Game/Explosion active = true\n"
              "MainCamera/Canvas/Score active = true\n"
              "MainCamera/Canvas/Score/Points UIText.text = \"45\"\n"
              "settings HIGHSCORE = 45\n"
              "MainCamera/Canvas/Ranking/Row5/Name UIText.text = \"You\"\n"
              "MainCamera/Canvas/Ranking/Row5/Score UIText.text = \"45\"\n");

    RunResult again = Fusebox("--headless --settings " + settings.string() + " --script " +
                              Script("wireorder_ranking.txt"));
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out,
              "settings HIGHSCORE = 45\n"
              "MainCamera/Canvas/Ranking/Row5/Name UIText.text = \"You\"\n"
              "MainCamera/Canvas/Ranking/Row5/Score UIText.text = \"45\"\n"
              "MainCamera/Canvas/Menu active = true\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n");
    fs::remove(settings);
}

// The back key on each of the wire-order game's screens: the order pop-up,
// cutting, the explosion and the score view lead to its menu, the ranking
// closes (and the clock runs again), and its menu leads to the bomb game's.
TEST(WireOrderScriptTest, TheBackKeyWalksFromEveryScreenToTheMenuAndOnToTheBombGame) {
    RunResult r = Fusebox("--headless --seed 11 --script " + Script("wireorder_back_key.txt"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "WireOrder GameManager.currentCamera = \"Game\"\n"
              "WireOrder GameManager.currentCamera = \"Menu\"\n"
              "WireOrder GameManager.enablePopupCountdown = false\n"
              "WireOrder GameManager.enableCountdown = true\n"
              "WireOrder GameManager.currentCamera = \"Menu\"\n"
              "WireOrder GameManager.enableCountdown = false\n"
              "MainCamera/Canvas/Menu active = true\n"
              "WireOrder GameManager.finalOrder = [5,0,1,4,3,2]\n"
              "WireOrder GameManager.currentCamera = \"Score\"\n"
              "WireOrder GameManager.currentCamera = \"Menu\"\n"
              "WireOrder GameManager.finalOrder = [4,3,1,5,2,0]\n"
              "WireOrder GameManager.currentCamera = \"Menu\"\n"
              "MainCamera/Canvas/Score active = false\n"
              "time = {\"frame\":319,\"time\":5.317}\n"
              "MainCamera/Canvas/Ranking active = false\n"
              "MainCamera/Canvas/Game active = true\n"
              "time = {\"frame\":350,\"time\":5.817}\n"
              "WireOrder GameManager.currentCamera = \"Menu\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n");
}

}  // namespace
}  // namespace fb::test
