// fusebox: choose what to run from the command line, load the content, run it.
#include <cstdio>
#include <iostream>

#include "app/game_setup.h"
#include "app/options.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "platform/content/content_check.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script.h"
#include "platform/loop/frame_stats.h"
#include "platform/storage/file_settings.h"
#ifdef FUSEBOX_HAS_DESKTOP
#include "platform/sdl/desktop_app.h"
#endif

namespace fb {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "fusebox: %s\n", message.c_str());
    return 2;
}

int CheckFiles(const Options& o, const TypeRegistry& types) {
    std::vector<std::filesystem::path> files(o.checkFiles.begin(), o.checkFiles.end());
    CheckReport report = CheckContent(types, o.assets, files);
    std::fputs(report.text.c_str(), stderr);
    return report.exitCode;
}

HeadlessOptions HeadlessFrom(const Options& o) {
    HeadlessOptions h;
    h.dt = o.dt;
    h.screen = {static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)};
    h.trace = o.trace;
    h.seed = o.seed;
    h.hashEvery = o.hashEvery;
    h.screenPointOf = UIScreenPoint;
    return h;
}

int RunHeadless(Scene& scene, const Options& o) {
    HeadlessOptions h = HeadlessFrom(o);
    if (!o.script.empty()) {
        std::string error;
        std::optional<Script> script = LoadScript(o.script, error);
        if (!script) return Fail(error);
        return RunScript(scene, *script, h, std::cout, std::cerr);
    }
    if (o.frames) return RunFrames(scene, *o.frames, h);
    return Fail("--headless needs something to run: --script FILE or --frames N");
}

void ReportFrameStats(const Options& o, const FrameStats& stats) {
    if (o.frameStats) std::fprintf(stderr, "frame-stats: %s\n", stats.Report().c_str());
}

#ifdef FUSEBOX_HAS_DESKTOP
DesktopOptions DesktopFrom(const Options& o, FrameStats& stats) {
    DesktopOptions d;
    d.windowWidth = o.windowWidth;
    d.windowHeight = o.windowHeight;
    d.frames = o.frames.value_or(0);
    d.screenshot = o.screenshot;
    d.fontPath = FUSEBOX_FONT_PATH;
    d.stats = &stats;
    return d;
}

// The scripted run, drawn: the same frames, input and output as headless,
// with every stepped frame drawn offscreen at the script's screen size, so that
// taps computed for that screen land where things are drawn.
int RunRendered(Scene& scene, const Options& o) {
    std::string error;
    std::optional<Script> script = LoadScript(o.script, error);
    if (!script) return Fail(error);
    FrameStats stats(ProgramStart());
    DesktopOptions d = DesktopFrom(o, stats);
    d.windowWidth = o.screenWidth;
    d.windowHeight = o.screenHeight;
    d.offscreen = true;
    d.letterbox = false;
    DesktopSession session(scene, d);
    if (!session.Open(error)) return Fail("--render cannot draw: " + error);
    HeadlessOptions h = HeadlessFrom(o);
    h.drawFrame = [&] { session.Draw(); };
    h.saveScreenshot = [&](const std::string& path, std::string& why) {
        if (stats.Frames() == 0) session.Draw();  // nothing stepped yet: draw the scene as loaded
        return session.SaveScreenshot(path, why);
    };
    int status = RunScript(scene, *script, h, std::cout, std::cerr);
    ReportFrameStats(o, stats);
    return status;
}
#endif

int Run(const Options& o) {
    TypeRegistry types = AllTypes();
    if (o.schema) {
        std::cout << ContentSchema(types).dump(2) << "\n";
        return 0;
    }
    if (o.check) return CheckFiles(o, types);

    Scene scene;
    if (o.seed) scene.SeedAll(*o.seed);  // before loading: creation steps may draw numbers
    RegisterBuiltInClips(scene);
    // Headless runs leave no trace unless a settings file is named.
    bool keepInMemory = o.headless && o.settings.empty();
    if (!keepInMemory) {
        std::string path = o.settings.empty() ? DefaultSettingsPath().string() : o.settings;
        scene.settings = std::make_unique<FileSettings>(path, scene.log);
    }
    scene.input.screenSize = {static_cast<float>(o.screenWidth),
                              static_cast<float>(o.screenHeight)};
    auto load = [&](std::string& message) {
        return LoadContentFolder(scene, types, o.assets, message, o.scene);
    };
#ifdef FUSEBOX_HAS_DESKTOP
    if (!o.headless) {
        FrameStats stats(ProgramStart());
        // The devices come first: music that starts on creation must start on
        // the device. Opening audio and making its clips runs on the loader's
        // worker too, beside the window.
        auto devicesThenLoad = [&](std::string& message) {
            InstallDesktopDevices(scene);
            return load(message);
        };
        int status = RunDesktop(scene, DesktopFrom(o, stats), devicesThenLoad);
        ReportFrameStats(o, stats);
        return status;
    }
#endif
    std::string message;
    if (!load(message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
#ifdef FUSEBOX_HAS_DESKTOP
    if (o.render) return RunRendered(scene, o);
#else
    if (o.render) return Fail("this build has no renderer; run the script without --render");
#endif
    if (o.headless) return RunHeadless(scene, o);
    return Fail("this build has no desktop backend; run with --headless --script FILE");
}

}  // namespace
}  // namespace fb

int main(int argc, char** argv) {
    using namespace fb;
    ProgramStart();  // start-up is timed from here
    Options defaults;
    defaults.assets = FUSEBOX_ASSETS_DIR;
    std::string error;
    std::optional<Options> options = ParseOptions(Arguments(argc, argv), defaults, error);
    if (!options) {
        std::fprintf(stderr, "fusebox: %s\nRun `fusebox --help` for the options.\n", error.c_str());
        return kBadUsageStatus;
    }
    if (options->help) {
        Options shown = defaults;
        shown.settings = DefaultSettingsPath().string();
        std::cout << UsageText("fusebox", shown);
        return 0;
    }
    if (!options->screenshot.empty() && !options->frames) options->frames = 1;
    return Run(*options);
}
