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

// Another tab changed local storage: the page tells the game when it is the
// settings' key (or the whole storage was cleared).
EM_JS(void, fb_follow_storage, (const char* key), {
    var watched = UTF8ToString(key);
    // A save that failed (a full quota) is tried again when the page is hidden
    // or loses focus, and every few seconds while it is pending.
    var flush = function() { Module.ccall('fusebox_storage_flush', null, [], []); };
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') flush();
    });
    window.addEventListener('pagehide', flush);
    window.addEventListener('blur', flush);
    setInterval(flush, 5000);
    window.addEventListener('storage', function(e) {
        if (e.key === watched || e.key === null) Module.ccall('fusebox_storage_changed', null, [], []);
    });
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

// The tags joined by newlines, as one malloc'ed string.
EM_JS(char*, fb_browser_languages, (), {
    var tags = [];
    try {
        tags = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                    : [navigator.language || ""];
    } catch (e) {
    }
    var text = Array.prototype.join.call(tags, String.fromCharCode(10));
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, fb_history_install, (), {
    if (!window.history || !history.pushState) return;
    var h = {guarded: false, leaving: false, backs: 0};
    Module.fuseboxHistory = h;
    h.keep = function () {
        if (h.guarded || h.leaving) return;
        try {
            history.pushState({fusebox: 'game'}, "");
            h.guarded = true;
        } catch (e) {
        }
    };
    window.addEventListener('popstate', function () {
        if (h.leaving) return;
        h.guarded = false;
        h.backs++;
    });
    ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
        window.addEventListener(type, h.keep, true);
    });
    // Where no page lies before (an installed app, a new tab), going back
    // does nothing: the entry comes back at the next touch.
    window.addEventListener('pageshow', function () { h.leaving = false; });
});

EM_JS(int, fb_history_take_backs, (), {
    var h = Module.fuseboxHistory;
    if (!h) return 0;
    var backs = h.backs;
    h.backs = 0;
    return backs;
});

EM_JS(void, fb_history_keep, (), {
    if (Module.fuseboxHistory) Module.fuseboxHistory.keep();
});

EM_JS(void, fb_history_leave, (), {
    var h = Module.fuseboxHistory;
    if (!h || h.leaving) return;
    h.leaving = true;
    history.go(h.guarded ? -2 : -1);
    h.guarded = false;
    setTimeout(function () { h.leaving = false; }, 1500);
});

EM_JS(void, fb_page_language, (const char* code), {
    document.documentElement.lang = UTF8ToString(code);
    if (Module.onLanguage) Module.onLanguage(UTF8ToString(code));
});

EM_JS(int, fb_page_sideways, (), {
    return Module.isSideways && Module.isSideways() ? 1 : 0;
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

namespace {
TextStoreSettings* followed = nullptr;  // the settings other tabs' saves reach
}  // namespace

void FollowOtherTabs(TextStoreSettings& settings) {
    if (!followed) fb_follow_storage(settings.Key().c_str());
    followed = &settings;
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

std::vector<std::string> BrowserLanguages() {
    std::string text = TakeText(fb_browser_languages());
    std::vector<std::string> tags;
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) tags.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tags;
}

void InstallHistoryEntry() {
    fb_history_install();
}

int TakeHistoryBacks() {
    return fb_history_take_backs();
}

void KeepHistoryEntry() {
    fb_history_keep();
}

void LeavePage() {
    fb_history_leave();
}

void SetPageLanguage(const std::string& code) {
    fb_page_language(code.c_str());
}

bool PageSideways() {
    return fb_page_sideways() != 0;
}

void NotifyGameStarted() {
    fb_game_started();
}

void NotifyGameError(const std::string& message) {
    fb_game_error(message.c_str());
}

}  // namespace fb

extern "C" EMSCRIPTEN_KEEPALIVE void fusebox_storage_changed() {
    if (fb::followed) fb::followed->FollowStore();
}

extern "C" EMSCRIPTEN_KEEPALIVE void fusebox_storage_flush() {
    if (fb::followed) fb::followed->Flush();
}
