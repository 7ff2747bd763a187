// The fusebox program itself, run as a player or a QA script would run it.
#include <gtest/gtest.h>

#include "run_fusebox.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace fb::test {
namespace {

// The macro is wrapped in std::string because + cannot join two string literals. Both constants
// are read only inside test bodies, which run after static initialisation.
const std::string kTour = std::string(FUSEBOX_TESTS_DIR) + "/scripts/demo_tour.txt";
const std::string kDemo = std::string(FUSEBOX_TESTS_DIR) + "/content/demo";

// Two runs with the same arguments and seed must give equal output, trace included. The status is
// asserted first, since two runs failing in the same way would also compare equal.
TEST(ScriptedRunTest, DemoTourPlaysAndRepeatsByteForByte) {
    RunResult first = Fusebox("--assets " + kDemo + " --script " + kTour + " --seed 7 --trace");
    RunResult second = Fusebox("--assets " + kDemo + " --script " + kTour + " --seed 7 --trace");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("Boxes TapPicker.lastHit = \"Red\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Canvas/Label ClickCounter.count = 2"), std::string::npos);
    // The stamp pins the timing as well as the hit: four frames of 1/60 s are 0.0667 s, printed as
    // 0.067.
    EXPECT_NE(first.out.find("[frame 4 t=0.067] Tapped Red"), std::string::npos);
    // Here the search has to come back empty: npos means that no tap in the tour missed
    // everything.
    EXPECT_EQ(first.out.find("Tapped nothing"), std::string::npos) << "UI presses stay on the UI";
}

TEST(ScriptedRunTest, BrokenContentAndBadScriptsExitWithStatusTwo) {
    std::string dir = testing::TempDir() + "fusebox_broken_assets";
    // The shell's printf writes the scene file, so the JSON must stay free of single quotes,
    // percent signs and backslashes. The one wrong value is the text "wide" where fieldOfView
    // takes a number.
    std::string cmd = "mkdir -p " + dir +
                      " && printf '{\"scene\": \"S\", \"objects\": [{\"name\": \"A\", "
                      "\"components\": [{\"type\": \"Camera\", \"fieldOfView\": \"wide\"}]}]}' > " +
                      dir + "/s.json";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    RunResult broken = Fusebox("--headless --frames 1 --assets " + dir);
    EXPECT_EQ(broken.status, 2);
    // The message locates the value by its path in the JSON, with indexes from 0: first object,
    // first component, then the field.
    EXPECT_NE(broken.out.find("/objects/0/components/0/fieldOfView: expected a number"),
              std::string::npos)
        << broken.out;
    RunResult check = Fusebox("--check " + dir + "/s.json");
    EXPECT_EQ(check.status, 2);
    EXPECT_EQ(Fusebox("--assets " + kDemo + " --check " + kDemo + "/scenes/demo.json").status, 0);
    std::string game = std::string(FUSEBOX_ASSETS_DIR) + "/scenes/game.json";
    EXPECT_EQ(Fusebox("--check " + game).status, 0);
    // A prefab instance is checked like any object: here against the built-in Switch.
    std::string instance = testing::TempDir() + "fusebox_Panel.json";  // not in the assets above
    // "Lable" names nothing below the Switch instance, so the error has to point at the override's
    // path entry and not at its type.
    cmd =
        "printf '{\"prefab\": {\"name\": \"Panel\", \"children\": [{\"prefab\": \"Switch\", "
        "\"overrides\": [{\"path\": \"Lable\", \"type\": \"TextMesh\"}]}]}}' > " +
        instance;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    RunResult badInstance = Fusebox("--check " + instance);
    EXPECT_EQ(badInstance.status, 2);
    EXPECT_NE(badInstance.out.find(
                  "fusebox_Panel.json at /prefab/children/0/overrides/0/path: expected a "
                  "path below the instance"),
              std::string::npos)
        << badInstance.out;
    EXPECT_EQ(Fusebox("--screen 12").status, 2);
}

TEST(ScriptedRunTest, InputsThatAreNotFilesOrTooDeepAreRefused) {
    const std::string dir = testing::TempDir() + "fusebox_hostile_inputs";
    // Clearing the folder first keeps files of an earlier run out of this one.
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string deep = dir + "/deep.json";
    {
        // The inner block closes the stream, so the whole file is on disk before the program reads
        // it.
        std::ofstream out(deep);
        // The brackets balance, which leaves the depth as the reason to refuse the file: 150000
        // levels against a limit of 256.
        out << "{\"scene\": \"S\", \"objects\": " << std::string(150000, '[')
            << std::string(150000, ']') << "}";
    }
    struct Case {
        std::string args;
        const char* message;
    };
    // Each message is a fragment searched for in the output, so some stop before the closing
    // bracket of the full text.
    const Case cases[] = {
        {"--check /dev/zero", "cannot read /dev/zero: it is a device, a pipe or a socket"},
        {"--script /dev/zero", "/dev/zero: cannot read the script file (it is a device"},
        {"--script " + dir, "cannot read the script file (it is a folder, not a file)"},
        {"--check " + dir, "it is a folder, not a file"},
        {"--check " + deep, "expected lists and objects nested at most 256 levels deep"},
    };
    for (const Case& c : cases) {
        RunResult r = Fusebox(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

// Unlike a scene or script, a settings file that cannot be used must not stop the program: the
// status stays 0 and the output says what was wrong.
TEST(ScriptedRunTest, DeeplyNestedSettingsAreSetAsideAndTheGameStarts) {
    const std::string dir = testing::TempDir() + "fusebox_deep_settings";
    // The removal matters for the later check: a ".damaged" file left by an earlier run would
    // satisfy it.
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string settings = dir + "/settings.json";
    {
        std::ofstream out(settings);
        out << "{\"a\": " << std::string(50000, '[') << std::string(50000, ']') << "}";
    }
    RunResult r = Fusebox("--headless --frames 2 --settings " + settings);
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("is damaged (lists or objects nested more than 16 levels deep"),
              std::string::npos)
        << r.out.substr(0, 2000);
    EXPECT_TRUE(std::ifstream(settings + ".damaged").good()) << "the file is kept, set aside";
    // A second start on the same path shows that the state left by the first run is usable.
    EXPECT_EQ(Fusebox("--headless --frames 2 --settings " + settings).status, 0);
}

TEST(ScriptedRunTest, NoDisplayGivesAClearMessage) {
    // A variable that is set but empty also counts as a display here, because only the pointer is
    // tested.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is available here; the game would open its window";
    RunResult r = Fusebox("");  // the plain game needs a window
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fb::test
