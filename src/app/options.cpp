/*
 * Turns the command line into an Options value, or into one message saying what was expected.
 * ParseOptions starts from the caller's defaults and walks the arguments once, left to right, so a
 * value option given twice keeps the last one; the small parsers before it accept a text only when
 * all of it fits. Rules that join two options wait until the walk is over, because options may
 * come in any order. File names are stored without opening the files. UsageText takes its defaults
 * from an Options value too, so the help follows what the caller passes in.
 */
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/calendar.h"
#include "engine/number_text.h"
#include "engine/printable_text.h"

namespace fb {

namespace {

// A single dash does not make an option, apart from -h: in "--seed -5" the "-5" is taken as the
// value and then refused as a number.
bool IsOption(const std::string& arg) {
    return arg.rfind("--", 0) == 0 || arg == "-h";
}

// The end pointer must reach the end of the text, so "60x", " 60" and "+60" all fail, as does a
// number too large for T. On "60x" `out` has already been set to 60, so callers use it only after
// true.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The finite test matters for range checks: NaN compares false with both bounds, so it would slip
// through "too small or too large".
bool ParseFloat(const std::string& text, float& out) {
    return ParseDecimal(text, out) && std::isfinite(out);
}

// A bare ".png" is refused because it has no name before the extension; "shot.PNG" passes.
bool EndsWithPng(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // std::tolower is undefined for negative values, which a plain char may hold for bytes outside
    // ASCII, hence the cast to unsigned char.
    for (char& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == ".png";
}

// "1080x1920" -> width and height, both positive and at most kMaxScreenSide.
bool ParseScreen(const std::string& text, int& width, int& height) {
    // Splits at the first 'x', so "10x20x30" leaves "20x30" as the height, which ParseWhole
    // refuses.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // The numbers are written before the range is tested, so "1080x0" changes both outputs and
    // still returns false; ParseOptions then drops its whole Options.
    return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide;
}

}  // namespace

std::vector<std::string> Arguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name, not an argument.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, Options defaults,
                                    std::string& error) {
    Options o = std::move(defaults);
    // Messages quote arguments as they were typed, so all of them pass through PrintableText here.
    // The nullopt returned becomes ParseOptions' own result.
    auto fail = [&](const std::string& message) {
        error = PrintableText(message);
        return std::nullopt;
    };
    // Counts by index because `value` below moves `i` past an argument it takes as a value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!IsOption(arg)) {
            // A plain word counts as a file only once --check has been seen: "--check a.json
            // b.json" collects both, while "a.json --check" stops at the first word.
            if (o.check) {
                o.checkFiles.push_back(arg);
                continue;
            }
            return fail("unexpected argument \"" + arg +
                        "\"; options start with --, run fusebox --help to see them");
        }
        // "--name value" or "--name=value".
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--scene=a=b" gives the value "a=b". "--scene=" gives a
        // value that is present but empty, which is why text options test for both.
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // The option's value, or nothing when it is missing.
        auto value = [&]() -> std::optional<std::string> {
            // An inline value wins and leaves the next argument for the loop to read by itself.
            if (inlineValue) return inlineValue;
            // A following option is not swallowed: "--script --trace" reports a missing script
            // file. A value that itself starts with "--" must therefore be written as
            // --name=value.
            if (i + 1 < args.size() && !IsOption(args[i + 1])) return args[++i];
            return std::nullopt;
        };
        // Returns false for a form like "--trace=1". The target is set even then, which does no
        // harm because the caller fails at once.
        auto flag = [&](bool& target) -> bool {
            target = true;
            return !inlineValue;
        };

        if (name == "--headless" || name == "--trace" || name == "--schema" || name == "--help" ||
            name == "-h" || name == "--render" || name == "--frame-stats") {
            // The last branch stands for both --help and -h. A flag added to the condition above
            // needs its own branch here, or it would turn on help.
            bool& target = name == "--headless"      ? o.headless
                           : name == "--trace"       ? o.trace
                           : name == "--schema"      ? o.schema
                           : name == "--render"      ? o.render
                           : name == "--frame-stats" ? o.frameStats
                                                     : o.help;
            if (!flag(target)) return fail(name + " takes no value; write just " + name);
        } else if (name == "--check") {
            // Takes the file of "--check=a.json"; files written after a space reach the list
            // through the plain-word branch at the top of the loop.
            if (inlineValue) o.checkFiles.push_back(*inlineValue);
            o.check = true;
        } else if (name == "--script") {
            auto v = value();
            if (!v || v->empty())
                return fail("--script expects a script file, like --script play.txt");
            o.script = *v;
            o.headless = true;
        } else if (name == "--seed") {
            auto v = value();
            uint64_t seed = 0;
            // The type is unsigned, so from_chars refuses a minus sign. Seed 0 is a real seed,
            // distinct from no seed at all, which leaves o.seed empty.
            if (!v || !ParseWhole(*v, seed))
                return fail("--seed expects a whole number, 0 or more, like --seed 42");
            o.seed = seed;
        } else if (name == "--dt") {
            auto v = value();
            float dt = 0;
            // Both bounds are allowed: 1 passes, 0 and 1.5 do not.
            if (!v || !ParseFloat(*v, dt) || dt < kMinFrameSeconds || dt > 1)
                return fail(
                    "--dt expects a frame time in seconds, from 0.0001 to 1, like --dt 0.0166667");
            o.dt = dt;
        } else if (name == "--screen") {
            auto v = value();
            if (!v || !ParseScreen(*v, o.screenWidth, o.screenHeight))
                return fail("--screen expects WIDTHxHEIGHT, each from 1 to " +
                            std::to_string(kMaxScreenSide) + ", like --screen 1080x1920");
        } else if (name == "--window") {
            auto v = value();
            if (!v || !ParseScreen(*v, o.windowWidth, o.windowHeight))
                return fail("--window expects WIDTHxHEIGHT, like --window 540x960");
        } else if (name == "--hash-every") {
            auto v = value();
            int every = 0;
            if (!v || !ParseWhole(*v, every) || every < 1)
                return fail(
                    "--hash-every expects a number of frames, 1 or more, like --hash-every 60");
            o.hashEvery = every;
        } else if (name == "--frames") {
            auto v = value();
            int frames = 0;
            // 0 is allowed and differs from leaving the option out: a headless run without a
            // script accepts "--frames 0" but fails when no count was given.
            if (!v || !ParseWhole(*v, frames) || frames < 0)
                return fail(
                    "--frames expects a whole number of frames, 0 or more, like --frames 600");
            o.frames = frames;
        } else if (name == "--screenshot") {
            auto v = value();
            if (!v || !EndsWithPng(*v))
                return fail(
                    "--screenshot expects a file name ending in .png, like --screenshot shot.png");
            o.screenshot = *v;
        } else if (name == "--assets") {
            auto v = value();
            if (!v || v->empty()) return fail("--assets expects a folder, like --assets assets");
            o.assets = *v;
        } else if (name == "--scene") {
            auto v = value();
            if (!v || v->empty())
                return fail(
                    "--scene expects the name of a scene of the content, like --scene WireOrder");
            // Whether the content has such a scene is found out only when it is loaded.
            o.scene = *v;
        } else if (name == "--settings") {
            auto v = value();
            if (!v || v->empty())
                return fail(
                    "--settings expects a file for stored settings, like --settings "
                    "/tmp/fusebox-settings.json");
            o.settings = *v;
        } else if (name == "--date") {
            auto v = value();
            // A missing value and a text that is no date both end as an empty `day`, so one
            // message serves both.
            std::optional<int> day = v ? ParseDate(*v) : std::nullopt;
            if (!day) return fail("--date expects a date as YYYY-MM-DD, like --date 2026-12-25");
            o.date = day;
        } else if (name == "--record") {
            auto v = value();
            if (!v || v->empty())
                return fail(
                    "--record expects a file to write the session to, like --record run.txt");
            o.record = *v;
        } else if (name == "--replay") {
            auto v = value();
            if (!v || v->empty())
                return fail("--replay expects a recorded session, like --replay run.txt");
            o.replay = *v;
            // A replay counts as headless, so the checks after the loop refuse --screenshot and
            // --record with it.
            o.headless = true;
        } else {
            return fail("unknown option \"" + name + "\"; run fusebox --help to see the options");
        }
    }
    // Tested after the loop so that "--render --script play.txt" works as well as the other order.
    // Since --script sets headless, a rendered run is headless too.
    if (o.render && o.script.empty())
        return fail("--render draws a scripted run; give it one, like --script play.txt --render");
    // A headless run draws nothing, so it has no frame to save.
    if (o.headless && !o.screenshot.empty())
        return fail(
            "--screenshot needs the window's renderer, and a headless run (--headless or "
            "--script) draws nothing; drop --headless, and render without a display with "
            "SDL_VIDEODRIVER=offscreen fusebox --frames 2 --screenshot shot.png");
    // Testing `headless` alone covers all three options, because --script and --replay both set
    // it.
    if (!o.record.empty() && o.headless)
        return fail(
            "--record records a session played in the window; drop --headless, --script and "
            "--replay (a scripted run is its own record)");
    if (!o.replay.empty() && !o.script.empty())
        return fail("--replay and --script both say what to play; give one of them");
    // Only here is it certain that no file follows, as names may come after other options:
    // "--check --trace a.json" is complete.
    if (o.check && o.checkFiles.empty())
        return fail(
            "--check expects one or more content files, like --check assets/scenes/demo.json");
    return o;
}

// Defaults come from `d`, but the day shown for --date and the upper limit for --dt are plain
// text, so a change to either rule must be repeated here.
std::string UsageText(const std::string& program, const Options& d) {
    char dt[32];
    // %g keeps six significant digits and drops trailing zeros: 1/60 prints as 0.0166667 and 0.5
    // as 0.5, well within the buffer.
    std::snprintf(dt, sizeof dt, "%g", static_cast<double>(d.dt));
    return "Usage: " + program +
           " [options]\n"
           "With no options, plays the built-in content in a window.\n"
           "\n"
           "  --headless           run without a window (fixed frame time, no sound)\n"
           "  --script FILE        run an input script headless (see docs/scripting.md);\n"
           "                       implies --headless\n"
           "  --frames N           run N frames, then quit\n"
           "  --seed N             seed every random generator, so a run repeats exactly\n"
           "  --trace              print every log line with its frame and game time\n"
           "  --hash-every N       print a hash of the whole game state every N frames\n"
           "                       (headless), to compare two runs frame by frame\n"
           "  --dt SECONDS         frame time of a headless run (default " +
           dt +
           ", at most 1)\n"
           "  --screen WxH         screen size in pixels (default " +
           std::to_string(d.screenWidth) + "x" + std::to_string(d.screenHeight) +
           ")\n"
           "  --screenshot FILE.png  save the last frame as a PNG image\n"
           "  --render             draw a scripted run through the renderer, offscreen, at\n"
           "                       the --screen size (its `screenshot` commands write PNGs)\n"
           "  --window WxH         size of the desktop window (default " +
           std::to_string(d.windowWidth) + "x" + std::to_string(d.windowHeight) +
           ")\n"
           "  --frame-stats        at exit, print the frame count and frame times\n"
           "  --check FILE...      check content files against the built-in ones, report the\n"
           "                       first problem (exit 2) or nothing (exit 0), then quit\n"
           "  --schema             print the JSON Schema of content files, then quit\n"
           "  --assets DIR         content folder (default " +
           d.assets +
           ")\n"
           "  --scene NAME         the scene of the content to start in (default the\n"
           "                       folder's first: the bomb game; WireOrder is the other)\n"
           "  --settings FILE      stored settings file (default " +
           d.settings +
           ";\n"
           "                       headless runs keep settings in memory unless it is given)\n"
           "  --date YYYY-MM-DD    the day a headless run plays on (default 2026-01-01)\n"
           "  --record FILE        write the window's session (input, frame times, seed,\n"
           "                       settings) to FILE, for --replay\n"
           "  --replay FILE        play a recorded session headless and print the state\n"
           "                       hash at its end\n"
           "  --help, -h           show this text\n"
           "\n"
           "Exit status: 0 on success, 2 for a bad command line, broken content, a script\n"
           "error or a missing display.\n";
}

}  // namespace fb
