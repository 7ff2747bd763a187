// The command line: well-formed options land in the struct, and every misuse
// gives a message that shows the right way to write it.
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>

namespace fb {
namespace {

// No case expects these paths after passing its own, so finding them in a result shows that the
// caller's defaults came through the parser untouched.
Options Defaults() {
    Options d;
    d.assets = "/built/in/assets";
    d.settings = "/home/player/.local/share/fusebox/settings.json";
    return d;
}

TEST(OptionsTest, ValidCommandLines) {
    struct Case {
        std::vector<std::string> args;
        // Looks only at the fields its case is about; the first case, with no arguments, covers
        // the defaults.
        std::function<void(const Options&)> check;
    };
    const Case cases[] = {
        {{},
         [](const Options& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FLOAT_EQ(o.dt, 1.0f / 60);
             EXPECT_EQ(o.screenWidth, 1080);
             EXPECT_EQ(o.screenHeight, 1920);
             EXPECT_FALSE(o.seed);
             EXPECT_FALSE(o.frames);
             EXPECT_EQ(o.assets, "/built/in/assets");
             EXPECT_EQ(o.settings, Defaults().settings);
         }},
        {{"--script", "play.txt"},
         [](const Options& o) {
             // --script alone turns headless on, which the --render case further down relies on as
             // well.
             EXPECT_TRUE(o.headless);  // implied
             EXPECT_EQ(o.script, "play.txt");
         }},
        {{"--headless", "--seed", "18446744073709551615", "--trace", "--dt=0.02", "--screen",
          "720x1280", "--frames", "0"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless && o.trace);
             // This is 2^64 - 1, the largest unsigned 64-bit value, so a seed read through a
             // signed or floating type would not survive.
             EXPECT_EQ(o.seed, 18446744073709551615ull);
             // Given as --dt=0.02, while the other values here follow as separate words: both
             // spellings must work.
             EXPECT_FLOAT_EQ(o.dt, 0.02f);
             EXPECT_EQ(o.screenWidth, 720);
             EXPECT_EQ(o.screenHeight, 1280);
             // Zero frames is a valid request, unlike --hash-every 0, which the misuse cases
             // refuse.
             EXPECT_EQ(o.frames, 0);
         }},
        {{"--check", "a.json", "--seed", "1", "b.json"},
         [](const Options& o) {
             EXPECT_TRUE(o.check);
             // Files for --check need not stand together. The 1 after --seed goes to the seed, and
             // b.json after it is still collected as a file, in the order written.
             EXPECT_EQ(o.checkFiles, (std::vector<std::string>{"a.json", "b.json"}));
             EXPECT_EQ(o.seed, 1u);
         }},
        {{"--screenshot", "Shot.PNG", "--assets", "mine", "--settings", "s.json", "--schema", "-h",
          "--dt", "1"},
         [](const Options& o) {
             // The .png ending is accepted in capitals too; the name itself keeps its case.
             EXPECT_EQ(o.screenshot, "Shot.PNG");
             EXPECT_EQ(o.assets, "mine");
             EXPECT_EQ(o.settings, "s.json");
             EXPECT_TRUE(o.schema && o.help);
             EXPECT_FLOAT_EQ(o.dt, 1);
         }},
        {{"--seed", "1", "--seed", "2"}, [](const Options& o) { EXPECT_EQ(o.seed, 2u); }},
        {{"--scene", "WireOrder", "--script", "p.txt"},
         [](const Options& o) { EXPECT_EQ(o.scene, "WireOrder"); }},
        {{"--script", "p.txt", "--render", "--window", "960x540", "--frame-stats"},
         [](const Options& o) {
             // Flags without a value must leave the next word alone: --render is followed by
             // --window, which still gets its 960x540.
             EXPECT_TRUE(o.render && o.frameStats && o.headless);
             EXPECT_EQ(o.windowWidth, 960);
             EXPECT_EQ(o.windowHeight, 540);
         }},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = ParseOptions(c.args, Defaults(), error);
        // Must stop here on failure, since the next line dereferences the result.
        ASSERT_TRUE(options) << error;
        c.check(*options);
    }
}

// The refused values sit close to the limits: 0 and 16385 for a side of 1 to 16384, 0 and 1.5 for
// a --dt of 0.0001 to 1. An option name after --script counts as a missing value, not as a file
// called --trace. The --screenshot conflict is tried with the headless option before and after it,
// so the check cannot depend on the order of the words.
TEST(OptionsTest, MisuseSaysWhatToWrite) {
    struct Case {
        std::vector<std::string> args;
        // Only the beginning of the expected message, so cases may stop early once the point is
        // made.
        const char* message;
    };
    const Case cases[] = {
        {{"--screen", "1080"},
         "--screen expects WIDTHxHEIGHT, each from 1 to 16384, like --screen 1080x1920"},
        {{"--screen", "0x1920"}, "--screen expects WIDTHxHEIGHT"},
        {{"--screen", "1080x-5"}, "--screen expects WIDTHxHEIGHT"},
        {{"--screen", "100000x100000"}, "--screen expects WIDTHxHEIGHT, each from 1 to 16384"},
        {{"--screen", "1080x16385"}, "--screen expects WIDTHxHEIGHT, each from 1 to 16384"},
        {{"--dt", "0"}, "--dt expects a frame time in seconds, from 0.0001 to 1"},
        {{"--dt", "1e-30"}, "--dt expects a frame time in seconds, from 0.0001 to 1"},
        {{"--dt", "1.5"}, "--dt expects"},
        {{"--dt", "fast"}, "--dt expects"},
        {{"--seed", "-1"}, "--seed expects a whole number, 0 or more, like --seed 42"},
        {{"--seed"}, "--seed expects"},
        {{"--frames", "-3"}, "--frames expects a whole number of frames"},
        {{"--hash-every", "0"}, "--hash-every expects a number of frames, 1 or more"},
        {{"--script", "--trace"}, "--script expects a script file, like --script play.txt"},
        {{"--screenshot", "shot.jpg"}, "--screenshot expects a file name ending in .png"},
        {{"--headless", "--frames", "2", "--screenshot", "x.png"},
         "--screenshot needs the window's renderer, and a headless run"},
        {{"--screenshot", "x.png", "--script", "play.txt"}, "--screenshot needs the window's"},
        {{"--check"}, "--check expects one or more content files"},
        {{"--render"}, "--render draws a scripted run; give it one"},
        {{"--window", "540"}, "--window expects WIDTHxHEIGHT, like --window 540x960"},
        {{"--assets"}, "--assets expects a folder"},
        {{"--settings"}, "--settings expects a file"},
        {{"--scene"}, "--scene expects the name of a scene"},
        {{"--trace=yes"}, "--trace takes no value"},
        {{"--fast"}, "unknown option \"--fast\"; run fusebox --help to see the options"},
        {{"play.txt"}, "unexpected argument \"play.txt\"; options start with --"},
        // Bad input is escaped, never passed to the terminal as it is.
        {{"--a\x1b[2J\xff\n"}, "unknown option \"--a\\x1b[2J\\xff\\n\"; run fusebox --help"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, Defaults(), error)) << c.message;
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// The word is 2 dashes and 1048576 letters, 1048578 bytes in all. The message reports 1048513 of
// them cut, so 65 remain, split between the head and the tail, and the advice after the word is
// still readable.
TEST(OptionsTest, AHugeWordIsCutInTheMessage) {
    std::string error;
    EXPECT_FALSE(ParseOptions({"--" + std::string(1 << 20, 'w')}, Defaults(), error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_EQ(error.rfind("unknown option \"--wwww", 0), 0u) << error;
    EXPECT_NE(error.find("...(1048513 bytes cut)...wwwwww\"; run fusebox --help"),
              std::string::npos)
        << error;
}

// The last three entries are not options but default values. The assets path comes from
// Defaults(), so the usage text must be built from the defaults it is given.
TEST(OptionsTest, UsageNamesEveryOptionAndTheDefaults) {
    std::string usage = UsageText("fusebox", Defaults());
    for (const char* option :
         {"--headless",       "--script",  "--seed",       "--trace",  "--hash-every",  "--dt",
          "--screen",         "--frames",  "--screenshot", "--check",  "--schema",      "--assets",
          "--settings",       "--help",    "--render",     "--window", "--frame-stats", "--scene",
          "/built/in/assets", "1080x1920", "540x960"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace fb
