// The browser: the page's program, its canvas, devices and local storage,
// and the probe that the browser test asks.
#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/game_setup.h"
#include "app/headless_options.h"
#include "app/options.h"
#include "app/run_recording.h"
#include "app/windowed.h"
#include "engine/scene.h"
#include "engine/state_hash.h"
#include "game/feedback/language_choice.h"
#include "platform/headless/probe.h"
#include "platform/loop/frame_stats.h"
#include "platform/loop/frame_step.h"
#include "platform/storage/text_store_settings.h"
#include "platform/web/page_services.h"
#include "platform/web/web_game.h"

namespace fb {

namespace {

Options probeOptions;  // the screen and tap rules the probe answers with

int Fail(const std::string& message) {
    std::fprintf(stderr, "fusebox: %s\n", message.c_str());
    NotifyGameError(message);
    return 2;
}

}  // namespace

int PlayWindowed(std::unique_ptr<Scene> scene, const Options& o, const ContentLoad& load) {
    auto settings =
        std::make_unique<TextStoreSettings>(LocalStorage(), "fusebox.settings", scene->log);
    FollowOtherTabs(*settings);
    scene->settings = std::move(settings);
    InstallWebDevices(*scene);
    scene->calendarDay = LocalCalendarDay();
    // Every session is recorded in memory, so a player who meets a fault can
    // save the run so far (with the state it reached) and send it.
    // The request comes from a tap inside a frame's step; the file is made
    // after that step, so its end hash is the state a replay of its frames reaches.
    auto saveAsked = std::make_shared<bool>(false);
    scene->saveLastRun = [saveAsked] { *saveAsked = true; };
    std::shared_ptr<RunRecorder> recorder = StartRecording(*scene, o, DeviceLocales(), true);
    std::string message;
    if (!load(message)) return Fail(message);
    WebOptions web;
    web.fontPath = FUSEBOX_FONT_PATH;
    web.languageCode = [](const Scene& s) {
        return CodeOfLanguage(s.localization.CurrentLanguage());
    };
    web.recorder = recorder;
    web.afterStep = [recorder, saveAsked](Scene& played) {
        if (!*saveAsked) return;
        *saveAsked = false;
        DownloadTextFile("fusebox-run.txt",
                         recorder->Text() + "end " + HashText(StateHash(played)) + "\n");
    };
    probeOptions = o;
    if (!StartWebGame(std::move(scene), web, message)) return Fail(message);
    return 0;
}

std::vector<std::string> DeviceLocales() {
    return BrowserLanguages();
}

int RunRendered(Scene&, const Options&) {
    return Fail("the browser build draws only in its page");
}

}  // namespace fb

// The page's program: a page has no command line, so it only plays, and it
// leaves out what the command line's other runs need (scripted and replayed
// runs, content checks, the schema, the usage text), which would be a good
// part of the download. The scene is made and loaded as the desktop's play does.
int main() {
    using namespace fb;
    ProgramStart();
    static const TypeRegistry types = AllTypes();
    Options o;
    o.assets = FUSEBOX_ASSETS_DIR;
    auto scene = std::make_unique<Scene>();
    RegisterBuiltInClips(*scene);
    scene->input.screenSize = {static_cast<float>(o.screenWidth),
                               static_cast<float>(o.screenHeight)};
    auto load = [assets = o.assets, target = scene.get()](std::string& message) {
        return LoadPlayersGame(*target, types, assets, {}, DeviceLocales(), message);
    };
    return PlayWindowed(std::move(scene), o, load);
}

// The browser test's questions (see platform/headless/probe.h). The answer
// stays valid until the next question.
// The page's "save the last run" (and the browser test's way to ask for it).
extern "C" EMSCRIPTEN_KEEPALIVE void fusebox_save_last_run() {
    fb::Scene* scene = fb::RunningWebScene();
    if (scene && scene->saveLastRun) scene->saveLastRun();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fusebox_probe(const char* line) {
    using namespace fb;
    static std::string answer;
    Scene* scene = RunningWebScene();
    if (!scene) return "error: the game has not started";
    HeadlessOptions h = HeadlessFrom(probeOptions);
    h.screen = RunningWebScreen();
    answer = AnswerProbe(*scene, line ? line : "", h);
    return answer.c_str();
}
