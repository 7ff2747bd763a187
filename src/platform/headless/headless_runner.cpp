/*
 * Runs a scene without a window from a script, for a number of frames, or from a recorded session,
 * and writes traces, hashes and prints to one stream and errors to another. RunScript and
 * RunFrames go through ScriptRunner, which collects input in an InputBuilder and hands it to
 * StepGame frame by frame. RunReplay bypasses it: the recorded input is assigned to the scene,
 * which is stepped directly. Each run redirects the scene's log for its own length, and a command
 * that cannot be carried out throws a RunFailure that RunScript turns into an error line and an
 * exit status.
 */
#include "platform/headless/headless_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>

#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "engine/printable_text.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/state_hash.h"
#include "platform/headless/script_print.h"
#include "platform/headless/trace_devices.h"
#include "platform/loop/frame_step.h"
#include "platform/loop/run_record.h"

namespace fb {

namespace {

// Thrown from inside a command and caught in RunScript, the place that knows the script's file and
// the command's line.
struct RunFailure {
    std::string message;  // without the "FILE:LINE: " prefix
};

// Replaces the scene's log sink for the length of a run.
class SinkGuard {
public:
    // The new sink holds references to both streams, so they must outlive the guard.
    SinkGuard(Log& log, bool trace, std::ostream& out, std::ostream& err)
        : log(log), saved(std::move(log.sink)) {
        log.sink = [trace, &out, &err](const LogEntry& e) {
            // With tracing on, every entry goes to `out`. Without it plain lines are dropped, and
            // the other levels still reach `err`.
            if (trace)
                out << FormatTraceLine(e) << '\n';
            else if (e.level != LogLevel::Line)
                err << FormatTraceLine(e) << '\n';
        };
    }
    // Being a destructor, this also restores the old sink when a failed command makes RunScript
    // return early.
    ~SinkGuard() { log.sink = std::move(saved); }
    SinkGuard(const SinkGuard&) = delete;
    SinkGuard& operator=(const SinkGuard&) = delete;

private:
    Log& log;
    std::function<void(const LogEntry&)> saved;
};

class ScriptRunner {
public:
    ScriptRunner(Scene& scene, const HeadlessOptions& options, std::ostream& out, std::ostream& err)
        : scene(scene), options(options), out(out), err(err) {
        // Seeding happens before the first frame, so the whole run follows from the seed. Without
        // a seed the scene's random state is left as it is.
        if (options.seed) scene.SeedAll(*options.seed);
        builder.SetScreenSize(options.screen);
        // The scene gets the size directly as well, so it is already there before the first step
        // delivers any input.
        scene.input.screenSize = options.screen;
    }

    void Step() {
        const Viewport screen{0, 0, static_cast<int>(options.screen.x),
                              static_cast<int>(options.screen.y)};
        // The frame is stepped with the clock as it stood before its own dt is added: with dt 0.02
        // the third frame gets 0.04. Input queued between two frames carries the same time as the
        // frame that will deliver it.
        StepGame(scene, builder, screen, options.dt, inputClock);
        inputClock += options.dt;
        if (options.drawFrame) options.drawFrame();
        // The test for > 0 also keeps the remainder from dividing by 0. With hashEvery 10 a hash
        // is printed whenever the frame count is a multiple of 10, after the frame was drawn.
        if (options.hashEvery > 0 && scene.time.frameCount % options.hashEvery == 0)
            out << HashPrint(scene) << '\n';
    }

    // Touch, mouse and key commands only queue input in the builder and step no frame; the game
    // sees them when a later command steps. Frames, seconds, tap and swipe step frames themselves.
    void Run(const ScriptCommand& c) {
        switch (c.kind) {
            case CommandKind::Frames:
                for (int i = 0; i < c.count; ++i)
                    Step();
                break;
            case CommandKind::Seconds:
                Seconds(c.seconds);
                break;
            case CommandKind::Touch:
                Touch(c);
                break;
            case CommandKind::Mouse:
                Mouse(c);
                break;
            case CommandKind::Key:
                builder.KeyPressed(c.key);
                break;
            case CommandKind::Tap:
                Tap(c.path);
                break;
            case CommandKind::Swipe:
                Swipe(FreeFinger(), c.from, c.to, c.count);
                break;
            case CommandKind::Print: {
                std::string why;
                auto line = PrintLine(scene, c, why);
                if (!line) throw RunFailure{why};
                out << *line << '\n';
                break;
            }
            case CommandKind::Screenshot:
                Screenshot(c.path);
                break;
        }
    }

private:
    // Steps until game time has advanced by `seconds`. While the time scale is 0
    // game time stands still, so frozen frames count their unscaled frame time:
    // the command always ends.
    // A time scale that is tiny but not 0 would make that wait endless, so the
    // command ends with an error after kMaxFramesPerCommand frames.
    void Seconds(float seconds) {
        // Both sums start at 0 for each command and are kept in double, since they add up many
        // small float frame times.
        double scaled = 0, unscaled = 0;
        for (int stepped = 0;; ++stepped) {
            // Checked before stepping, so 0 seconds steps no frame. The epsilon keeps a sum that
            // falls a hair short through rounding from costing one more frame.
            if (scaled + kTimeEpsilon >= seconds) return;
            // The unscaled sum covers the whole command, not just its frozen part. If 2 seconds
            // are asked for and the game freezes after 1.5 at normal speed, only another 0.5 of
            // unscaled time is waited for.
            if (scene.time.timeScale == 0 && unscaled + kTimeEpsilon >= seconds) return;
            // Comes after both checks above, so a wait that is fulfilled by exactly the last
            // permitted frame still succeeds.
            if (stepped == kMaxFramesPerCommand) {
                char scale[32];
                // %g keeps a tiny scale readable; std::to_string would print 0.0000001 as
                // 0.000000.
                std::snprintf(scale, sizeof scale, "%g", static_cast<double>(scene.time.timeScale));
                throw RunFailure{"game time did not advance by the seconds asked for within " +
                                 std::to_string(kMaxFramesPerCommand) +
                                 " frames (the time scale is " + scale +
                                 "); expected fewer seconds or a larger time scale"};
            }
            Step();
            scaled += scene.time.deltaTime;
            unscaled += scene.time.unscaledDeltaTime;
        }
    }

    void Screenshot(const std::string& path) {
        // A run that draws nothing is no failure: the script goes on and the hint appears once,
        // however many screenshots it asks for. A saver that fails does end the run.
        if (!options.saveScreenshot) {
            if (!warnedNoScreenshot)
                err << "screenshot: this run draws nothing, so no image is written; add "
                       "--render to draw the frames\n";
            warnedNoScreenshot = true;
            return;
        }
        std::string why;
        if (!options.saveScreenshot(path, why)) throw RunFailure{why};
    }

    bool FingerDown(int id) const { return fingers.count(id) != 0; }

    // The lowest id not held by a touch command, so a tap made while finger 0 is down uses finger
    // 1 and leaves the held one alone.
    int FreeFinger() const {
        int id = 0;
        while (FingerDown(id))
            ++id;
        return id;
    }

    void Touch(const ScriptCommand& c) {
        const std::string finger = "finger " + std::to_string(c.finger);
        // Beginning is handled apart because it is the one phase that needs the finger to be up;
        // all others need it down. `fingers` must change together with the builder's calls, or
        // these checks would refuse valid scripts.
        if (c.phase == TouchPhase::Began) {
            if (FingerDown(c.finger))
                throw RunFailure{finger + " is already down; expected \"touch ended X Y " +
                                 std::to_string(c.finger) + "\" before it begins again"};
            fingers.insert(c.finger);
            builder.FingerDown(c.finger, c.from, inputClock);
            return;
        }
        if (!FingerDown(c.finger))
            throw RunFailure{finger + " is not down; expected \"touch began X Y " +
                             std::to_string(c.finger) + "\" first"};
        switch (c.phase) {
            case TouchPhase::Moved:
                builder.FingerMove(c.finger, c.from);
                break;
            case TouchPhase::Ended:
                builder.FingerUp(c.finger, c.from, inputClock);
                fingers.erase(c.finger);
                break;
            case TouchPhase::Canceled:
                builder.FingerCancel(c.finger, inputClock);
                fingers.erase(c.finger);
                break;
            default:
                break;  // stationary: the finger stays where it is
        }
    }

    void Mouse(const ScriptCommand& c) {
        switch (c.mouse) {
            case MouseAction::Down:
                if (mouseDown)
                    throw RunFailure{
                        "the mouse button is already down; expected \"mouse up X Y\" "
                        "before it goes down again"};
                mouseDown = true;
                builder.MouseButton(true, c.from, inputClock);
                break;
            case MouseAction::Up:
                if (!mouseDown)
                    throw RunFailure{
                        "the mouse button is not down; expected \"mouse down X Y\" "
                        "first"};
                mouseDown = false;
                builder.MouseButton(false, c.from, inputClock);
                break;
            case MouseAction::Move:
                builder.MouseMove(c.from);
                break;
        }
    }

    // The point is worked out once, before the first of the two frames a tap takes. If the object
    // moves in between, the finger still lifts where it went down.
    void Tap(const std::string& path) {
        std::string why;
        Object* object = FindObject(scene, path, why);
        if (!object) throw RunFailure{why};
        auto point = TapPoint(scene, *object, options, why);
        if (!point) throw RunFailure{why};
        Swipe(FreeFinger(), *point, *point, 1);
    }

    // Began at `from`; moves in `steps` equal steps, the last of which arrives
    // with the end: Began, Moved x (steps - 1), Ended. Steps steps + 1 frames.
    void Swipe(int id, Vec2 from, Vec2 to, int steps) {
        // With 4 steps from x = 0 to 100 the finger goes down at 0, moves to 25, 50 and 75, and
        // lifts at 100, which makes five frames. With 1 step the loop does not run, and the press
        // lasts one frame's dt. The id is not put into `fingers`, because the finger is up again
        // before another command can run.
        builder.FingerDown(id, from, inputClock);
        Step();
        for (int i = 1; i < steps; ++i) {
            builder.FingerMove(id, from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        builder.FingerUp(id, to, inputClock);
        Step();
    }

    Scene& scene;
    const HeadlessOptions& options;
    std::ostream& out;
    std::ostream& err;
    InputBuilder builder;
    // The input clock of a scripted run: the frame times stepped so far, so a
    // press's length is what the frames in between add up to, and every run
    // of a script measures it the same.
    double inputClock = 0;
    std::set<int> fingers;  // fingers the script holds down
    bool mouseDown = false;
    bool warnedNoScreenshot = false;
};

}  // namespace

// Frame 12 at 0.24 s starts with "[frame 12 t=0.240] ". The level is named for anything but a
// plain line, and the context follows if there is one. PrintableText comes last so that it covers
// text and context alike.
std::string FormatTraceLine(const LogEntry& e) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "[frame %ld t=%.3f] ", e.frame, e.time);
    std::string line = prefix;
    if (e.level != LogLevel::Line) line += std::string(LevelPrefix(e.level)) + ": ";
    line += e.text;
    if (!e.context.empty()) line += " (at " + e.context + ")";
    return PrintableText(line);
}

// Finds where on the screen a finger must go to hit the object. On failure the result is empty and
// `why` holds the reason, which Tap passes on as the script's error.
std::optional<Vec2> TapPoint(Scene& scene, Object& object, const HeadlessOptions& options,
                             std::string& why) {
    const std::string name = Quoted(object.Path());
    if (!object.ActiveInHierarchy()) {
        why = name + " is inactive; expected an active object to tap";
        return std::nullopt;
    }
    std::optional<Vec2> point;
    // This hook has the first say. The main camera is needed only if the hook is not set or gives
    // no point, so a scene without a camera can still be tapped through it.
    if (options.screenPointOf) point = options.screenPointOf(object);
    if (!point) {
        Camera* camera = Camera::Main(scene);
        if (!camera) {
            why = "no main camera to tap " + name +
                  " through; expected an enabled Camera on an active object tagged MainCamera";
            return std::nullopt;
        }
        const Collider* collider = object.GetComponent<Collider>();
        // The collider's centre is in the object's local space, so it is transformed to world
        // space. It is preferred to the position because an object's origin may lie outside the
        // shape that can be hit.
        Vec3 world = collider ? object.TransformPoint(collider->center) : object.Position();
        Vec3 p = camera->WorldToScreenPoint(world, options.screen);
        // Must be tested before x and y are used: a point behind the camera can still project to
        // coordinates that look valid.
        if (p.z <= 0) {
            why = name + " is behind the main camera; expected an object in front of it";
            return std::nullopt;
        }
        point = Vec2(p);
    }
    // The borders count as inside: on a screen 800 wide both x = 0 and x = 800 are accepted.
    if (point->x < 0 || point->y < 0 || point->x > options.screen.x ||
        point->y > options.screen.y) {
        char at[64];
        std::snprintf(at, sizeof at, "(%.1f, %.1f)", point->x, point->y);
        why = name + " is drawn off the screen at " + at + "; expected a point inside the " +
              std::to_string(static_cast<int>(options.screen.x)) + "x" +
              std::to_string(static_cast<int>(options.screen.y)) + " screen";
        return std::nullopt;
    }
    return point;
}

// Every device event of the scene as a trace line on `out`.
std::unique_ptr<DeviceTraceGuard> TraceDevicesTo(Scene& scene, std::ostream& out) {
    // The callback keeps references to the scene and the stream, so the returned guard must not
    // outlive either. Events are stamped with the log's own frame and time and so line up with the
    // log's entries.
    return std::make_unique<DeviceTraceGuard>(
        scene, [&scene, &out](const std::string& text, const std::string& context) {
            out << FormatTraceLine({LogLevel::Line, text, context, scene.log.frame, scene.log.time})
                << '\n';
        });
}

// With --trace, sounds, vibrations and animation events join the log's lines.
std::unique_ptr<DeviceTraceGuard> TraceDevices(Scene& scene, const HeadlessOptions& options,
                                               std::ostream& out) {
    if (!options.trace) return nullptr;
    return TraceDevicesTo(scene, out);
}

int RunScript(Scene& scene, const Script& script, const HeadlessOptions& options, std::ostream& out,
              std::ostream& err) {
    SinkGuard sink(scene.log, options.trace, out, err);
    auto devices = TraceDevices(scene, options, out);
    ScriptRunner runner(scene, options, out, err);
    for (const ScriptCommand& c : script.commands) {
        try {
            runner.Run(c);
        } catch (const RunFailure& failure) {
            // Flushing first keeps the error behind the output that led up to it when both streams
            // end in the same place.
            out.flush();
            err << PrintableText(script.file + ":" + std::to_string(c.line) + ": " +
                                 failure.message)
                << '\n';
            return kScriptErrorStatus;
        }
        // The game left (the back key in its menu, twice): the run ends here,
        // as the window would close.
        if (scene.quitRequested) {
            out << "closed: the game left at frame " << scene.time.frameCount << '\n';
            break;
        }
    }
    out.flush();
    return 0;
}

// Steps the scene without any scripted input. A count of 0 or less steps nothing, and the status
// is always 0.
int RunFrames(Scene& scene, int frames, const HeadlessOptions& options, std::ostream& out,
              std::ostream& err) {
    SinkGuard sink(scene.log, options.trace, out, err);
    auto devices = TraceDevices(scene, options, out);
    ScriptRunner runner(scene, options, out, err);
    for (int i = 0; i < frames; ++i)
        runner.Step();
    out.flush();
    return 0;
}

int RunReplay(Scene& scene, const RunRecord& record, const HeadlessOptions& options,
              std::ostream& out, std::ostream& err) {
    SinkGuard sink(scene.log, options.trace, out, err);
    auto devices = TraceDevices(scene, options, out);
    for (const RecordedFrame& frame : record.frames) {
        // Day, input and font must be in place before Step, which runs the frame on them. A frame
        // without a font leaves the last one in force.
        scene.calendarDay = frame.day;
        scene.input = frame.input;
        if (frame.font) scene.fontMetrics = frame.font;
        scene.Step(frame.dt);
        if (options.hashEvery > 0 && scene.time.frameCount % options.hashEvery == 0)
            out << HashPrint(scene) << '\n';
        if (scene.quitRequested) {  // the window closed here
            out << "closed: the game left at frame " << scene.time.frameCount << '\n';
            break;
        }
    }
    out << HashPrint(scene) << '\n';
    out.flush();
    // Without a recorded hash there is nothing to compare, so the replay counts as a success; the
    // hash printed above can still be compared by hand.
    if (!record.endHash) return 0;
    const std::string hash = HashText(StateHash(scene));
    if (hash == *record.endHash) {
        out << "replay: the same state as the recorded session at its end\n";
        return 0;
    }
    err << "replay: the state differs from the recorded session's (" << *record.endHash
        << ") at its end\n";
    return 1;
}

int RunFrames(Scene& scene, int frames, const HeadlessOptions& options) {
    return RunFrames(scene, frames, options, std::cout, std::cerr);
}

std::unique_ptr<DeviceTraceGuard> TraceLive(Scene& scene, std::ostream& out) {
    // Unlike SinkGuard this leaves the sink in place when the function returns, so `out` must live
    // as long as the scene may log. std::endl flushes each line, which makes it visible at once
    // while the game is running.
    scene.log.sink = [&out](const LogEntry& e) { out << FormatTraceLine(e) << std::endl; };
    return TraceDevicesTo(scene, out);
}

}  // namespace fb
