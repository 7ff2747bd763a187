#include "app/run_recording.h"

#include <cstdio>
#include <iostream>

#include "app/game_setup.h"
#include "app/headless_options.h"
#include "app/options.h"
#include "engine/content/loader.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/state_hash.h"
#include "platform/headless/headless_runner.h"
#include "platform/storage/read_file.h"

namespace fb {

namespace {

// A record grows by about a hundred bytes a frame; an hour is well below this.
constexpr size_t kMaxRecordBytes = 512u << 20;

int Fail(const std::string& message) {
    std::fprintf(stderr, "fusebox: %s\n", message.c_str());
    return 2;
}

}  // namespace

std::unique_ptr<RunRecorder> StartRecording(Scene& scene, const Options& o,
                                            std::vector<std::string> locales, bool keepText) {
    RunRecord start;
    start.seed = o.seed.value_or(ClockSeed());
    scene.SeedAll(start.seed);
    start.day = scene.calendarDay;
    start.scene = o.scene;
    start.locales = std::move(locales);
    start.settings = scene.settings->All();
    start.savesRuns = static_cast<bool>(scene.saveLastRun);
    return std::make_unique<RunRecorder>(start, keepText);
}

void EndRecording(RunRecorder& recorder, const Scene& scene) {
    recorder.End(HashText(StateHash(scene)));
}

int ReplayRecording(const Options& o, const TypeRegistry& types) {
    std::string text;
    ReadResult read = ReadRegularFile(o.replay, kMaxRecordBytes, text);
    if (!read.ok()) return Fail("cannot read the record " + o.replay + ": " + read.reason);
    std::string error;
    std::optional<RunRecord> record = ParseRunRecord(text, error);
    if (!record) return Fail(o.replay + ": " + error);

    // The session's start: its seed before loading (creation steps draw
    // numbers), its settings in memory (a replay leaves no trace), its day.
    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.SeedAll(record->seed);
    RegisterBuiltInClips(scene);
    auto settings = std::make_unique<MemorySettings>();
    settings->values = record->settings;
    scene.settings = std::move(settings);
    scene.calendarDay = record->day;
    // The same controls as in the session (a replay saves nothing itself).
    if (record->savesRuns) scene.saveLastRun = [] {};
    scene.input.screenSize = {static_cast<float>(o.screenWidth),
                              static_cast<float>(o.screenHeight)};
    std::string message;
    if (!LoadPlayersGame(scene, types, o.assets, record->scene.empty() ? o.scene : record->scene,
                         record->locales, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    return RunReplay(scene, *record, HeadlessFrom(o), std::cout, std::cerr);
}

}  // namespace fb
