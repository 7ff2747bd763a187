// The keypad bomb of tests/content/keypad played by script on the built-in
// content, where it stands in for the first rank: a keypad, a pressure meter
// and a crate that opens onto a clock, defused as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../content/plain_game.h"
#include "run_fusebox.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// The plain game with tests/content/keypad copied over them.
std::string KeypadContent() {
    fs::path dir = fs::path(testing::TempDir()) / "fusebox_keypad_content";
    fs::remove_all(dir);
    fs::copy(PlainGame(), dir, fs::copy_options::recursive);
    fs::copy(fs::path(FUSEBOX_TESTS_DIR) / "content/keypad", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(dir / "README.md");
    return dir.string();
}

TEST(KeypadScriptTest, KeypadMeterAndTheClockInTheCrateDefuseTheBomb) {
    RunResult r = Fusebox("--headless --seed 11 --assets " + KeypadContent() + " --script " +
                          std::string(FUSEBOX_TESTS_DIR) + "/scripts/defuse_keypad_bomb.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "KeypadBomb/Keypad KeypadScript.password = \"2411\"\n"
              "KeypadBomb/Keypad/Clue/Text TextMesh.text = \"2411\"\n"
              "GameManager/CloseUp ModuleCloseUp.module = \"KeypadBomb/Keypad\"\n"
              "KeypadBomb/Keypad/Display/Text TextMesh.text = \"2411\"\n"
              "KeypadBomb/Keypad/Display/Text TextMesh.text = \"OK\"\n"
              "KeypadBomb/Keypad ModuleClass.completed = true\n"
              "GameManager BombGameManager.holdingModule = true\n"
              "KeypadBomb/PressureMeter ModuleClass.completed = true\n"
              "KeypadBomb/PressureMeter/Indicator/Lamp MeshRenderer.color = [0,1,0,1]\n"
              "GameManager BombGameManager.holdingModule = false\n"
              "GameManager BombGameManager.targetBombRotation = [0,180,0]\n"
              "KeypadBomb/Clock ClockScript.hourPosition = 6\n"
              "KeypadBomb/Clock ModuleClass.completed = true\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "GameManager BombGameManager.currentBombAmount = 1\n"
              "GameManager BombGameManager.currentBomb = \"PinBomb\"\n");
}

}  // namespace
}  // namespace fb::test
