// fusebox: choose what to run from the command line, load the content, run it.
#include <cstdio>
#include <iostream>

#include "app/game_setup.h"
#include "app/headless_options.h"
#include "app/options.h"
#include "app/run_recording.h"
#include "app/windowed.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "platform/content/content_check.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script.h"
#include "platform/loop/frame_stats.h"
#include "platform/storage/file_settings.h"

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

// A run without a window ends with the process: the system takes the scene's
// memory back at once, where freeing its objects one by one is a good part of
// a short run. Held here, the scene stays reachable for leak checkers.
Scene* sceneLeftForExit = nullptr;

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

int Run(const Options& o) {
    TypeRegistry types = AllTypes();
    if (o.schema) {
        std::cout << ContentSchema(types).dump(2) << "\n";
        return 0;
    }
    if (o.check) return CheckFiles(o, types);
    if (!o.replay.empty()) return ReplayRecording(o, types);

    auto scene = std::make_unique<Scene>();
    if (o.seed) scene->SeedAll(*o.seed);  // before loading: creation steps may draw numbers
    RegisterBuiltInClips(*scene);
    scene->input.screenSize = {static_cast<float>(o.screenWidth),
                               static_cast<float>(o.screenHeight)};
    auto load = [&types, &o, target = scene.get()](std::string& message) {
        // A player's game starts in their language; a scripted run depends on
        // nothing of the machine it runs on (only on a settings file it is given).
        return LoadPlayersGame(*target, types, o.assets, o.scene,
                               o.headless ? std::vector<std::string>{} : DeviceLocales(), message);
    };
    if (!o.headless) return PlayWindowed(std::move(scene), o, load);

    scene->calendarDay = o.date.value_or(kScriptedRunDay);
    // Headless runs leave no trace unless a settings file is named.
    if (!o.settings.empty())
        scene->settings = std::make_unique<FileSettings>(o.settings, scene->log);
    std::string message;
    if (!load(message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    const int status = o.render ? RunRendered(*scene, o) : RunHeadless(*scene, o);
    scene->settings.reset();  // a save still pending is tried once more, as on teardown
    sceneLeftForExit = scene.release();
    return status;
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
