#include "platform/web/page_services.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fb {

namespace {

// The bodies below are JavaScript, left as written.
// clang-format off

// Texts come back as one malloc'ed string whose first letter says what it
// is: 'V' a stored value, 'N' nothing stored, 'E' the browser's error.
EM_JS(char*, fb_storage_read, (const char* key), {
    var answer;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        answer = value == null ? 'N' : 'V' + value;
    } catch (e) {
        answer = 'E' + String((e && e.name) || e);
    }
    var size = lengthBytesUTF8(answer) + 1;
    var text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

// Null when written, else the browser's error as a malloc'ed string.
EM_JS(char*, fb_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        var why = String((e && e.name) || e);
        var size = lengthBytesUTF8(why) + 1;
        var out = _malloc(size);
        stringToUTF8(why, out, size);
        return out;
    }
});

EM_JS(void, fb_vibrate, (const double* pattern, int count), {
    if (!navigator.vibrate) return;
    var durations = [];
    for (var i = 0; i < count; ++i)
        durations.push(HEAPF64[(pattern >> 3) + i]);
    try {
        navigator.vibrate(durations.length == 1 ? durations[0] : durations);
    } catch (e) {
    }
});

EM_JS(void, fb_resume_audio, (), {
    if (typeof AL == 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state == 'suspended')
            context.audioCtx.resume();
    }
});

EM_JS(void, fb_game_started, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});

EM_JS(void, fb_game_error, (const char* message), {
    if (Module.onGameError) Module.onGameError(UTF8ToString(message));
});

// clang-format on

std::string TakeText(char* text) {
    std::string out(text);
    std::free(text);
    return out;
}

class LocalStorageStore : public TextStore {
public:
    bool Read(const std::string& key, std::optional<std::string>& text, std::string& why) override {
        std::string answer = TakeText(fb_storage_read(key.c_str()));
        if (answer.empty() || answer[0] == 'E') {
            why = answer.empty() ? "no answer" : answer.substr(1);
            return false;
        }
        if (answer[0] == 'V') text = answer.substr(1);
        return true;
    }
    bool Write(const std::string& key, const std::string& text, std::string& why) override {
        char* error = fb_storage_write(key.c_str(), text.c_str());
        if (!error) return true;
        why = TakeText(error);
        return false;
    }
};

void VibrateDurations(const std::vector<double>& durations) {
    fb_vibrate(durations.data(), static_cast<int>(durations.size()));
}

}  // namespace

std::unique_ptr<TextStore> LocalStorage() {
    return std::make_unique<LocalStorageStore>();
}

void PageVibrator::Vibrate(int64_t milliseconds) {
    VibrateDurations({static_cast<double>(std::max<int64_t>(milliseconds, 0))});
}

void PageVibrator::Vibrate(const std::vector<int64_t>& pattern, int) {
    // The page's patterns start with a vibration: a zero-length one first
    // keeps the leading pause.
    std::vector<double> durations{0};
    for (int64_t d : pattern)
        durations.push_back(static_cast<double>(std::max<int64_t>(d, 0)));
    if (durations.size() > 1) VibrateDurations(durations);
}

void PageVibrator::Cancel() {
    VibrateDurations({0});
}

void ResumeAudio() {
    fb_resume_audio();
}

void NotifyGameStarted() {
    fb_game_started();
}

void NotifyGameError(const std::string& message) {
    fb_game_error(message.c_str());
}

}  // namespace fb
