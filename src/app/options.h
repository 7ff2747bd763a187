#pragma once
// The command line of fusebox, parsed into plain data. main() decides what to
// run from it; parsing only checks that each option is well formed.
//
// A bad command line gives a message that says what to do; the caller prints
// it with a hint to --help and exits with kBadUsageStatus.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fb {

constexpr int kBadUsageStatus = 2;
// A frame time below this would make a scripted second take more than 10,000 frames.
constexpr float kMinFrameSeconds = 0.0001f;
// The largest screen side accepted: larger ones are beyond what a renderer can draw.
constexpr int kMaxScreenSide = 16384;

// The day of a scripted run without --date (2026-01-01), so that a run never
// depends on the day it runs on.
constexpr int kScriptedRunDay = 20454;

struct Options {
    bool headless = false;         // --headless (implied by --script)
    std::string script;            // --script FILE, empty when absent
    std::optional<uint64_t> seed;  // --seed N
    bool trace = false;            // --trace
    int hashEvery = 0;             // --hash-every N, N >= 1; 0 when absent
    float dt = 1.0f / 60;          // --dt SECONDS, kMinFrameSeconds <= dt <= 1
    int screenWidth = 1080;        // --screen WxH, each side at most kMaxScreenSide
    int screenHeight = 1920;
    bool render = false;    // --render: draw a scripted run offscreen (needs --script)
    int windowWidth = 540;  // --window WxH: the desktop window's size (portrait)
    int windowHeight = 960;
    bool frameStats = false;    // --frame-stats: frame count and times at exit
    std::optional<int> frames;  // --frames N, N >= 0
    std::string screenshot;     // --screenshot FILE.png, empty when absent
    bool check = false;         // --check FILE...
    std::vector<std::string> checkFiles;
    bool schema = false;   // --schema
    std::string assets;    // --assets DIR; the caller puts the built-in folder here
    std::string settings;  // --settings FILE; the caller puts the user data path here
    std::string scene;     // --scene NAME; empty: the content folder's first scene
    bool help = false;     // --help or -h
    // --date YYYY-MM-DD: the day a headless run plays on (days since
    // 1970-01-01); scripted runs take kScriptedRunDay unless told.
    std::optional<int> date;
    std::string record;  // --record FILE: the window's session, written as it is played
    std::string replay;  // --replay FILE: a recorded session, played headless
};

// Parses the arguments after the program name. `defaults` carries the values
// the caller decides (assets folder, settings file). Options may be written
// "--seed 7" or "--seed=7"; a repeated option keeps the last value. After
// --check, every argument that is not an option is a file to check.
// On failure returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, Options defaults,
                                    std::string& error);
// The arguments of main() without the program name.
std::vector<std::string> Arguments(int argc, const char* const* argv);

// The --help text. `defaults` shows the default assets folder and settings file.
std::string UsageText(const std::string& program, const Options& defaults);

}  // namespace fb
