// The answers the built-in games give to taps on their controls, read from
// traced scripted runs: every control of both games clicks and vibrates, a
// locked level says why with a sound of its own, the list reopened during play
// does not promise a start, and a module kind is hinted once, remembered in
// the stored settings across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_fusebox.h"

namespace fb::test {
namespace {

std::string ScriptPath(const std::string& name) {
    return std::string(FUSEBOX_TESTS_DIR) + "/scripts/" + name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool IsTrace(const std::string& line) {
    return line.rfind("[frame ", 0) == 0;
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

// One tap of the script with the trace written between the print before it
// and the print that follows it.
struct TapAnswer {
    std::string control;
    std::vector<std::string> trace;
};

// Pairs the script's prints with the printed lines (one each, in order) and
// keeps, for every print that follows a tap, the trace that came before it.
std::vector<TapAnswer> AnswersOf(const std::string& script, const std::string& output) {
    std::vector<TapAnswer> answers;
    std::ifstream file(script);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> tappedBefore;  // per print of the script: the tap before it, or ""
    std::string lastTap;
    for (const std::string& line : Lines(text.str())) {
        if (line.rfind("tap ", 0) == 0) lastTap = line.substr(4);
        if (line.rfind("print ", 0) == 0) {
            tappedBefore.push_back(lastTap);
            lastTap.clear();
        }
    }
    std::vector<std::string> trace;
    size_t print = 0;
    for (const std::string& line : Lines(output)) {
        if (IsTrace(line)) {
            trace.push_back(line);
            continue;
        }
        if (print < tappedBefore.size() && !tappedBefore[print].empty())
            answers.push_back({tappedBefore[print], trace});
        ++print;
        trace.clear();
    }
    EXPECT_EQ(print, tappedBefore.size()) << output;
    return answers;
}

TEST(ControlFeedbackTest, EveryControlOfBothGamesClicksAndVibratesOnce) {
    const std::string script = ScriptPath("every_control_answers.txt");
    RunResult r = Fusebox("--headless --seed 11 --trace --script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<TapAnswer> answers = AnswersOf(script, r.out);
    ASSERT_GE(answers.size(), 30u) << r.out;
    bool sawBothGames[2] = {false, false};
    int checkTaps = 0;  // taps on "?" so far
    for (const TapAnswer& a : answers) {
        // Refused: the locked level, and "?" once the bomb's one check is used.
        const bool secondCheck =
            a.control == "MainCamera/Canvas/Game/InstructionsButton/Button" && ++checkTaps == 2;
        const bool locked =
            a.control == "LevelsCamera/Canvas/Levels/Pages/Page0/Level2" || secondCheck;
        const std::string clip = locked ? "\"uiLocked\"" : "\"uiClick\"";
        const std::string buzz = locked ? "vibration: 40 ms" : "vibration: 100 ms";
        EXPECT_EQ(Count(a.trace, "sound: one-shot " + clip), 1) << a.control;
        EXPECT_EQ(Count(a.trace, buzz), 1) << a.control;
        // A locked level is refused only: it never clicks as well.
        if (locked) {
            EXPECT_EQ(Count(a.trace, "\"uiClick\""), 0) << a.control;
        }
        sawBothGames[0] |= Count(a.trace, "(at GameManager/UIFeedback)") > 0;
        sawBothGames[1] |= Count(a.trace, "(at WireOrder/UIFeedback)") > 0;
    }
    EXPECT_TRUE(sawBothGames[0] && sawBothGames[1]);
}

TEST(ControlFeedbackTest, ALockedLevelNamesTheLevelThatOpensItAndTheReopenedListGoesOn) {
    RunResult r =
        Fusebox("--headless --seed 11 --script " + ScriptPath("every_control_answers.txt"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("LevelsCamera/Canvas/Levels/LockedNotice UIText.text = \"Finish level 1 "
                         "to open it\"\n"),
              std::string::npos)
        << r.out;
    // Before play the window starts the bomb; reopened with "?" the clock runs on.
    const std::string hint = "MainCamera/Canvas/Game/InstructionsWindow/Hint UIText.text = ";
    const size_t start = r.out.find(hint + "\"Tap to start\"\n");
    const size_t resume = r.out.find(hint + "\"Tap to continue\"\n");
    ASSERT_NE(start, std::string::npos) << r.out;
    ASSERT_NE(resume, std::string::npos) << r.out;
    EXPECT_LT(start, resume);
}

TEST(ControlFeedbackTest, AModuleKindIsHintedOnceAndRememberedAcrossRuns) {
    const std::string dir = ::testing::TempDir() + "fusebox_first_hints";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string run = "--headless --seed 11 --settings " + dir + "/settings.json --script " +
                            ScriptPath("first_hints.txt");
    RunResult first = Fusebox(run);
    ASSERT_EQ(first.status, 0) << first.out;
    // The second switch shares the first one's kind: the key comes next.
    EXPECT_EQ(first.out,
              "GameManager/ModuleHints ModuleHints.shownModule = \"Bomb1/SwitchA\"\n"
              "MainCamera/Canvas/Game/ModuleHint/Text UIText.text = \"Tap to flip it, in the "
              "order shown\"\n"
              "MainCamera/Canvas/Game/ModuleHint active = true\n"
              "GameManager/ModuleHints ModuleHints.shownModule = \"Bomb1/Key\"\n"
              "MainCamera/Canvas/Game/ModuleHint/Text UIText.text = \"Tap the key 2 times to turn "
              "it\"\n"
              "GameManager/ModuleHints ModuleHints.shownModule = null\n"
              "MainCamera/Canvas/Game/ModuleHint active = false\n"
              "settings = {\"HintShownKeyButton\":1,\"HintShownSwitch\":1}\n");
    RunResult second = Fusebox(run);
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.out,
              "GameManager/ModuleHints ModuleHints.shownModule = null\n"
              "MainCamera/Canvas/Game/ModuleHint/Text UIText.text = \"\"\n"
              "MainCamera/Canvas/Game/ModuleHint active = false\n"
              "GameManager/ModuleHints ModuleHints.shownModule = null\n"
              "MainCamera/Canvas/Game/ModuleHint/Text UIText.text = \"\"\n"
              "GameManager/ModuleHints ModuleHints.shownModule = null\n"
              "MainCamera/Canvas/Game/ModuleHint active = false\n"
              "settings = {\"HintShownKeyButton\":1,\"HintShownSwitch\":1}\n");
}

}  // namespace
}  // namespace fb::test
