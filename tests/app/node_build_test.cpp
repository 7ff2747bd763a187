// The browser build's headless program, run under node, prints byte for byte
// what the native program prints (standard output and standard error) on the
// scripted runs of tests/scripts: the same content, random draws, frame
// steps and number formatting on both. It runs when FUSEBOX_NODE_PROGRAM names
// that program (fusebox-node.js, built by scripts/web.sh; scripts/test.sh
// sets it) and is skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../content/plain_game.h"
#include "run_fusebox.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

struct Output {
    int status = -1;
    std::string out, err;
};

// Runs `program` with `args`; a settings file named "@settings" in the args is
// a fresh copy of `settingsText` for this run alone.
Output RunWith(const std::string& program, std::string args, const std::string& settingsText,
               const std::string& tag) {
    fs::path dir = fs::path(testing::TempDir()) / ("fusebox_node_" + tag);
    fs::create_directories(dir);
    fs::path settings = dir / "settings.json", err = dir / "stderr.txt";
    fs::remove(settings);
    if (!settingsText.empty()) std::ofstream(settings) << settingsText;
    if (size_t at = args.find("@settings"); at != std::string::npos)
        args.replace(at, 9, settings.string());
    RunResult r = RunProgram(program, args + " 2>" + err.string());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {r.status, r.out, text.str()};
}

std::string Scripts() {
    return std::string(FUSEBOX_TESTS_DIR) + "/scripts/";
}

TEST(NodeBuildTest, ScriptedRunsPrintTheSameAsTheNativeProgram) {
    const char* node = std::getenv("FUSEBOX_NODE_PROGRAM");
    if (!node || !*node) GTEST_SKIP() << "FUSEBOX_NODE_PROGRAM is not set";
    const std::string nodeProgram = std::string("node --no-experimental-fetch ") + node;
    const std::string plain = "--headless --assets " + PlainGame() + " --seed 11 --trace ";
    struct Case {
        const char* name;
        std::string args;
        std::string settings;  // the run's starting settings, when it has a file
        int status = 0;
    };
    // A content file cut short: the JSON parser's exception must be caught alike.
    const fs::path broken = fs::path(testing::TempDir()) / "fusebox_node_broken.json";
    std::ofstream(broken) << "{\"objects\": [ {\"name\": ";
    const Case cases[] = {
        {"levels", "--headless --seed 11 --trace --script " + Scripts() + "levels_and_back.txt",
         ""},
        {"first", plain + "--hash-every 30 --script " + Scripts() + "defuse_first_bomb.txt", ""},
        {"lose", plain + "--script " + Scripts() + "lose_first_bomb.txt", ""},
        {"press", plain + "--script " + Scripts() + "press_feedback.txt", ""},
        {"screws",
         "--headless --assets " + PlainGame() + " --seed 2 --settings @settings --script " +
             Scripts() + "defuse_screws_bomb.txt",
         "{\"PlayerOverallProgressNormal\": 2}"},
        {"crate",
         "--headless --assets " + PlainGame() + " --seed 8 --settings @settings --script " +
             Scripts() + "defuse_crate_bomb.txt",
         "{\"PlayerOverallProgressNormal\": 3}"},
        {"wires",
         "--headless --seed 11 --settings @settings --script " + Scripts() +
             "wireorder_three_levels.txt",
         "{}"},
        // A desktop session recorded with --record (the daily bomb, a few
        // clicks, a drag, the back key), replayed.
        {"replay", "--trace --replay " + Scripts() + "recorded_daily_session.txt", ""},
        {"tour",
         "--assets " + std::string(FUSEBOX_TESTS_DIR) +
             "/content/demo --seed 7 --trace "
             "--script " +
             Scripts() + "demo_tour.txt",
         ""},
    };
    for (const Case& c : cases) {
        Output native =
            RunWith(FUSEBOX_BINARY, c.args, c.settings, std::string(c.name) + "_native");
        Output web = RunWith(nodeProgram, c.args, c.settings, std::string(c.name) + "_node");
        ASSERT_EQ(native.status, c.status) << c.name << "\n" << native.out << native.err;
        EXPECT_EQ(web.status, native.status) << c.name << "\n" << web.err;
        EXPECT_EQ(web.out, native.out) << c.name;
        EXPECT_EQ(web.err, native.err) << c.name;
    }
}

}  // namespace
}  // namespace fb::test
