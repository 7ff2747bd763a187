// Recorded sessions: the file reads back exactly what was written, a bad
// file says which line is wrong, and a windowed session driven by SDL events
// replays headless (`fusebox --replay`) to the state it ended in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../app/run_fusebox.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/run_recording.h"
#include "engine/scene.h"
#include "engine/state_hash.h"
#include "game/feedback/language_choice.h"
#include "platform/loop/run_record.h"
#include "platform/sdl/desktop_app.h"

namespace fb {
namespace {

TEST(RunRecordTest, ReadsBackEveryFieldOfTheFrames) {
    RunRecord start;
    start.seed = 99;
    start.day = 20447;
    start.locales = {"pt_BR.UTF-8", "en"};
    start.settings = {{"ChosenLanguage", 2}, {"a key with spaces", -5}};
    start.savesRuns = true;
    RunRecorder recorder(start, true);
    Input a;
    // One third has no finite binary or decimal form, and the checks below compare with EXPECT_EQ,
    // so the text must carry every bit of the double; rounding to a few digits would fail here.
    a.time = 1.0 / 3;
    a.screenSize = {390.5f, 844};
    a.touches = {Touch{3, {10.25f, 20}, {0.1f, -2}, TouchPhase::Moved, 0.123456789, kNoEventTime}};
    a.mouseWentDown = a.mouseHeld = true;
    a.mousePosition = {5, 6};
    a.mouseDelta = {1e-7f, 3};
    a.mouseDownTime = 0.3;
    a.keysDown = {Key::Escape, Key::Space};
    Input b = a;  // the mouse unchanged: no mouse line, it carries over
    b.touches.clear();
    b.keysDown.clear();
    auto font = std::make_shared<FontMetrics>();
    font->pixelHeight = 64;
    font->ascent = 50.5f;
    font->descent = -13.5f;
    font->codepoints = {32, 65, 0x20ac};
    font->advances = {18.25f, 40, 36.5f};
    recorder.Frame(1.0f / 60, 20447, a);
    // A font goes in with the second frame only, so the parsed first frame must have none. The day
    // also moves on by one, which shows that it is kept per frame and not just at the start.
    recorder.Frame(0.1f, 20448, b, font);
    recorder.End("0123456789abcdef");

    std::string error;
    std::optional<RunRecord> r = ParseRunRecord(recorder.Text(), error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, 99u);
    EXPECT_EQ(r->day, 20447);
    EXPECT_EQ(r->locales, start.locales);
    EXPECT_EQ(r->settings, start.settings);
    EXPECT_TRUE(r->savesRuns);
    EXPECT_EQ(r->endHash, "0123456789abcdef");
    ASSERT_EQ(r->frames.size(), 2u);
    const Input& ra = r->frames[0].input;
    EXPECT_EQ(r->frames[0].dt, 1.0f / 60);
    EXPECT_EQ(ra.time, a.time);
    EXPECT_EQ(ra.screenSize, a.screenSize);
    ASSERT_EQ(ra.touches.size(), 1u);
    EXPECT_EQ(ra.touches[0].fingerId, 3);
    EXPECT_EQ(ra.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(ra.touches[0].position, a.touches[0].position);
    EXPECT_EQ(ra.touches[0].deltaPosition, a.touches[0].deltaPosition);
    EXPECT_EQ(ra.touches[0].beganTime, a.touches[0].beganTime);
    EXPECT_EQ(ra.touches[0].endedTime, kNoEventTime);
    EXPECT_EQ(ra.keysDown, a.keysDown);
    const Input& rb = r->frames[1].input;
    EXPECT_EQ(r->frames[1].day, 20448);
    EXPECT_EQ(r->frames[1].dt, 0.1f);
    EXPECT_TRUE(rb.mouseWentDown && rb.mouseHeld && !rb.mouseWentUp);
    EXPECT_EQ(rb.mouseDelta, a.mouseDelta);
    EXPECT_EQ(rb.mouseDownTime, a.mouseDownTime);
    EXPECT_EQ(rb.screenSize, a.screenSize);
    EXPECT_TRUE(rb.touches.empty());
    EXPECT_FALSE(r->frames[0].font);
    ASSERT_TRUE(r->frames[1].font) << "the metrics start where the renderer gave them";
    EXPECT_EQ(r->frames[1].font->descent, font->descent);
    EXPECT_EQ(r->frames[1].font->codepoints, font->codepoints);
    EXPECT_EQ(r->frames[1].font->advances, font->advances);
}

TEST(RunRecordTest, ABadFileNamesItsLine) {
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "line 1"},
        {"a script\n", "not a recorded session"},
        {"fusebox-run 1\nseed x\n", "line 2: expected the seed as a whole number"},
        {"fusebox-run 1\nt 0 began 0 0 0 0 0 0\n", "line 2: a \"t\" line before the first frame"},
        {"fusebox-run 1\nf 3c888889 0\nt 0 sideways 0 0 0 0 0 0\n", "line 3: unknown touch phase"},
        {"fusebox-run 1\nf zz 0\n", "hexadecimal"},
        {"fusebox-run 1\nf 3c888889 0\nk tab\n", "unknown key"},
        {"fusebox-run 1\nf 3c888889 0 7\n", "unexpected \"7\""},
        {"fusebox-run 1\nwhat\n", "unknown line kind"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseRunRecord(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

// SDL's window point of a point of the 1080x1920 game screen (y up) in a
// 540x960 window.
void PushClick(float gameX, float gameY) {
    // Press and release are both queued before the next RunFrame, so the session finds a whole
    // click waiting. SDL copies the event on push, so a local is enough.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(gameX / 2);
        // SDL counts y down from the top, so it is flipped after halving: game (740, 305) becomes
        // window (370, 807), the 807.5 being cut to a whole number.
        e.button.y = static_cast<int>(960 - gameY / 2);
        SDL_PushEvent(&e);
    }
}

TEST(RecordedRunTest, AWindowedSessionReplaysToTheStateItEndedIn) {
    // SDL reads this hint when video starts, so it has to be set before the session opens.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "fusebox_recorded_run_test.txt";
    {
        // The game's start as a window makes it: clips, the record, the content
        // and the device's language.
        Scene scene;
        RegisterBuiltInClips(scene);
        // Day and seed are set before StartRecording, which receives them through scene and o.
        scene.calendarDay = 20447;
        Options o;
        o.seed = 5;
        const std::vector<std::string> locales = {"de_DE.UTF-8"};
        std::unique_ptr<RunRecorder> recorder = StartRecording(scene, o, locales, true);
        std::string message;
        ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message)) << message;
        ApplyStartLanguage(scene, locales);
        DesktopOptions d;
        // Well above the 125 frames run below (5 + 30 + 30 + 60), so the session is not cut short.
        d.frames = 1000;
        d.fontPath = FUSEBOX_FONT_PATH;
        // A plain pointer: recorder is declared before session, so it is destroyed after it and
        // outlives its user.
        d.recorder = recorder.get();
        // The game fills the window, which the plain halving in PushClick depends on; bars would
        // shift the clicks.
        d.letterbox = false;
        DesktopSession session(scene, d);
        std::string error;
        if (!session.Open(error)) GTEST_SKIP() << "no GL window: " << error;
        for (int i = 0; i < 5; ++i)
            session.RunFrame();
        PushClick(740, 305);  // DAILY
        for (int i = 0; i < 30; ++i)
            session.RunFrame();
        PushClick(540, 960);  // the ready window's release, then the bomb
        for (int i = 0; i < 30; ++i)
            session.RunFrame();
        PushClick(540, 900);
        for (int i = 0; i < 60; ++i)
            session.RunFrame();
        // Without this, clicks that hit nothing could still give a matching replay and the test
        // would prove little.
        EXPECT_GT(scene.settings->GetInt("DailyLastDay"), 0) << "the session played something";
        EndRecording(*recorder, scene);
        // The stream is a temporary, flushed and closed at the end of this statement, before the
        // replays read the file. The text is taken after EndRecording so that the end is in it.
        std::ofstream(file) << recorder->Text();
    }
    // Two replays of one file: the first is checked against the recorded end state, and equal
    // output from both shows that a replay is repeatable.
    const test::RunResult first = test::Fusebox("--replay " + file.string());
    const test::RunResult second = test::Fusebox("--replay " + file.string());
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("replay: the same state"), std::string::npos) << first.out;
    EXPECT_EQ(first.out, second.out);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace fb
