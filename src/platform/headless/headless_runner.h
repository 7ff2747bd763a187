#pragma once
// The headless backend: no window, a fixed frame time, input from a script.
// Nothing here reads the wall clock, so a seeded run repeats byte for byte.
//
// Each stepped frame is `scene.input = builder.NextFrame(clock); scene.Step(dt);`:
// the script's input events since the last frame become that frame's snapshot.
// The input clock is the sum of the frame times stepped so far: each event is
// stamped with it, so scripted runs measure presses deterministically.
//
// Log output while a run lasts (the scene's log sink is replaced, then restored):
//   trace on:  every entry to `out`, as it is written, in the trace format
//   trace off: warnings and errors to `err`, in the same format
// Trace format (FormatTraceLine):
//   [frame 12 t=0.200] Module Completed: Wire1
//   [frame 12 t=0.200] warning: no such wire (at Bomb/Wire1)
//   [frame 12 t=0.200] error: empty reference (at Bomb)
// With hashEvery N, every Nth frame is followed by a line of the state hash:
//   hash = {"frame":120,"hash":"0123456789abcdef"}
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/math.h"
#include "platform/headless/script.h"
#include "platform/headless/trace_devices.h"

namespace fb {

class Object;
class Scene;

// Exit status of a run whose script could not be parsed or failed while running.
constexpr int kScriptErrorStatus = 2;

struct HeadlessOptions {
    float dt = 1.0f / 60;          // frame time in seconds, the same every frame
    Vec2 screen{1080, 1920};       // screen size in pixels (snapshot screenSize, tap points)
    bool trace = false;            // print every log entry to `out` (see above)
    std::optional<uint64_t> seed;  // Scene::SeedAll before the first frame
    int hashEvery = 0;             // > 0: print HashPrint() after every Nth frame
    // Where `tap` touches an object. When set and it returns a point, that point
    // wins over the collider / position rule (UI widgets give their rectangle's
    // centre here).
    std::function<std::optional<Vec2>(Object&)> screenPointOf;
    // A rendered run draws every stepped frame here, right after the scene's
    // step, so that a screenshot shows exactly the state a print reports.
    std::function<void()> drawFrame;
    // Writes the frame drawn last to a PNG file; false with `error` filled in.
    // Unset in a run that draws nothing: `screenshot` then writes nothing and
    // warns once, and the rest of the run (frames, output) stays the same.
    std::function<bool(const std::string& path, std::string& error)> saveScreenshot;
};

// Runs a parsed script on the scene. Prints go to `out`; a runtime error
// ("FILE:LINE: ...") goes to `err` and ends the run. Returns 0, or
// kScriptErrorStatus after a runtime error.
int RunScript(Scene& scene, const Script& script, const HeadlessOptions& options, std::ostream& out,
              std::ostream& err);

// Steps `frames` frames with no input (for --frames N without a script). Log
// output as for RunScript. Returns 0.
int RunFrames(Scene& scene, int frames, const HeadlessOptions& options, std::ostream& out,
              std::ostream& err);
int RunFrames(Scene& scene, int frames, const HeadlessOptions& options);  // std::cout, std::cerr

struct RunRecord;

// Plays a recorded session (platform/loop/run_record.h) on a scene whose
// content is loaded from the record's start: each frame gets the recorded
// day and snapshot and steps by the recorded time. Log output as for
// RunScript (trace and hashEvery as in `options`; its seed, dt and screen are
// the record's). At the end prints the final hash line and, when the record
// holds the session's own end hash, whether they agree. Returns 0 when they
// agree (or the record holds none), 1 when they part.
int RunReplay(Scene& scene, const RunRecord& record, const HeadlessOptions& options,
              std::ostream& out, std::ostream& err);

// The screen point `tap` uses for an object: screenPointOf when it answers,
// else the main camera's WorldToScreenPoint of the first collider's centre (or
// of the object's position without a collider). Nothing, with `why` filled in,
// when the object is inactive, there is no main camera, or the point is behind
// the camera or off the screen.
std::optional<Vec2> TapPoint(Scene& scene, Object& object, const HeadlessOptions& options,
                             std::string& why);

// One log entry in the trace format, without a line break.
std::string FormatTraceLine(const LogEntry& entry);

// The trace of a program that runs without a script (the desktop window with
// --trace): from now on every log entry, and while the returned guard lives
// every sound, vibration and animation event, goes to `out` in the trace
// format, each line as it happens. Call it once the scene has its devices.
std::unique_ptr<DeviceTraceGuard> TraceLive(Scene& scene, std::ostream& out);

}  // namespace fb
