#pragma once
// Input scripts for headless runs: one command per line, `#` starts a comment.
// The whole script is parsed before anything runs, so a typo on line 40 stops
// the run before frame 1. docs/scripting.md describes the language.
//
//   frames N                     step N frames
//   seconds S                    step until game time advanced by S seconds
//   touch began|moved|ended X Y [ID]    finger events (finger 0 by default)
//   touch stationary|cancelled [ID]
//   mouse down|move|up X Y       primary button and pointer
//   key NAME                     escape enter space left right up down backspace
//   tap PATH                     touch the object where it is drawn (2 frames)
//   swipe X1 Y1 X2 Y2 [FRAMES]   began, FRAMES equal steps, ended (FRAMES + 1 frames)
//   print PATH [COMPONENT[.FIELD]] | print PATH active | print PATH transform
//   print settings [KEY] | print time | print hash
//   screenshot FILE.png          write the frame just drawn (rendered runs only)
// In a PATH, "Name[N]" is the Nth (from 0) of the siblings called Name.
//
// A word may be put in double quotes to hold spaces ("Bomb/Red Wire").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace fb {

// Bounds that keep every script finite: a larger file, or a count beyond its
// bound, is refused before anything runs.
constexpr size_t kMaxScriptBytes = 64 * 1024 * 1024;
constexpr int kMaxFramesPerCommand = 1000000;  // frames N; about 4.6 hours at 60 frames a second
constexpr float kMaxScriptSeconds = 3600;      // seconds S: an hour of game time
constexpr int kMaxSwipeFrames = 10000;         // swipe ... FRAMES

enum class CommandKind { Frames, Seconds, Touch, Mouse, Key, Tap, Swipe, Print, Screenshot };
enum class MouseAction { Down, Move, Up };
enum class PrintKind { Field, Component, AllSettings, Setting, Time, Active, Transform, Hash };

// One parsed line. Only the members of its kind are meaningful.
struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;                           // 1-based line in the script file
    int count = 0;                          // frames: N; swipe: FRAMES
    float seconds = 0;                      // seconds: S
    TouchPhase phase = TouchPhase::Began;   // touch
    MouseAction mouse = MouseAction::Move;  // mouse
    int finger = 0;                         // touch: ID
    Vec2 from{0, 0};                        // touch, mouse, swipe start
    Vec2 to{0, 0};                          // swipe end
    Key key = Key::Escape;                  // key
    PrintKind print = PrintKind::Time;
    std::string path;       // tap, print: scene path; print settings KEY: the key;
                            // screenshot: the PNG file
    std::string component;  // print: component class name
    std::string field;      // print: field name
};

struct Script {
    std::string file;  // name used in messages ("play.txt")
    std::vector<ScriptCommand> commands;
};

// Parses script text. On failure returns nothing and sets `error` to
// "FILE:LINE: <what is wrong>; <what was expected>".
std::optional<Script> ParseScript(std::string_view text, const std::string& file,
                                  std::string& error);
// Reads and parses a script file; a missing file is an error like a bad line.
std::optional<Script> LoadScript(const std::string& path, std::string& error);

// Lower-case key names as the script writes them ("escape"), and the reverse.
const char* KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace fb
