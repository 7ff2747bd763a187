/*
 * Writes a played session as lines of text and reads such text back into a RunRecord. The recorder
 * puts the starting state first, then an "f" line for each frame, followed by lines for what that
 * frame brought: touches, keys, and the screen, day, mouse or font when they changed. The reader
 * goes line by line and carries the unchanged values forward itself, so the two halves must agree
 * on word order and on what is left out. Numbers that must come back exactly are stored as their
 * bits in hexadecimal.
 */
#include "platform/loop/run_record.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

#include "engine/printable_text.h"
#include "platform/headless/script.h"

namespace fb {

namespace {

constexpr const char* kMagic = "fusebox-run 1";
// Limits what a crash can lose to the frames since the last flush, about one second at 60 frames a
// second.
constexpr int kFlushEveryFrames = 60;

// The bits of a number and back (the browser's standard library lacks C++20's cast for it).
template <class To, class From>
To SameBits(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Bits rather than decimals, so that no rounding creeps in: 1.0f is written as 3f800000 and read
// back by Words::Float as the same value.
std::string Bits(float v) {
    char out[16];
    std::snprintf(out, sizeof out, "%x", static_cast<unsigned>(SameBits<uint32_t>(v)));
    return out;
}

std::string Bits(double v) {
    char out[24];
    std::snprintf(out, sizeof out, "%llx", static_cast<unsigned long long>(SameBits<uint64_t>(v)));
    return out;
}

std::string Bits(Vec2 v) {
    return Bits(v.x) + " " + Bits(v.y);
}

// These names are part of the file format. PhaseFromName compares against them, so a new phase
// needs a case here and an entry in its list.
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "cancelled";
    }
    return "began";
}

std::optional<TouchPhase> PhaseFromName(const std::string& name) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                         TouchPhase::Ended, TouchPhase::Canceled})
        if (name == PhaseName(p)) return p;
    return std::nullopt;
}

// Decides whether a frame needs an "m" line. It must compare the same fields as CopyMouse copies:
// a change missed here would be replayed as the previous frame's value.
bool SameMouse(const Input& a, const Input& b) {
    return a.mouseWentDown == b.mouseWentDown && a.mouseHeld == b.mouseHeld &&
           a.mouseWentUp == b.mouseWentUp && a.mousePosition == b.mousePosition &&
           a.mouseDelta == b.mouseDelta && a.mouseDownTime == b.mouseDownTime &&
           a.mouseUpTime == b.mouseUpTime;
}

// The words of one line, read one at a time; a bad word throws its complaint.
struct Words {
    std::istringstream in;
    explicit Words(const std::string& line) : in(line) {}
    std::string Word(const char* what) {
        std::string w;
        if (!(in >> w)) throw std::string("expected ") + what + " and found the end of the line";
        return w;
    }
    template <class T>
    T Hex(const char* what) {
        const std::string w = Word(what);
        T value{};
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, 16);
        // The end check refuses a word that is a number only in part, such as "3f8z"; ec reports
        // one that does not fit the type.
        if (ec != std::errc() || end != w.data() + w.size())
            throw std::string("expected ") + what + " as hexadecimal bits, found \"" + w + "\"";
        return value;
    }
    float Float(const char* what) { return SameBits<float>(Hex<uint32_t>(what)); }
    double Double(const char* what) { return SameBits<double>(Hex<uint64_t>(what)); }
    Vec2 Point(const char* what) {
        const float x = Float(what);
        return {x, Float(what)};
    }
    template <class T>
    T Whole(const char* what) {
        // For an unsigned T a minus sign is an error too, since from_chars does not accept it
        // there.
        const std::string w = Word(what);
        T value{};
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (ec != std::errc() || end != w.data() + w.size())
            throw std::string("expected ") + what + " as a whole number, found \"" + w + "\"";
        return value;
    }
    bool Flag(const char* what) { return Whole<int>(what) != 0; }
    // Takes the remainder of the line with its inner spaces, without the blanks in front. A line
    // with nothing left gives an empty string, not a complaint.
    std::string Rest() {
        std::string rest;
        std::getline(in >> std::ws, rest);
        return rest;
    }
    // Called after a line's words are read, so that surplus words are an error and not silently
    // dropped.
    void End() {
        std::string extra;
        if (in >> extra) throw "unexpected \"" + extra + "\" at the end of the line";
    }
};

// Keep in step with SameMouse and with the "m" line's words.
void CopyMouse(const Input& from, Input& to) {
    to.mouseWentDown = from.mouseWentDown;
    to.mouseHeld = from.mouseHeld;
    to.mouseWentUp = from.mouseWentUp;
    to.mousePosition = from.mousePosition;
    to.mouseDelta = from.mouseDelta;
    to.mouseDownTime = from.mouseDownTime;
    to.mouseUpTime = from.mouseUpTime;
}

// What the lines so far leave for the next: the screen, the day and the font
// whose "g" lines are being read.
struct Reading {
    // Frames before the first "s" line get the screen size of a default Input.
    Vec2 screen = Input{}.screenSize;
    int day = 0;
    std::shared_ptr<FontMetrics> font;
};

// Adds one line to the record, or throws a std::string saying what is wrong; ParseRunRecord adds
// the line number. The line may have changed the record in part by then, which does no harm
// because the caller drops the record.
void ReadLine(RunRecord& r, const std::string& line, Reading& at) {
    Words w(line);
    const std::string kind = w.Word("a line kind");
    // Points into r.frames, so it is no longer valid once the "f" branch has pushed a new frame.
    RecordedFrame* f = r.frames.empty() ? nullptr : &r.frames.back();
    auto needFrame = [&] {
        if (!f) throw "a \"" + kind + "\" line before the first frame (\"f\")";
    };
    if (kind == "seed") {
        r.seed = w.Whole<uint64_t>("the seed");
    } else if (kind == "day") {
        // Also the day of the frames that follow, until a "d" line changes it.
        r.day = at.day = w.Whole<int>("the day number");
    } else if (kind == "scene") {
        r.scene = w.Rest();
        return;
    } else if (kind == "locale") {
        r.locales.push_back(w.Rest());
        return;
    } else if (kind == "setting") {
        // The key is everything before the last word: keys may hold spaces.
        const std::string rest = w.Rest();
        const size_t space = rest.find_last_of(' ');
        if (space == std::string::npos) throw std::string("expected a setting's key and value");
        // "setting best score 3" gives the key "best score" and the value 3. A key that comes
        // twice keeps the later value.
        Words value(rest.substr(space + 1));
        r.settings[rest.substr(0, space)] = value.Whole<int>("the setting's value");
        return;
    } else if (kind == "saves-runs") {
        r.savesRuns = true;
    } else if (kind == "f") {
        RecordedFrame frame;
        frame.dt = w.Float("the frame time");
        frame.input.time = w.Double("the input clock");
        frame.day = at.day;
        frame.input.screenSize = at.screen;
        // A "g" line must follow a "font" line of its own frame; without this reset it could add
        // glyphs to an earlier frame's font.
        at.font = nullptr;
        // Without an "m" line the mouse is as it was in the frame before.
        if (f) CopyMouse(f->input, frame.input);
        r.frames.push_back(frame);
    } else if (kind == "s") {
        needFrame();
        // Set on the frame, whose "f" line already gave it the old size, and kept for the frames
        // after it.
        at.screen = w.Point("the screen size");
        f->input.screenSize = at.screen;
    } else if (kind == "d") {
        needFrame();
        f->day = at.day = w.Whole<int>("the day number");
    } else if (kind == "t") {
        needFrame();
        // The words are read in the order in which RunRecorder::Frame writes them.
        Touch t;
        t.fingerId = w.Whole<int>("the finger id");
        const std::string phase = w.Word("the touch phase");
        std::optional<TouchPhase> p = PhaseFromName(phase);
        if (!p) throw "unknown touch phase \"" + phase + "\"";
        t.phase = *p;
        t.position = w.Point("the touch position");
        t.deltaPosition = w.Point("the touch movement");
        t.beganTime = w.Double("the touch's start time");
        t.endedTime = w.Double("the touch's end time");
        f->input.touches.push_back(t);
    } else if (kind == "m") {
        needFrame();
        Input& in = f->input;
        in.mouseWentDown = w.Flag("went down");
        in.mouseHeld = w.Flag("held");
        in.mouseWentUp = w.Flag("went up");
        in.mousePosition = w.Point("the mouse position");
        in.mouseDelta = w.Point("the mouse movement");
        in.mouseDownTime = w.Double("the press time");
        in.mouseUpTime = w.Double("the release time");
    } else if (kind == "k") {
        needFrame();
        const std::string name = w.Word("a key name");
        std::optional<Key> key = KeyFromName(name);
        if (!key) throw "unknown key \"" + name + "\"";
        f->input.keysDown.push_back(*key);
    } else if (kind == "font") {
        needFrame();
        auto metrics = std::make_shared<FontMetrics>();
        metrics->pixelHeight = w.Float("the font's pixel height");
        metrics->ascent = w.Float("the font's ascent");
        metrics->descent = w.Float("the font's descent");
        metrics->lineGap = w.Float("the font's line gap");
        metrics->fallbackAdvance = w.Float("the font's fallback advance");
        // The frame and the reading state share one object, so the "g" lines that follow fill in
        // the frame's font through at.font.
        f->font = at.font = metrics;
    } else if (kind == "g") {
        needFrame();
        if (!at.font) throw std::string("a \"g\" line without a \"font\" line before it");
        FontMetrics& metrics = *at.font;
        std::string word;
        while (w.in >> word) {
            // Joins a code point and its advance into a line of their own, so that each gets the
            // usual number checks; a code point without an advance is an error.
            Words pair(word + " " + w.Word("a code point's advance"));
            const uint32_t codepoint = pair.Whole<uint32_t>("a code point");
            // Compares with the last one read, on this line or an earlier "g" line, so duplicates
            // are refused as well.
            if (!metrics.codepoints.empty() && codepoint <= metrics.codepoints.back())
                throw std::string("code points must rise");
            metrics.codepoints.push_back(codepoint);
            metrics.advances.push_back(pair.Float("a code point's advance"));
        }
    } else if (kind == "end") {
        r.endHash = w.Word("the state hash");
    } else {
        throw "unknown line kind \"" + kind + "\"";
    }
    // The kinds that took the rest of the line have returned already.
    w.End();
}

}  // namespace

// Reads the whole text or fails at the first bad line, with `error` naming it. The first line must
// match kMagic exactly, before anything else is looked at.
std::optional<RunRecord> ParseRunRecord(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "line 1: expected \"" + std::string(kMagic) +
                "\"; this is not a recorded session (fusebox --record FILE writes one)";
        return std::nullopt;
    }
    RunRecord r;
    Reading at;
    // Starts at 2 because the first line is read above. Blank lines are skipped but still counted,
    // so the number matches what an editor shows.
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        try {
            ReadLine(r, line, at);
        } catch (const std::string& what) {
            // The complaint may quote words from the file, hence the pass through PrintableText.
            error = PrintableText("line " + std::to_string(number) + ": " + what);
            return std::nullopt;
        }
    }
    // An "end" line is not required: a session that broke off after a whole line can still be
    // read.
    return r;
}

// Writes the starting state, in which empty or unset parts get no line. The day is remembered so
// that Frame writes a "d" line only once it differs.
RunRecorder::RunRecorder(const RunRecord& start, bool keepText)
    : keepText(keepText), day(start.day) {
    Put(kMagic);
    Put("seed " + std::to_string(start.seed));
    Put("day " + std::to_string(start.day));
    if (!start.scene.empty()) Put("scene " + start.scene);
    for (const std::string& locale : start.locales)
        Put("locale " + locale);
    for (const auto& [key, value] : start.settings)
        Put("setting " + key + " " + std::to_string(value));
    if (start.savesRuns) Put("saves-runs");
}

RunRecorder::~RunRecorder() {
    if (file) std::fclose(file);
}

bool RunRecorder::WriteTo(const std::string& path, std::string& error) {
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the record to " + path;
        return false;
    }
    // The lines gathered before the file was opened go first; from here on Put writes to the file
    // directly.
    std::fputs(text.c_str(), file);
    std::fflush(file);
    if (!keepText) text.clear();
    return true;
}

// Without a file the lines gather in `text`. With one they go to the file, and to `text` as well
// if keepText is set.
void RunRecorder::Put(const std::string& line) {
    if (file) std::fputs((line + "\n").c_str(), file);
    if (keepText || !file) text += line + "\n";
}

void RunRecorder::Frame(float dt, int frameDay, const Input& in,
                        const std::shared_ptr<const FontMetrics>& newFont) {
    // The "f" line must come first, since the reader attaches the lines after it to the newest
    // frame.
    Put("f " + Bits(dt) + " " + Bits(in.time));
    if (in.screenSize != screen) {
        screen = in.screenSize;
        Put("s " + Bits(screen));
    }
    if (frameDay != day) {
        day = frameDay;
        Put("d " + std::to_string(day));
    }
    for (const Touch& t : in.touches)
        Put("t " + std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " " + Bits(t.position) +
            " " + Bits(t.deltaPosition) + " " + Bits(t.beganTime) + " " + Bits(t.endedTime));
    // The first frame gets its "m" line in any case, as the reader has no earlier frame to copy
    // the mouse from.
    if (frames == 0 || !SameMouse(in, last))
        Put(std::string("m ") + (in.mouseWentDown ? "1 " : "0 ") + (in.mouseHeld ? "1 " : "0 ") +
            (in.mouseWentUp ? "1 " : "0 ") + Bits(in.mousePosition) + " " + Bits(in.mouseDelta) +
            " " + Bits(in.mouseDownTime) + " " + Bits(in.mouseUpTime));
    for (Key k : in.keysDown)
        Put(std::string("k ") + KeyName(k));
    // Compares pointers, not contents, so metrics changed in place are not written again. Holding
    // on to the font also keeps its address from being reused by a new one.
    if (newFont && newFont != font) {
        font = newFont;
        Put("font " + Bits(font->pixelHeight) + " " + Bits(font->ascent) + " " +
            Bits(font->descent) + " " + Bits(font->lineGap) + " " + Bits(font->fallbackAdvance));
        constexpr size_t kGlyphsPerLine = 16;
        // A font of 40 code points takes three lines, with 16, 16 and 8 pairs.
        for (size_t i = 0; i < font->codepoints.size(); i += kGlyphsPerLine) {
            std::string line = "g";
            for (size_t k = i; k < std::min(i + kGlyphsPerLine, font->codepoints.size()); ++k)
                line += " " + std::to_string(font->codepoints[k]) + " " +
                        Bits(k < font->advances.size() ? font->advances[k] : 0.0f);
            Put(line);
        }
    }
    last = in;
    // Frames are counted without a file too; the flushes fall on frames 60, 120 and so on.
    if (++frames % kFlushEveryFrames == 0 && file) std::fflush(file);
}

// Closes the record with the state hash, which the reader keeps as endHash. The file stays open
// until the destructor, so the flush gets the last lines out now.
void RunRecorder::End(const std::string& hash) {
    Put("end " + hash);
    if (file) std::fflush(file);
}

}  // namespace fb
