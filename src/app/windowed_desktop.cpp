// The desktop: an SDL2 window, its devices and the settings file. Built as
// the window module (windowed_module.h) that the program opens on demand.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/headless_options.h"
#include "app/options.h"
#include "app/run_recording.h"
#include "app/windowed_module.h"
#include "engine/scene.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script.h"
#include "platform/loop/frame_stats.h"
#include "platform/loop/frame_step.h"
#include "platform/sdl/desktop_app.h"
#include "platform/storage/file_settings.h"

namespace fb {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "fusebox: %s\n", message.c_str());
    return 2;
}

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

void ReportFrameStats(const Options& o, const FrameStats& stats) {
    if (o.frameStats) std::fprintf(stderr, "frame-stats: %s\n", stats.Report().c_str());
}

int PlayDesktop(std::unique_ptr<Scene> scene, const Options& o, const ContentLoad& load) {
    std::string path = o.settings.empty() ? DefaultSettingsPath().string() : o.settings;
    scene->settings = std::make_unique<FileSettings>(path, scene->log);
    scene->calendarDay = LocalCalendarDay();  // the menu shows today's daily bomb at once
    // --record: the session from here on, its seed and settings first.
    std::unique_ptr<RunRecorder> recorder;
    if (!o.record.empty()) {
        recorder = StartRecording(*scene, o, DeviceLocales(), false);
        std::string error;
        if (!recorder->WriteTo(o.record, error)) return Fail(error);
    }
    FrameStats stats(ProgramStart());
    // The devices come first: music that starts on creation must start on
    // the device. Opening audio and making its clips runs on the loader's
    // worker too, beside the window.
    // --trace: what a traced scripted run prints, as the player plays.
    std::unique_ptr<DeviceTraceGuard> trace;
    auto devicesThenLoad = [&](std::string& message) {
        InstallDesktopDevices(*scene);
        if (o.trace) trace = TraceLive(*scene, std::cout);
        return load(message);
    };
    DesktopOptions d = DesktopFrom(o, stats);
    d.recorder = recorder.get();
    int status = RunDesktop(*scene, d, devicesThenLoad);
    if (recorder) {
        EndRecording(*recorder, *scene);
        std::fprintf(stderr, "fusebox: recorded %d frames to %s\n", recorder->Frames(),
                     o.record.c_str());
    }
    ReportFrameStats(o, stats);
    return status;
}

// The scripted run, drawn: the same frames, input and output as headless,
// with every stepped frame drawn offscreen at the script's screen size, so that
// taps computed for that screen land where things are drawn.
int RenderScript(Scene& scene, const Options& o) {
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

}  // namespace

}  // namespace fb

extern "C" __attribute__((visibility("default"))) const fb::WindowedEntries*
fusebox_windowed_entries() {
    static const fb::WindowedEntries entries{fb::PlayDesktop, fb::RenderScript};
    return &entries;
}
