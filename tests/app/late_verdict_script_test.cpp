// Scripted runs of the fusebox program on the ways a bomb ends:
//   - a bomb lost to a module out of turn, then a quick tap on its hold
//     button during the game over (the tap that used to fail the button and
//     start a second game over), under both controllers;
//   - Endless's second chance when the countdown reaches zero: taken (the
//     bomb goes on with the offered seconds, and the next time-up ends it),
//     and refused (a time-up loss with its reason line).
// The runs trace every log line, so a second explosion, a second 800 ms
// vibration or an error line shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../content/plain_game.h"
#include "run_fusebox.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A copy of `content` whose Bomb1 holds a HoldButton (where its key was) and
// SwitchA, to be solved in that order.
std::string HoldThenSwitchContent(const std::string& content, const std::string& name) {
    fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::copy(content, dir, fs::copy_options::recursive);
    const fs::path file = dir / "prefabs/Bomb1.json";
    nlohmann::json bomb = nlohmann::json::parse(std::ifstream(file));
    nlohmann::json& root = bomb["prefab"];
    root["components"][0]["_modules"] = {"HoldButton", "SwitchA"};
    root["components"][0]["modulesToSolve"] = 2;
    root["components"][0]["fixedModuleOrder"] = true;
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : root["children"])
        if (child.value("name", "") != "Key") children.push_back(child);
    children.push_back(
        {{"prefab", "HoldButton"}, {"name", "HoldButton"}, {"position", {0.75, 0, -0.6}}});
    root["children"] = children;
    std::ofstream(file) << bomb.dump(2);
    return dir.string();
}

RunResult Traced(const std::string& assets, const std::string& script) {
    return Fusebox("--headless --seed 5 --trace --assets " + assets + " --script " + script);
}

void ExpectOneEnd(const RunResult& r) {
    EXPECT_EQ(Count(r.out, "one-shot \"explosion\""), 1) << r.out;
    EXPECT_EQ(Count(r.out, "vibration: 800 ms"), 1) << r.out;
    EXPECT_EQ(Count(r.out, "error:"), 0) << r.out;
}

// Only the lines the script printed (the trace's lines begin with "[frame").
std::string Printed(const std::string& out) {
    std::istringstream lines(out);
    std::string line, printed;
    while (std::getline(lines, line))
        if (line.rfind("[frame", 0) != 0) printed += line + "\n";
    return printed;
}

TEST(LateVerdictScriptTest, AHoldTappedDuringTheGameOverEndsNothingTwice) {
    struct Case {
        const char* name;
        std::string content;
        const char* script;
        const char* back;
    };
    for (const Case& c :
         {Case{"plain", PlainGame(), "late_hold_plain.txt", "Menu"},
          Case{"two-mode", FUSEBOX_ASSETS_DIR, "late_hold_levels.txt", "LevelSelection"}}) {
        SCOPED_TRACE(c.name);
        RunResult r =
            Traced(HoldThenSwitchContent(c.content, std::string("fusebox_hold_") + c.name),
                   std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + c.script);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(Printed(r.out),
                  "GameManager BombGameManager.currentGameState = \"Transition\"\n"
                  "GameManager BombGameManager.currentGameState = \"Transition\"\n"
                  "MainCamera/Canvas/Game/GameOver/Why/Text UIText.text = \"Flipped A; the list "
                  "wanted HOLD B first\"\n"
                  "GameManager BombGameManager.currentGameState = \"" +
                      std::string(c.back) + "\"\n");
        EXPECT_EQ(Count(r.out, "Module Failed"), 1) << "the tap reached the hold button";
        ExpectOneEnd(r);
    }
}

// Endless's first bomb, played until its countdown is about to end: the
// seconds left are read by a first run, so that the bomb's length may change.
// Each test writes its scripts in a folder of its own (ctest runs them side by side).
std::string EndlessUntilTimeUp(const std::string& folder, const std::string& then) {
    const std::string start =
        "frames 2\n"
        "tap MenuCamera/Canvas/Menu/Endless\n"
        "tap MainCamera/Canvas/Game/InstructionsWindow/TouchArea\n";
    const fs::path dir = fs::path(testing::TempDir()) / folder;
    fs::create_directories(dir);
    std::ofstream(dir / "probe.txt") << start << "print GameManager BombGameManager.timeLeft\n";
    RunResult probe = Traced(FUSEBOX_ASSETS_DIR, (dir / "probe.txt").string());
    const std::string key = "BombGameManager.timeLeft = ";
    const size_t at = probe.out.find(key);
    EXPECT_NE(at, std::string::npos) << probe.out;
    const float left = at == std::string::npos ? 0 : std::stof(probe.out.substr(at + key.size()));
    // The frames of the last partial second, then one more: the time is up.
    std::ofstream(dir / "run.txt") << start << "seconds " << static_cast<int>(left) << "\n"
                                   << "frames 61\n"
                                   << then;
    return (dir / "run.txt").string();
}

TEST(LateVerdictScriptTest, EndlessOffersASecondChanceThatIsTakenOnce) {
    RunResult r =
        Traced(FUSEBOX_ASSETS_DIR,
               EndlessUntilTimeUp("fusebox_chance_taken",
                                  "print GameManager BombGameManager.currentGameState\n"
                                  "print MainCamera/Canvas/Game/ExtraLife active\n"
                                  "tap MainCamera/Canvas/Game/ExtraLife/Card/Use\n"
                                  "print GameManager BombGameManager.currentGameState\n"
                                  "print GameManager BombGameManager.timeLeft\n"
                                  "print MainCamera/Canvas/Game/ExtraLife active\n"
                                  "seconds 20.1\n"
                                  "print GameManager BombGameManager.currentGameState\n"
                                  "print MainCamera/Canvas/Game/ExtraLife active\n"
                                  "seconds 2.1\n"
                                  "tap MainCamera/Canvas/Game/EndlessSummary/Card/Menu\n"
                                  "print GameManager BombGameManager.currentGameState\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Printed(r.out),
              "GameManager BombGameManager.currentGameState = \"ExtraEvent\"\n"
              "MainCamera/Canvas/Game/ExtraLife active = true\n"
              "GameManager BombGameManager.currentGameState = \"Play\"\n"
              "GameManager BombGameManager.timeLeft = 19.983334\n"
              "MainCamera/Canvas/Game/ExtraLife active = false\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "MainCamera/Canvas/Game/ExtraLife active = false\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n");
    // The first time-up's explosion, then the game over's: one each.
    EXPECT_EQ(Count(r.out, "one-shot \"explosion\""), 2) << r.out;
    EXPECT_EQ(Count(r.out, "error:"), 0) << r.out;
}

TEST(LateVerdictScriptTest, ARefusedSecondChanceIsATimeUpLoss) {
    RunResult r =
        Traced(FUSEBOX_ASSETS_DIR,
               EndlessUntilTimeUp("fusebox_chance_refused",
                                  "print GameManager BombGameManager.currentGameState\n"
                                  "tap MainCamera/Canvas/Game/ExtraLife/Card/Refuse\n"
                                  "print GameManager BombGameManager.currentGameState\n"
                                  "print MainCamera/Canvas/Game/GameOver/Reason UIText.text\n"
                                  "print MainCamera/Canvas/Game/GameOver/Why/Text UIText.text\n"
                                  "seconds 2.1\n"
                                  "tap MainCamera/Canvas/Game/EndlessSummary/Card/Menu\n"
                                  "print GameManager BombGameManager.currentGameState\n"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Printed(r.out),
              "GameManager BombGameManager.currentGameState = \"ExtraEvent\"\n"
              "GameManager BombGameManager.currentGameState = \"Transition\"\n"
              "MainCamera/Canvas/Game/GameOver/Reason UIText.text = \"TIME'S UP!\"\n"
              "MainCamera/Canvas/Game/GameOver/Why/Text UIText.text = \"Time ran out with 2 "
              "modules left\"\n"
              "GameManager BombGameManager.currentGameState = \"Menu\"\n");
    ExpectOneEnd(r);  // the refusal does not explode a second time
}

}  // namespace
}  // namespace fb::test
