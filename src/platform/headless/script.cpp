/*
 * Turns script text into a list of checked commands, or into one message that names the file and
 * line. ParseScript cuts the text at line breaks, SplitWords breaks a line into words, and a
 * LineParser made for that line turns them into one ScriptCommand. A problem is thrown as a
 * ParseFailure and caught in ParseScript, so parsing stops at the first bad line and no partial
 * script comes back. LoadScript puts a size-limited file read in front of the same path.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/errors.h"
#include "engine/number_text.h"
#include "engine/printable_text.h"
#include "platform/storage/read_file.h"

namespace fb {

namespace {

struct KeyEntry {
    const char* name;
    Key key;
};
// KeyName, KeyFromName and the list in the unknown-key message all read this table, so a key added
// here is known to all three.
constexpr KeyEntry kKeys[] = {
    {"escape", Key::Escape}, {"enter", Key::Enter},         {"space", Key::Space},
    {"left", Key::Left},     {"right", Key::Right},         {"up", Key::Up},
    {"down", Key::Down},     {"backspace", Key::Backspace},
};

// Message text only: the names that are really accepted are the ones tested in LineParser::Parse,
// so the two must be changed together.
constexpr const char* kCommands =
    "frames, seconds, touch, mouse, key, tap, swipe, print, screenshot";

// What each command looks like, for "expected ..." in messages.
constexpr const char* kFramesUsage = "frames N, like \"frames 30\"";
constexpr const char* kSecondsUsage = "seconds S, like \"seconds 0.5\"";
constexpr const char* kTouchPointUsage = "touch PHASE X Y [ID], like \"touch began 540 960\"";
constexpr const char* kTouchIdUsage = "touch PHASE [ID], like \"touch stationary 1\"";
constexpr const char* kMouseUsage = "mouse down|move|up X Y, like \"mouse down 540 960\"";
constexpr const char* kKeyUsage = "key NAME, like \"key escape\"";
constexpr const char* kTapUsage = "tap PATH, like \"tap Bomb/Wire1\"";
constexpr const char* kSwipeUsage = "swipe X1 Y1 X2 Y2 [FRAMES], like \"swipe 100 960 900 960 6\"";
constexpr const char* kScreenshotUsage = "screenshot FILE.png, like \"screenshot turned.png\"";
constexpr const char* kPrintUsage =
    "print PATH [COMPONENT[.FIELD]], print PATH active, print PATH transform, print settings "
    "[KEY], print time or print hash";

// Carries the finished message, file and line included. It does not derive from std::exception, so
// only a handler for this very type (or a catch-all) sees it.
struct ParseFailure {
    std::string message;
};

// The strict comparison demands at least one character before the ending: "a.png" passes, ".png"
// alone does not.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

// Splits a line into words; `#` outside quotes ends the line, "..." keeps spaces.
std::vector<std::string> SplitWords(std::string_view line, bool& unterminatedQuote) {
    std::vector<std::string> words;
    unterminatedQuote = false;
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        // The carriage return counts as a space, so files with CRLF line ends give the same words.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
        } else if (ch == '#') {
            break;
        } else if (ch == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                unterminatedQuote = true;
                return words;
            }
            // Empty quotes still add a word, an empty one, so the positions of later words do not
            // shift. There is no escape for a quote inside a quoted word.
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A plain word also stops at `#` and at a quote: `frames 3#x` gives "frames" and "3",
            // and `a"b c"` gives two words, "a" and "b c".
            size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string_view::npos) end = line.size();
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Reads the words of one line into a command; throws ParseFailure.
class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> words)
        : file(file), line(line), words(std::move(words)) {}

    // Needs at least one word, because words[0] is read unchecked; ParseScript skips lines without
    // any. For a known command it sets the kind, reads the arguments by position, and finishes
    // with End, which is told how many words the command may have.
    ScriptCommand Parse() {
        ScriptCommand c;
        c.line = line;
        const std::string& name = words[0];
        if (name == "frames") {
            c.kind = CommandKind::Frames;
            // Zero frames are accepted here, while a swipe needs at least one.
            c.count = Count(1, "a number of frames", kFramesUsage, 0, kMaxFramesPerCommand);
            End(2, kFramesUsage);
        } else if (name == "seconds") {
            c.kind = CommandKind::Seconds;
            c.seconds = Number(1, "a number of seconds", kSecondsUsage);
            // Number has already refused NaN, which would slip through both comparisons, so what
            // passes lies between 0 and kMaxScriptSeconds.
            if (c.seconds < 0) Fail("seconds cannot be negative", kSecondsUsage);
            if (c.seconds > kMaxScriptSeconds)
                Fail(Quoted(words[1]) + " is too large (the most is " +
                         std::to_string(static_cast<int>(kMaxScriptSeconds)) + " seconds)",
                     kSecondsUsage);
            End(2, kSecondsUsage);
        } else if (name == "touch") {
            ParseTouch(c);
        } else if (name == "mouse") {
            ParseMouse(c);
        } else if (name == "key") {
            c.kind = CommandKind::Key;
            std::string keyName = Word(1, "a key name", kKeyUsage);
            auto key = KeyFromName(keyName);
            if (!key) Fail("unknown key " + Quoted(keyName), "one of " + KeyList());
            c.key = *key;
            End(2, kKeyUsage);
        } else if (name == "tap") {
            c.kind = CommandKind::Tap;
            c.path = Word(1, "the path of an object", kTapUsage);
            End(2, kTapUsage);
        } else if (name == "swipe") {
            c.kind = CommandKind::Swipe;
            c.from = Point(1, kSwipeUsage);
            c.to = Point(3, kSwipeUsage);
            // The command name and four coordinates make five words, so a sixth one is the frame
            // count. Without it the swipe takes 6 frames.
            c.count = words.size() > 5
                          ? Count(5, "a number of frames", kSwipeUsage, 1, kMaxSwipeFrames)
                          : 6;
            End(6, kSwipeUsage);
        } else if (name == "print") {
            ParsePrint(c);
        } else if (name == "screenshot") {
            c.kind = CommandKind::Screenshot;
            c.path = Word(1, "a file name", kScreenshotUsage);
            if (!EndsWith(c.path, ".png"))
                Fail(Quoted(c.path) + " does not end in .png", kScreenshotUsage);
            End(2, kScreenshotUsage);
        } else {
            Fail("unknown command " + Quoted(name), std::string("one of ") + kCommands);
        }
        return c;
    }

private:
    // Throws in every case, so callers may use a value straight after its check, as Parse does
    // with `*key`.
    [[noreturn]] void Fail(const std::string& problem, const std::string& expected) const {
        throw ParseFailure{file + ":" + std::to_string(line) + ": " + problem + "; expected " +
                           expected};
    }

    // The returned reference points into `words` and lasts as long as the parser does.
    const std::string& Word(size_t i, const char* what, const char* usage) const {
        if (i >= words.size()) Fail(Quoted(words[0]) + " needs " + what, usage);
        return words[i];
    }

    // Looks only for surplus words; missing ones were reported by Word. The count includes the
    // command name, so it is also the index of the first surplus word: `frames 5 6` with End(2)
    // complains about words[2], the 6.
    void End(size_t expectedWords, const char* usage) const {
        if (words.size() > expectedWords)
            Fail("unexpected " + Quoted(words[expectedWords]) + " after the command", usage);
    }

    float Number(size_t i, const char* what, const char* usage) const {
        const std::string& w = Word(i, what, usage);
        float v = 0;
        if (!ParseDecimal(w, v) || !std::isfinite(v)) Fail(Quoted(w) + " is not a number", usage);
        return v;
    }

    // The whole word must be used up, so "30x" and "1.5" are refused. std::from_chars takes a
    // minus but no plus sign, so "-1" reaches the minimum check while "+5" is not a whole number.
    // A value too big for int sets `ec` and gets that same message, not the "too large" one.
    int Count(size_t i, const char* what, const char* usage, int minimum,
              int maximum = std::numeric_limits<int>::max()) const {
        const std::string& w = Word(i, what, usage);
        int v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size())
            Fail(Quoted(w) + " is not a whole number", usage);
        if (v < minimum)
            Fail(Quoted(w) + " is too small (the least is " + std::to_string(minimum) + ")", usage);
        if (v > maximum)
            Fail(Quoted(w) + " is too large (the most is " + std::to_string(maximum) + ")", usage);
        return v;
    }

    // Reads words i and i + 1. Braced values are evaluated left to right, so a bad x is reported
    // before a bad y. The range is not checked: negative coordinates parse.
    Vec2 Point(size_t i, const char* usage) const {
        return {Number(i, "an x coordinate", usage), Number(i + 1, "a y coordinate", usage)};
    }

    void ParseTouch(ScriptCommand& c) const {
        c.kind = CommandKind::Touch;
        const std::string& phase =
            Word(1, "a phase (began, moved, stationary, ended or cancelled)", kTouchPointUsage);
        if (phase == "began")
            c.phase = TouchPhase::Began;
        else if (phase == "moved")
            c.phase = TouchPhase::Moved;
        else if (phase == "ended")
            c.phase = TouchPhase::Ended;
        else if (phase == "stationary")
            c.phase = TouchPhase::Stationary;
        else if (phase == "cancelled")
            c.phase = TouchPhase::Canceled;
        else
            Fail("unknown touch phase " + Quoted(phase),
                 "one of began, moved, stationary, ended, cancelled");
        // Stationary and cancelled name no point: the finger stays or is lost where it is.
        bool withPoint = c.phase != TouchPhase::Stationary && c.phase != TouchPhase::Canceled;
        const char* usage = withPoint ? kTouchPointUsage : kTouchIdUsage;
        // Index of the optional finger id: word 4 in `touch began 540 960 1`, word 2 in `touch
        // stationary 1`. End then allows exactly one word more than `next`, and without an id the
        // finger stays 0.
        size_t next = 2;
        if (withPoint) {
            c.from = Point(2, usage);
            next = 4;
        }
        if (words.size() > next) c.finger = Count(next, "a finger id", usage, 0);
        End(next + 1, usage);
    }

    void ParseMouse(ScriptCommand& c) const {
        c.kind = CommandKind::Mouse;
        const std::string& action = Word(1, "an action (down, move or up)", kMouseUsage);
        if (action == "down")
            c.mouse = MouseAction::Down;
        else if (action == "move")
            c.mouse = MouseAction::Move;
        else if (action == "up")
            c.mouse = MouseAction::Up;
        else
            Fail("unknown mouse action " + Quoted(action), "one of down, move, up");
        c.from = Point(2, kMouseUsage);
        End(4, kMouseUsage);
    }

    // The order of the tests decides what a word means. "time" and "hash" come first, so an object
    // whose path is just that word cannot be printed. "active" and "transform" come before
    // "settings", so `print settings active` asks about an object called settings, while `print
    // settings volume` asks for the key "volume".
    void ParsePrint(ScriptCommand& c) const {
        c.kind = CommandKind::Print;
        const std::string& target = Word(1, "something to print", kPrintUsage);
        if (target == "time") {
            c.print = PrintKind::Time;
            End(2, "print time");
        } else if (target == "hash") {
            c.print = PrintKind::Hash;
            End(2, "print hash");
        } else if (words.size() > 2 && (words[2] == "active" || words[2] == "transform")) {
            // Lower-case words, so no component class can be meant.
            c.path = target;
            c.print = words[2] == "active" ? PrintKind::Active : PrintKind::Transform;
            End(3, kPrintUsage);
        } else if (target == "settings") {
            c.print = words.size() > 2 ? PrintKind::Setting : PrintKind::AllSettings;
            if (words.size() > 2) c.path = words[2];
            End(3, "print settings [KEY]");
        } else {
            c.path = target;
            c.print = PrintKind::Component;
            if (words.size() < 3) Fail("print needs a component after the path", kPrintUsage);
            const std::string& fieldPath = words[2];
            // Only the first dot separates: "Wire.color.r" becomes component "Wire" and field
            // "color.r". Without a dot, substr up to npos takes the whole word and the kind stays
            // Component.
            size_t dot = fieldPath.find('.');
            c.component = fieldPath.substr(0, dot);
            if (dot != std::string::npos) {
                c.print = PrintKind::Field;
                c.field = fieldPath.substr(dot + 1);
                if (c.field.empty())
                    Fail("a field name is missing after " + Quoted(c.component + "."), kPrintUsage);
            }
            if (c.component.empty()) Fail("a component name is missing", kPrintUsage);
            End(3, kPrintUsage);
        }
    }

    static std::string KeyList() {
        std::string s;
        for (auto& k : kKeys)
            s += std::string(s.empty() ? "" : ", ") + k.name;
        return s;
    }

    // A reference, so the string handed in must outlive the parser. ParseScript keeps to this by
    // using each parser as a temporary within one statement.
    const std::string& file;
    int line;
    std::vector<std::string> words;
};

}  // namespace

// Gives "?" for a key the table does not hold, never null. The result is a string literal, so
// nobody has to free it.
const char* KeyName(Key key) {
    for (auto& k : kKeys)
        if (k.key == key) return k.name;
    return "?";
}

// The match is exact and case-sensitive: "escape" is found, "Escape" is not.
std::optional<Key> KeyFromName(std::string_view name) {
    for (auto& k : kKeys)
        if (name == k.name) return k.key;
    return std::nullopt;
}

std::optional<Script> ParseScript(std::string_view text, const std::string& file,
                                  std::string& error) {
    Script script;
    script.file = file;
    int line = 0;
    size_t start = 0;
    try {
        // `<=` lets the empty piece after a final line break through once; it has no words and
        // adds nothing. For "frames 1\n", 9 characters long, `start` goes 0, 9, 10, and 10 ends
        // the loop.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++line;
            bool unterminated = false;
            auto words = SplitWords(text.substr(start, end - start), unterminated);
            // Must come before the words are used: SplitWords returns those it had before the open
            // quote, so `tap Bomb "Wire` would otherwise run as `tap Bomb`.
            if (unterminated)
                throw ParseFailure{file + ":" + std::to_string(line) +
                                   ": a quoted word has no closing quote; expected \"words in "
                                   "quotes\""};
            // Blank and comment lines were counted in `line` but add no command. A text made only
            // of them is a valid script with an empty command list.
            if (!words.empty())
                script.commands.push_back(LineParser(file, line, std::move(words)).Parse());
            start = end + 1;
        }
    } catch (const ParseFailure& failure) {
        error = PrintableText(failure.message);
        return std::nullopt;
    }
    return script;
}

// A failed read gives a message with the path but no line number. After a good read the path
// becomes the file name in every parse message.
std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    std::string text;
    const ReadResult read = ReadRegularFile(path, kMaxScriptBytes, text);
    if (!read.ok()) {
        error = PrintableText(path + ": cannot read the script file (" + read.reason +
                              "); expected a readable text file");
        return std::nullopt;
    }
    return ParseScript(text, path, error);
}

}  // namespace fb
