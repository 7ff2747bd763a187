// The built-in game played by script: the two-mode game through its screens,
// and, under the plain controller (tests/content/plain_game.json), the first
// bomb defused in its order, and lost to a module solved out of turn. The
// whole output is compared, so a warning or error written on the way (a content
// reference the game could not follow) fails the test as well.
#include <gtest/gtest.h>

#include "../content/plain_game.h"
#include "run_fusebox.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fb::test {
namespace {

// A script of tests/scripts on the built-in content; settings stay in memory.
RunResult PlayScript(const std::string& name) {
    return Fusebox("--headless --assets " + PlainGame() + " --seed 11 --script " +
                   std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + name);
}

TEST(GameScriptTest, FirstBombIsDefusedInItsFixedOrderAndTheNextOneFollows) {
    RunResult r = PlayScript("defuse_first_bomb.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentGameState = \"Ready\"\n"
              "GameManager BombGameManager.modulesOrder = [0,1,2]\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.targetBombRotation = [0,270,0]\n"
              "GameManager BombGameManager.targetBombRotation = [0,0,0]\n"
              "Bomb1/Key KeyButtonScript.currentState = 1\n"
              "Bomb1/SwitchA ModuleClass.completed = true\n"
              "Bomb1/SwitchB ModuleClass.completed = true\n"
              "Bomb1/Key ModuleClass.completed = true\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "GameManager BombGameManager.currentBombAmount = 1\n"
              "GameManager BombGameManager.currentLevelProgression = 1\n"
              "GameManager BombGameManager.currentGameState = \"Ready\"\n"
              "GameManager BombGameManager.currentBomb = \"Bomb2\"\n");
}

TEST(GameScriptTest, ASwitchFlippedOutOfTurnEndsTheGameAndTheMenuComesBack) {
    RunResult r = PlayScript("lose_first_bomb.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "MainCamera/Canvas/Game/GameOver/Reason UIText.text = \"WRONG MOVE!\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "GameManager BombGameManager.currentBombAmount = 0\n");
}

TEST(GameScriptTest, APressLightsThePartItWouldActOnAndALongPressDoesNothingElse) {
    RunResult r = PlayScript("press_feedback.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "Bomb1/SwitchA/Plate MeshRenderer.floats = {\"_Highlight\":0.45}\n"
              "Bomb1/SwitchA/Plate MeshRenderer.floats = {\"_Highlight\":0.15}\n"
              "Bomb1/SwitchA/Plate MeshRenderer.floats = {\"_Highlight\":0}\n"
              "Bomb1/SwitchA ToggleSwitchModuleScript.isOn = false\n"
              "GameManager PressHighlight.part = null\n");
}

// The two-mode game, as it ships: level selection with its pages, a level
// and the back key on each screen, Endless's ready window, and leaving.
TEST(GameScriptTest, TheBackKeyWalksFromALevelToTheMenuAndTwiceThereLeaves) {
    RunResult r = Fusebox("--headless --seed 11 --script " + std::string(FUSEBOX_TESTS_DIR) +
                          "/scripts/levels_and_back.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentGameState = \"LevelSelection\"\n"
              "LevelsCamera/Canvas/Levels/Pages/Page0/Level1 Button.interactable = true\n"
              "LevelsCamera/Canvas/Levels/Pages/Page0/Level2 Button.interactable = false\n"
              "LevelsCamera/Canvas/Levels/Pages/Page1 active = true\n"
              "LevelsCamera/Canvas/Levels/Pages/Page1/Level11 active = false\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.currentBomb = \"Bomb1\"\n"
              "GameManager BombGameManager.currentGameState = \"LevelSelection\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "GameManager BombGameManager.currentGameState = \"Ready\"\n"
              "GameManager BombGameManagerCasual.skipLevelSelection = true\n"
              "MainCamera/Canvas/Game/EndlessCounter active = false\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n"
              "closed: the game left at frame 19\n");
}

// A script started at a later rank: the stored progress is a settings file of
// its own in a temporary folder, so the user's settings are never touched.
RunResult PlayScriptAtRank(const std::string& name, int rankIndex, int seed) {
    std::string dir = ::testing::TempDir() + "fusebox_" + name;
    std::filesystem::create_directories(dir);
    std::string settings = dir + "/settings.json";
    std::ofstream(settings) << "{\"PlayerOverallProgressNormal\": " << rankIndex << "}\n";
    return Fusebox("--headless --assets " + PlainGame() + " --seed " + std::to_string(seed) +
                   " --settings " + settings + " --script " + std::string(FUSEBOX_TESTS_DIR) +
                   "/scripts/" + name);
}

TEST(GameScriptTest, RankThreesScrewsBombIsOpenedWithTheScrewdriverAndItsHoldButtonHeld) {
    RunResult r = PlayScriptAtRank("defuse_screws_bomb.txt", 2, 2);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentBomb = \"Bomb8\"\n"
              "GameManager BombGameManager.availableTools = [\"Cutter\",\"Screwdriver\"]\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.levelTime = 59\n"
              "GameManager BombGameManager.modulesSolved = 3\n"
              "GameManager BombGameManager.targetBombRotation = [0,180,0]\n"
              "GameManager/CloseUp ModuleCloseUp.module = \"Bomb8/ScrewsPanel\"\n"
              "Bomb8/ScrewsPanel BlockingPanelScript.screwTaps = [3,3,3,3]\n"
              "MainCamera/Canvas/Game/Tip UIText.text = \"Choose the right tool to each action!\"\n"
              "Bomb8/ScrewsPanel BlockingPanelScript.screwsState = [false,false,false,false]\n"
              "Bomb8/HoldButton/Time TextMesh.text = \"1.0\"\n"
              "Bomb8/HoldButton/Time TextMesh.text = \"OK\"\n"
              "Bomb8/HoldButton ModuleClass.completed = true\n"
              "GameManager BombGameManager.modulesSolved = 5\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "GameManager BombGameManager.currentBombAmount = 8\n");
}

TEST(GameScriptTest, RankFoursCrateOpensForTheKeypadAndTheMeterAndHoldsTheClock) {
    RunResult r = PlayScriptAtRank("defuse_crate_bomb.txt", 3, 8);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentBomb = \"Bomb13\"\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "Bomb13/KeypadClue/Text TextMesh.text = \"3183\"\n"
              "Bomb13/Keypad/Display/Text TextMesh.text = \"OK\"\n"
              "GameManager BombGameManager.holdingModule = true\n"
              "Bomb13/PressureMeter ModuleClass.completed = true\n"
              "GameManager BombGameManager.targetBombRotation = [0,180,0]\n"
              "Bomb13/Clock ClockScript.hourPosition = 2\n"
              "Bomb13/Clock ModuleClass.completed = true\n"
              "GameManager BombGameManager.modulesSolved = 4\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "GameManager BombGameManager.currentBombAmount = 13\n");
}

// A rendered run steps the same frames with the same input as a headless one,
// so everything it prints is the same; only the drawing is added.
TEST(GameScriptTest, RenderedRunsPrintWhatHeadlessRunsPrint) {
    for (const char* script : {"defuse_first_bomb.txt", "lose_first_bomb.txt"}) {
        std::string args = "--assets " + PlainGame() +
                           " --seed 11 --screen 540x960 --trace --script " +
                           std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + script;
        RunResult headless = Fusebox(args);
        RunResult rendered = Fusebox(args + " --render");
        ASSERT_EQ(rendered.status, 0) << script << ":\n" << rendered.out;
        EXPECT_EQ(rendered.out, headless.out) << script;
    }
}

TEST(GameScriptTest, TheTraceShowsSoundsVibrationsAndAnimations) {
    RunResult r = Fusebox("--headless --assets " + PlainGame() + " --seed 11 --trace --script " +
                          std::string(FUSEBOX_TESTS_DIR) + "/scripts/lose_first_bomb.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    // The flip out of turn: the press's shake and tick, the switch's own sound,
    // then the game over's shake and boom.
    const std::string flip =
        "[frame 10 t=0.167] vibration: 100 ms\n"
        "[frame 10 t=0.167] sound: one-shot \"modulePress\" volume 1.00 pitch 1.00 (at "
        "GameManager/Effects)\n"
        "[frame 10 t=0.167] sound: one-shot \"switchToggle\" volume 1.00 pitch 1.00 (at "
        "GameManager/Effects)\n"
        "[frame 10 t=0.167] Module Completed: SwitchB (at Bomb1/SwitchB)\n"
        "[frame 10 t=0.167] vibration: 800 ms\n"
        "[frame 10 t=0.167] sound: one-shot \"explosion\" volume 1.00 pitch 1.00 (at "
        "GameManager/Effects)\n";
    EXPECT_NE(r.out.find(flip), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("animation: trigger \"Reset\" (at MainCamera/Canvas/Game/Clock)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("animation: state \"Idle\" (at Bomb1)"), std::string::npos);
}

// Every tap that reaches a module is heard at once: the press tick follows
// each tap's vibration in the same frame, on the bomb's screws, hold button,
// wires and switches (rank three's bomb) and on the keypad, the meter and the
// clock inside rank four's crate.
TEST(GameScriptTest, EveryModuleTapTicksBesideItsVibration) {
    struct Case {
        const char* script;
        int rank, seed;
    };
    for (const Case& c :
         {Case{"defuse_screws_bomb.txt", 2, 2}, Case{"defuse_crate_bomb.txt", 3, 8}}) {
        const std::string dir = ::testing::TempDir() + "fusebox_ticks_" + std::to_string(c.rank);
        std::filesystem::create_directories(dir);
        const std::string settings = dir + "/settings.json";
        std::ofstream(settings) << "{\"PlayerOverallProgressNormal\": " << c.rank << "}\n";
        RunResult r = Fusebox("--headless --trace --assets " + PlainGame() + " --seed " +
                              std::to_string(c.seed) + " --settings " + settings + " --script " +
                              std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + c.script);
        ASSERT_EQ(r.status, 0) << r.out;
        std::istringstream lines(r.out);
        std::string line, frame;
        int taps = 0, ticked = 0;
        bool awaitingTick = false;
        while (std::getline(lines, line)) {
            const std::string at = line.substr(0, line.find(']') + 1);
            if (awaitingTick && line == at + " sound: one-shot \"modulePress\" volume 1.00 pitch "
                                             "1.00 (at GameManager/Effects)")
                ++ticked;
            awaitingTick = line == at + " vibration: 100 ms";
            taps += awaitingTick;
        }
        EXPECT_GE(taps, 10) << c.script;
        EXPECT_EQ(ticked, taps) << c.script << "\n" << r.out;
    }
}

// Two runs of the same seed and input agree on the whole game state, frame by frame.
TEST(GameScriptTest, HashesOfTheSameSeedAndInputAgreeFrameByFrame) {
    const std::string run = "--headless --assets " + PlainGame() + " --hash-every 5 --script " +
                            std::string(FUSEBOX_TESTS_DIR) + "/scripts/defuse_first_bomb.txt";
    RunResult first = Fusebox(run + " --seed 4");
    RunResult second = Fusebox(run + " --seed 4");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("hash = {\"frame\":5,\"hash\":\""), std::string::npos) << first.out;
    // The hash follows the game: no two of the first lines agree while the bomb turns.
    const std::string a = first.out.substr(first.out.find("hash = {\"frame\":20,"), 52);
    const std::string b = first.out.substr(first.out.find("hash = {\"frame\":25,"), 52);
    EXPECT_NE(a.substr(22), b.substr(22)) << a << "\n" << b;
    // Another seed draws other numbers: the hashes part.
    EXPECT_NE(Fusebox(run + " --seed 5").out, first.out);
}

}  // namespace
}  // namespace fb::test
