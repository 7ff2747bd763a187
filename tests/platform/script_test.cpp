// Input scripts: parse errors name the file and line, input reaches components
// in the frames the language promises, prints show declared fields, and a
// seeded traced run repeats byte for byte.
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>

#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "platform/headless/headless_runner.h"

namespace fb::scripttest {

// Sits outside the unnamed namespace, next to its EnumEntries overload, so that reflection code
// elsewhere can find the overload by argument-dependent lookup on Mood.
enum class Mood { Calm, Angry };
// The unnamed parameter carries no value; its type alone selects this overload. A new Mood
// enumerator needs an entry here too, because this table is what pairs names with values.
inline std::span<const EnumEntry<Mood>> EnumEntries(Mood) {
    // Static because the returned span does not own its elements: a local array would be gone by
    // the time the caller reads it.
    static const EnumEntry<Mood> entries[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
    return entries;
}

namespace {

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators above. It gives the recorder a visible mark
    // instead of running off the end of a non-void function.
    return "?";
}

// Records the touches of every frame, and counts fingers that began.
class TouchRecorder : public Component {
    FB_COMPONENT(TouchRecorder, Component)
public:
    // Adds up over the whole life of the scene and is not reset between runs, so a test that runs
    // several scripts can check at the end that no touch ever began.
    int began = 0;
    float speed = 1.5f;
    Mood mood = Mood::Angry;
    ObjectRef target;
    // Grows by one entry per frame, with an empty string for a frame without touches, so index 0
    // is the recorder's first frame and indexes line up with touches and frames.
    std::vector<std::string> phases;  // per frame: the touches' phases, joined by spaces
    std::vector<std::vector<Touch>> touches;
    // Whole copies of the input, since the scene's own Input changes from frame to frame and the
    // tests look at earlier frames after the run.
    std::vector<Input> frames;
    static void Describe(Describer<TouchRecorder>& d) {
        // The order here is visible outside: the error for an unknown field lists the names as
        // "began, speed, mood, target, phases", and RuntimeErrorsStopTheRunWithLineAndStatus2
        // compares that text. phases is declared with State instead of Field, yet is listed as
        // well.
        d.Field("began", &TouchRecorder::began)
            .Field("speed", &TouchRecorder::speed)
            .Field("mood", &TouchRecorder::mood)
            .Field("target", &TouchRecorder::target)
            .State("phases", &TouchRecorder::phases);
    }
    void OnFrame() override {
        const Input& in = GetScene().input;
        std::string s;
        for (const Touch& t : in.touches) {
            s += (s.empty() ? "" : " ") + std::string(PhaseName(t.phase));
            // The comparison adds 1 or 0, so two fingers that begin in the same frame count as
            // two.
            began += t.phase == TouchPhase::Began;
        }
        phases.push_back(s);
        touches.push_back(in.touches);
        frames.push_back(in);
    }
};
FB_DEFINE_COMPONENT(TouchRecorder)

// Writes a random number every frame, and a warning in the second frame.
class Dice : public Component {
    FB_COMPONENT(Dice, Component)
public:
    void OnFrame() override {
        Scene& s = GetScene();
        // Draws from the scene's own generator, which is what lets the seed in HeadlessOptions
        // decide the numbers. The wide range makes it very unlikely that two seeds give the same
        // three rolls.
        s.log.Line("roll " + std::to_string(s.random.Range(0, 1000000)));
        // Written after the roll of the same frame, so a trace of three frames has the warning as
        // its third line. The path becomes the "(at Dice)" part.
        if (s.time.frameCount == 2) s.log.Warning("loaded dice", Owner().Path());
    }
};
FB_DEFINE_COMPONENT(Dice)

Script Parse(const std::string& text) {
    std::string error;
    auto script = ParseScript(text, "play.txt", error);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a Script. After a parse error the test is already marked failed and
    // goes on with an empty script.
    EXPECT_TRUE(script) << error;
    return script ? *script : Script{};
}

// ---- Parsing ------------------------------------------------------------------

TEST(ScriptParseTest, BadLinesNameFileLineAndWhatWasExpected) {
    struct Case {
        const char* line;
        const char* message;  // after "play.txt:4: "
    };
    // Each entry replaces the fourth line of an otherwise valid script. The cases cover unknown
    // words, missing and surplus arguments, values out of range and broken quoting; a change of
    // wording in the parser has to be matched here.
    const Case cases[] = {
        {"tapp Boxes/Red",
         "unknown command \"tapp\"; expected one of frames, seconds, touch, mouse, key, tap, "
         "swipe, print, screenshot"},
        {"frames", "\"frames\" needs a number of frames; expected frames N, like \"frames 30\""},
        {"frames ten", "\"ten\" is not a whole number; expected frames N"},
        {"frames -2", "\"-2\" is too small (the least is 0)"},
        {"frames 3 4", "unexpected \"4\" after the command"},
        {"frames 2000000000", "\"2000000000\" is too large (the most is 1000000)"},
        {"seconds 1e30", "\"1e30\" is too large (the most is 3600 seconds)"},
        {"swipe 1 2 3 4 100000000", "\"100000000\" is too large (the most is 10000)"},
        // Bad input is shown escaped: it cannot drive the terminal.
        {"key \x1b[2J\x01\xff", "unknown key \"\\x1b[2J\\x01\\xff\""},
        {"seconds 0.5s", "\"0.5s\" is not a number; expected seconds S"},
        {"seconds -1", "seconds cannot be negative"},
        {"touch begin 1 2",
         "unknown touch phase \"begin\"; expected one of began, moved, stationary, ended, "
         "cancelled"},
        {"touch began 10", "\"touch\" needs a y coordinate; expected touch PHASE X Y [ID]"},
        {"touch stationary 1 2", "unexpected \"2\" after the command; expected touch PHASE [ID]"},
        {"mouse press 1 2", "unknown mouse action \"press\"; expected one of down, move, up"},
        {"key esc",
         "unknown key \"esc\"; expected one of escape, enter, space, left, right, up, down, "
         "backspace"},
        {"swipe 1 2 3", "\"swipe\" needs a y coordinate; expected swipe X1 Y1 X2 Y2 [FRAMES]"},
        {"swipe 1 2 3 4 0", "\"0\" is too small (the least is 1)"},
        {"screenshot shot.jpg", "\"shot.jpg\" does not end in .png"},
        {"screenshot", "\"screenshot\" needs a file name"},
        {"print Boxes/Red", "print needs a component after the path"},
        {"print Boxes/Red Counter.", "a field name is missing after \"Counter.\""},
        {"tap \"Boxes/Red", "a quoted word has no closing quote"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The bad line comes after a comment, a blank line and a good command, so the expected
        // number 4 holds only if lines without a command are counted too.
        auto script = ParseScript(std::string("# intro\n\nframes 2\n") + c.line + "\nframes 1\n",
                                  "play.txt", error);
        EXPECT_FALSE(script) << c.line;
        // rfind with start position 0 can match only at the beginning, so a result of 0 means
        // "starts with". The same idiom is used for prefixes in the tests below.
        EXPECT_EQ(error.rfind("play.txt:4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.line << "\n  gave: " << error;
    }
}

TEST(ScriptParseTest, CommentsBlankLinesAndQuotedWords) {
    // Also covers a leading tab, a comment that touches the closing quote, a negative coordinate
    // and a Windows line ending, none of which may end up in an argument or cause an error.
    Script s = Parse(
        "  # a whole-line comment\n"
        "\n"
        "frames 3 # after a command\n"
        "\ttap \"Boxes/Red Box\"#right after\n"
        "touch ended 1.5 -2 3\r\n"
        "print settings highScore\n"
        "swipe 0 0 10 10\n");
    ASSERT_EQ(s.commands.size(), 5u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].count, 3);
    EXPECT_EQ(s.commands[1].path, "Boxes/Red Box");
    EXPECT_EQ(s.commands[2].phase, TouchPhase::Ended);
    EXPECT_EQ(s.commands[2].from, Vec2(1.5f, -2));
    EXPECT_EQ(s.commands[2].finger, 3);
    EXPECT_EQ(s.commands[3].print, PrintKind::Setting);
    EXPECT_EQ(s.commands[3].path, "highScore");
    EXPECT_EQ(s.commands[4].count, 6);  // default swipe length
    EXPECT_EQ(s.commands[4].line, 7);
}

// ---- Running ------------------------------------------------------------------

// A main camera at z = -10 looking at a small box whose collider sits off the
// object's origin, so that a tap must aim at the collider's centre.
class ScriptRunTest : public ::testing::Test {
protected:
    ScriptRunTest() {
        scene.log.capture = true;
        Object& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        cam.AddComponent<Camera>();
        Object& boxes = scene.CreateObject("Boxes");
        box = &scene.CreateObject("Red", &boxes);
        box->transform.localPosition = {0.5f, 1, 0};
        BoxCollider& collider = box->AddComponent<BoxCollider>();
        // With the box at (0.5, 1, 0) this puts the collider's centre at (1.5, 1, 0). It reaches
        // from 1.4 to 1.6 in x, so a ray aimed at the object's origin at x = 0.5 would miss it.
        collider.center = {1, 0, 0};
        collider.size = {0.2f, 0.2f, 0.2f};
        recorder = &box->AddComponent<TouchRecorder>();
        // Gives the print test a reference that is set: it is expected to print as the camera's
        // path.
        recorder->target = ObjectRef(cam);
    }

    // Empties both streams first, so a check sees the output of the latest run alone. The scene
    // and the recorder carry on: frame counts and recorded touches continue from the run before,
    // and tests must index or subtract accordingly.
    int Run(const std::string& text, HeadlessOptions options = {}) {
        out.str("");
        err.str("");
        return RunScript(scene, Parse(text), options, out, err);
    }

    Scene scene;
    Object* box;
    TouchRecorder* recorder;
    std::ostringstream out, err;
};

TEST_F(ScriptRunTest, TapTouchesTheColliderCentreForOneFrameEach) {
    ASSERT_EQ(Run("tap Boxes/Red\nframes 1\n"), 0) << err.str();
    // The tap takes two frames by itself, one for Began and one for Ended; the empty third entry
    // comes from "frames 1" and shows that the finger is gone afterwards.
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"Began", "Ended", ""}));
    EXPECT_EQ(recorder->began, 1);
    Vec2 at = recorder->touches[0][0].position;
    EXPECT_EQ(recorder->touches[1][0].position, at);
    // Casting a ray through the recorded screen point ties the tap to the collider: it would not
    // hit the box if the tap had aimed at the object's origin.
    EXPECT_EQ(RaycastFromMainCamera(scene, at).object, box);
    EXPECT_EQ(scene.time.frameCount, 3);

    // The extension point wins when it answers, and is passed over when it does not.
    HeadlessOptions options;
    options.screenPointOf = [&](Object& o) -> std::optional<Vec2> {
        if (&o == box) return Vec2(100, 200);
        return std::nullopt;
    };
    ASSERT_EQ(Run("tap Boxes/Red\n", options), 0) << err.str();
    // Index 3 is the first frame of this second run, since the recorder still holds the three
    // frames of the first.
    EXPECT_EQ(recorder->touches[3][0].position, Vec2(100, 200));
}

TEST_F(ScriptRunTest, SwipeBeginsMovesInEqualStepsAndEnds) {
    ASSERT_EQ(Run("swipe 100 200 700 500 3\n"), 0) << err.str();
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"Began", "Moved", "Moved", "Ended"}));
    std::vector<Vec2> positions, deltas;
    for (auto& frame : recorder->touches) {
        positions.push_back(frame[0].position);
        deltas.push_back(frame[0].deltaPosition);
    }
    // Three steps make four frames, the start included: (700 - 100) / 3 = 200 in x and (500 - 200)
    // / 3 = 100 in y. The last step arrives at the end point with the Ended phase, so that frame
    // has a full delta too, while the first has none.
    EXPECT_EQ(positions, (std::vector<Vec2>{{100, 200}, {300, 300}, {500, 400}, {700, 500}}));
    EXPECT_EQ(deltas, (std::vector<Vec2>{{0, 0}, {200, 100}, {200, 100}, {200, 100}}));
}

TEST_F(ScriptRunTest, TouchMouseAndKeyCommandsShowInTheNextFrame) {
    // Touch, key and mouse commands do not advance time; they gather until the next "frames"
    // command, which is why the first three lines all appear in frame 0.
    ASSERT_EQ(Run("touch began 10 20 2\n"
                  "key escape\n"
                  "mouse down 5 6\n"
                  "frames 1\n"
                  "touch stationary 2\n"
                  "mouse up 7 8\n"
                  "frames 1\n"
                  "touch moved 30 20 2\n"
                  "frames 1\n"
                  "touch ended 30 20 2\n"
                  "touch began 1 1\n"
                  "touch cancelled\n"
                  "frames 2\n"),
              0)
        << err.str();
    // The default finger begins and is cancelled before the same "frames 2". The cancel shows one
    // frame later, so the beginning is not lost, while finger 2's end shares the frame with the
    // beginning.
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"Began", "Stationary", "Moved",
                                                          "Ended Began", "Canceled"}));
    EXPECT_EQ(recorder->touches[0][0].fingerId, 2);
    auto& f = recorder->frames;
    EXPECT_TRUE(f[0].KeyDown(Key::Escape));
    // A key command is a press for a single frame; it needs no matching release in the script.
    EXPECT_FALSE(f[1].KeyDown(Key::Escape));
    EXPECT_TRUE(f[0].mouseWentDown && f[0].mouseHeld);
    EXPECT_TRUE(f[1].mouseWentUp && !f[1].mouseHeld);
    EXPECT_EQ(f[1].mousePosition, Vec2(7, 8));
    // No screen size is set by the fixture or the options, so this is the runner's default.
    EXPECT_EQ(f[0].screenSize, Vec2(1080, 1920));
}

TEST_F(ScriptRunTest, PrintShowsDeclaredFieldsSettingsAndTime) {
    scene.settings->SetInt("volume", 80);
    scene.settings->SetInt("best", 3);
    ASSERT_EQ(Run("frames 30\n"
                  "print Boxes/Red TouchRecorder.began\n"
                  "print Boxes/Red TouchRecorder.speed\n"
                  "print Boxes/Red TouchRecorder.mood\n"
                  "print Boxes/Red TouchRecorder.target\n"
                  "print Boxes/Red Collider.center\n"  // a base class name finds the BoxCollider
                  "print Camera Camera\n"
                  "print settings\n"
                  "print settings volume\n"
                  "print settings missing\n"
                  "print time\n"),
              0)
        << err.str();
    // Values print as JSON: an enum by name, a reference as a path, a vector as an array. Settings
    // come out sorted by key although volume was set first, and a missing setting prints null
    // without failing the run. Thirty frames of 1/60 s give the time 0.500.
    EXPECT_EQ(out.str(),
              "Boxes/Red TouchRecorder.began = 0\n"
              "Boxes/Red TouchRecorder.speed = 1.5\n"
              "Boxes/Red TouchRecorder.mood = \"Angry\"\n"
              "Boxes/Red TouchRecorder.target = \"Camera\"\n"
              "Boxes/Red Collider.center = [1,0,0]\n"
              "Camera Camera = "
              "{\"fieldOfView\":60,\"fitAspect\":0,\"nearClip\":0.3,\"farClip\":1000,\"depth\":0,"
              "\"clearColor\":[0.19,0.3,0.47,1],\"clearColorBuffer\":true}\n"
              "settings = {\"best\":3,\"volume\":80}\n"
              "settings volume = 80\n"
              "settings missing = null\n"
              "time = {\"frame\":30,\"time\":0.500}\n");
}

TEST_F(ScriptRunTest, RuntimeErrorsStopTheRunWithLineAndStatus2) {
    struct Case {
        const char* script;
        const char* message;
    };
    // All of these parse without error. What is wrong depends on the scene or on which finger or
    // button is down, so it can be noticed only when the command runs.
    const Case cases[] = {
        {"frames 2\nprint Boxes/Red TouchRecorder.nope\nframes 5\n",
         "play.txt:2: TouchRecorder on \"Boxes/Red\" has no field \"nope\"; expected one of its "
         "fields: began, speed, mood, target, phases"},
        {"frames 2\nprint Boxes/Red Spinner\n",
         "play.txt:2: \"Boxes/Red\" has no component \"Spinner\"; expected one of its components: "
         "BoxCollider, TouchRecorder"},
        {"frames 2\ntap Boxes/Blue\n",
         "play.txt:2: no object \"Boxes/Blue\" in the scene: \"Boxes\" has no such child; expected "
         "one of its children: Red"},
        {"frames 2\ntap Crates/Blue\n",
         "play.txt:2: no object \"Crates/Blue\" in the scene; expected a path that starts at a "
         "root: Camera, Boxes"},
        {"frames 2\ntouch moved 1 1 3\n", "play.txt:2: finger 3 is not down"},
        {"frames 2\nmouse up 1 1\n", "play.txt:2: the mouse button is not down"},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so frames are counted from here. A difference of exactly 2
        // shows that the command before the error ran, and in the first case that "frames 5" after
        // it did not.
        long before = scene.time.frameCount;
        EXPECT_EQ(Run(c.script), kScriptErrorStatus) << c.script;
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
        EXPECT_EQ(scene.time.frameCount, before + 2) << "nothing after the error runs";
    }
}

TEST_F(ScriptRunTest, PrintShowsActiveWorldTransformAndTheNthOfSameNamedSiblings) {
    Object& arm = scene.CreateObject("Arm");
    arm.transform.localPosition = {1, 0, 0};
    arm.transform.localRotation = Euler(0, 90, 0);
    arm.transform.localScale = {2, 2, 2};
    for (int i = 0; i < 3; ++i) {
        Object& twin = scene.CreateObject("Twin", &arm);
        twin.transform.localPosition = {0, static_cast<float>(i), 0};
    }
    // Switches off only the middle twin, so the result shows which sibling a path picks: without
    // an index it is the first, and [1] is the second.
    arm.Children()[1]->SetActive(false);
    ASSERT_EQ(Run("print Arm/Twin active\n"
                  "print Arm/Twin[1] active\n"
                  "print Arm/Twin[2] transform\n"
                  "print Arm transform\n"),
              0)
        << err.str();
    // The transform is printed in world space: Twin[2] is at local y = 2, doubled by Arm's scale
    // to 4 and moved by Arm's x = 1, giving (1, 4, 0). The turn about y leaves a point on that
    // axis in place, but shows up in the rotation.
    EXPECT_EQ(out.str(),
              "Arm/Twin active = true\n"
              "Arm/Twin[1] active = false\n"
              "Arm/Twin[2] transform = {\"position\":[1,4,0],\"rotation\":[0,90,0],"
              "\"scale\":[2,2,2]}\n"
              "Arm transform = {\"position\":[1,0,0],\"rotation\":[0,90,0],\"scale\":[2,2,2]}\n");
    // Twin[0] keeps its own active flag; only the parent is switched off, and that must be enough
    // to print false.
    arm.SetActive(false);
    ASSERT_EQ(Run("print Arm/Twin[0] active\n"), 0);
    EXPECT_EQ(out.str(), "Arm/Twin[0] active = false\n") << "active in the hierarchy";
    // Indexes start at 0, so with three twins [3] is the first one past the end.
    EXPECT_EQ(Run("print Arm/Twin[3] active\n"), kScriptErrorStatus);
    EXPECT_EQ(err.str().rfind("play.txt:1: no object \"Arm/Twin[3]\" in the scene: \"Arm\" has no "
                              "such child; expected one of its children: Twin, Twin, Twin",
                              0),
              0u)
        << err.str();
}

TEST_F(ScriptRunTest, TapNeedsAnActiveObjectInFrontOfTheMainCamera) {
    Object& behind = scene.CreateObject("Behind");
    // The camera stands at z = -10 and looks towards +z, so this object is 10 units behind it.
    behind.transform.localPosition = {0, 0, -20};
    EXPECT_EQ(Run("tap Behind\n"), kScriptErrorStatus);
    EXPECT_NE(err.str().find("\"Behind\" is behind the main camera"), std::string::npos);
    box->SetActive(false);
    EXPECT_EQ(Run("tap Boxes/Red\n"), kScriptErrorStatus);
    EXPECT_NE(err.str().find("\"Boxes/Red\" is inactive"), std::string::npos);
    // Switched on again so that the next failure can come only from the missing camera tag.
    box->SetActive(true);
    scene.Find("Camera")->tag = "Untagged";
    EXPECT_EQ(Run("tap Boxes/Red\n"), kScriptErrorStatus);
    EXPECT_NE(err.str().find("no main camera"), std::string::npos);
    EXPECT_EQ(recorder->began, 0);
}

TEST_F(ScriptRunTest, SecondsStepsFramesOfGameTimeAndEndsWhenTimeIsFrozen) {
    struct Case {
        float timeScale;
        const char* script;
        long frames;
    };
    // At 60 frames a second 0.5 s is 30 frames, and 0.01 s is 0.6 of a frame, rounded up to 1.
    // Half speed needs 60 frames for the same game time. With time frozen the game clock would
    // never get there, so the run stops after the 30 frames that normal speed would take.
    const Case cases[] = {
        {1, "seconds 0.5", 30},    {1, "seconds 0", 0},    {1, "seconds 0.01", 1},
        {0.5f, "seconds 0.5", 60}, {0, "seconds 0.5", 30},
    };
    for (const Case& c : cases) {
        scene.time.timeScale = c.timeScale;
        long before = scene.time.frameCount;
        ASSERT_EQ(Run(c.script), 0) << err.str();
        EXPECT_EQ(scene.time.frameCount - before, c.frames) << c.script << " at " << c.timeScale;
    }
}

// ---- Determinism and the trace ------------------------------------------------

std::string TracedRun(uint64_t seed, std::string* errors = nullptr, bool trace = true) {
    // A new scene for each call, so that two runs have nothing in common but the seed.
    Scene scene;
    scene.CreateObject("Dice").AddComponent<Dice>();
    HeadlessOptions options;
    options.trace = trace;
    options.seed = seed;
    std::ostringstream out, err;
    std::string error;
    auto script = ParseScript("frames 3\ntap Dice\nprint time\n", "dice.txt", error);
    EXPECT_TRUE(script) << error;
    // No camera: the tap fails after three traced frames.
    EXPECT_EQ(RunScript(scene, *script, options, out, err), kScriptErrorStatus);
    if (errors) *errors = err.str();
    return out.str();
}

TEST(ScriptTraceTest, SameSeedSameBytesAndTheTraceFormat) {
    std::string errors;
    std::string first = TracedRun(7, &errors);
    EXPECT_EQ(first, TracedRun(7));
    // Guards the check above: equal output for equal seeds would prove little if the seed had no
    // effect on the rolls.
    EXPECT_NE(first, TracedRun(8));
    // Being first in the error stream also shows that, with the trace on, the warning went to the
    // trace and not here.
    EXPECT_EQ(errors.rfind("dice.txt:2: no main camera", 0), 0u) << errors;

    std::istringstream lines(first);
    std::vector<std::string> trace;
    for (std::string line; std::getline(lines, line);)
        trace.push_back(line);
    // Three rolls and one warning. The script's "print time" comes after the failing tap and must
    // add no line.
    ASSERT_EQ(trace.size(), 4u) << first;
    EXPECT_EQ(trace[0].rfind("[frame 1 t=0.017] roll ", 0), 0u) << trace[0];
    EXPECT_EQ(trace[1].rfind("[frame 2 t=0.033] roll ", 0), 0u) << trace[1];
    EXPECT_EQ(trace[2], "[frame 2 t=0.033] warning: loaded dice (at Dice)");
    EXPECT_EQ(trace[3].rfind("[frame 3 t=0.050] roll ", 0), 0u) << trace[3];

    // Without the trace only the warning is written, to the error stream.
    EXPECT_EQ(TracedRun(7, &errors, false), "");
    // Here the warning comes before the tap's error, because it was written in frame 2, while the
    // frames were still running.
    EXPECT_EQ(errors.rfind("[frame 2 t=0.033] warning: loaded dice (at Dice)\n", 0), 0u) << errors;
}

TEST(ScriptTraceTest, RunFramesStepsWithoutInputAndRestoresTheSink) {
    Scene scene;
    scene.CreateObject("Dice").AddComponent<Dice>();
    bool oldSinkCalled = false;
    scene.log.sink = [&](const LogEntry&) { oldSinkCalled = true; };
    HeadlessOptions options;
    options.trace = true;
    // Four steps of 0.25 s add up to exactly 1 s, which is the t=1.000 expected in the trace.
    options.dt = 0.25f;
    std::ostringstream out, err;
    EXPECT_EQ(RunFrames(scene, 4, options, out, err), 0);
    EXPECT_EQ(scene.time.frameCount, 4);
    EXPECT_FLOAT_EQ(scene.time.time, 1.0f);
    EXPECT_NE(out.str().find("[frame 4 t=1.000] roll "), std::string::npos) << out.str();
    // Dice writes a line in every frame, so silence here means the run put its own sink in place;
    // the line logged afterwards shows that the caller's sink is back.
    EXPECT_FALSE(oldSinkCalled);
    scene.log.Line("after");
    EXPECT_TRUE(oldSinkCalled);
}

}  // namespace
}  // namespace fb::scripttest
