#pragma once
// A recorded session of a windowed game: what it started from (the seed, the
// day, the device's languages, the stored settings) and, frame by frame, the
// frame time, the day and the input snapshot the scene was given. Played back
// headless (`fusebox --replay FILE`) it steps the same scene through the same
// frames, so the state hash at its end is the recorded run's.
//
// The file is plain text, one item per line:
//   fusebox-run 1                 the format and its version
//   seed 1234                     Scene::SeedAll before the content loads
//   day 20454                     Scene::calendarDay at the start
//   scene Game                    the scene played (optional)
//   locale en_US.UTF-8            the device's languages, most wanted first (0 or more)
//   setting KEY VALUE             every stored setting at the start
//   saves-runs                    the backend offered "save the last run"
//   f DT TIME                     a frame: its step and the input clock's reading
//   s W H                         the screen size, from this frame on
//   d DAY                         the day, from this frame on
//   t ID PHASE X Y DX DY BEGAN ENDED   a touch of this frame
//   m DOWN HELD UP X Y DX DY DOWNT UPT the mouse, when it differs from the frame before
//   k NAME                        a key that went down this frame
//   font H A D G F                the UI font's metrics the renderer gave the
//   g CP ADV CP ADV ...           scene, from this frame on (texts fit to them),
//                                 then its code points and their advances
//   end HASH                      the state hash when the session ended (optional)
// Numbers of the frames are the bits of the float or double in hexadecimal,
// so a replay reads back exactly what was stepped, on every build.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/text_fit.h"

namespace fb {

struct RecordedFrame {
    float dt = 0;
    int day = 0;
    Input input;
    // The font metrics the scene takes from this frame on; empty: unchanged.
    std::shared_ptr<const FontMetrics> font;
};

struct RunRecord {
    uint64_t seed = 0;
    int day = 0;
    std::string scene;
    std::vector<std::string> locales;
    std::map<std::string, int> settings;
    // The session's backend set Scene::saveLastRun (its entry was shown).
    bool savesRuns = false;
    std::vector<RecordedFrame> frames;
    std::optional<std::string> endHash;
};

// Reads a record; nothing, with `error` naming the line and what was
// expected, when the text is not one.
std::optional<RunRecord> ParseRunRecord(const std::string& text, std::string& error);

// Writes a session as it is played: the header at once, then a few lines per
// frame. With a file, lines go to it as they come (flushed every second or
// so, so a crash loses little); the text is also kept for Text() when asked
// (the browser's "save the last run").
class RunRecorder {
public:
    // `keepText`: hold the whole record in memory too.
    RunRecorder(const RunRecord& start, bool keepText);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Opens `path` and writes what was recorded so far; false with `error`.
    bool WriteTo(const std::string& path, std::string& error);
    // One stepped frame: its step, the day, the snapshot given to the scene
    // and the font metrics it fits texts with (the renderer's, once it drew).
    void Frame(float dt, int day, const Input& input,
               const std::shared_ptr<const FontMetrics>& font = nullptr);
    // The state hash at the session's end (HashText).
    void End(const std::string& hash);
    const std::string& Text() const { return text; }
    int Frames() const { return frames; }

private:
    void Put(const std::string& line);
    bool keepText;
    std::string text;
    std::FILE* file = nullptr;
    int frames = 0;
    int day = 0;
    Vec2 screen{-1, -1};
    Input last;                               // the previous snapshot, for the mouse line
    std::shared_ptr<const FontMetrics> font;  // the metrics written last
};

}  // namespace fb
