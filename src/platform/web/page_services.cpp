#include "platform/web/page_services.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fb {

namespace {

// The bodies below are JavaScript, left as written.
// clang-format off

// Stored texts cross between the page and the game as bytes with their
// length, never as C strings, so that a NUL inside a text is kept. A page's
// text is UTF-16 and may hold a lone surrogate, which UTF-8 cannot say: it is
// carried as the three bytes UTF-8 would give that code unit, which no parser
// accepts (the text is damaged) and which turn back into the same unit on the
// way out, so a set-aside copy is the stored text exactly.

// The answer is one malloc'ed buffer: its first byte says what it is ('V' a
// stored value, 'N' nothing stored, 'E' the browser's error), the rest is the
// text; its length goes to *length.
EM_JS(char*, fb_storage_read, (const char* key, int* length), {
    var answer;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        answer = value == null ? 'N' : 'V' + value;
    } catch (e) {
        answer = 'E' + String((e && e.name) || e);
    }
    var bytes = [];
    for (var i = 0; i < answer.length; ++i) {
        var u = answer.charCodeAt(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < answer.length) {
            var next = answer.charCodeAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        if (u < 0x80) {
            bytes.push(u);
        } else if (u < 0x800) {
            bytes.push(0xC0 | (u >> 6), 0x80 | (u & 63));
        } else if (u < 0x10000) {
            bytes.push(0xE0 | (u >> 12), 0x80 | ((u >> 6) & 63), 0x80 | (u & 63));
        } else {
            bytes.push(0xF0 | (u >> 18), 0x80 | ((u >> 12) & 63), 0x80 | ((u >> 6) & 63),
                       0x80 | (u & 63));
        }
    }
    var text = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, text);
    HEAP32[length >> 2] = bytes.length;
    return text;
});

// Null when written, else the browser's error as a malloc'ed string. The
// text is `length` bytes, read back into code units as fb_storage_read made them.
EM_JS(char*, fb_storage_write, (const char* key, const char* data, int length), {
    var units = [];
    for (var i = 0; i < length;) {
        var b = HEAPU8[data + i];
        var need = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        var u = need == 0 ? b : need == 1 ? b & 31 : need == 2 ? b & 15 : b & 7;
        var ok = need >= 0 && i + need < length;
        for (var k = 1; ok && k <= need; ++k) {
            var c = HEAPU8[data + i + k];
            if ((c & 0xC0) != 0x80) ok = false;
            u = (u << 6) | (c & 63);
        }
        if (!ok) {
            units.push(0xFFFD);
            ++i;
            continue;
        }
        i += need + 1;
        if (u >= 0x10000) {
            u -= 0x10000;
            units.push(0xD800 + (u >> 10), 0xDC00 + (u & 1023));
        } else {
            units.push(u);
        }
    }
    var text = String();
    for (var j = 0; j < units.length; j += 4096)
        text += String.fromCharCode.apply(null, units.slice(j, j + 4096));
    try {
        window.localStorage.setItem(UTF8ToString(key), text);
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

EM_JS(void, fb_download_text, (const char* name, const char* data, int length), {
    var bytes = HEAPU8.slice(data, data + length);
    var url = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 1000);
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
        int length = 0;
        char* raw = fb_storage_read(key.c_str(), &length);
        std::string answer(raw, static_cast<size_t>(length));
        std::free(raw);
        if (answer.empty() || answer[0] == 'E') {
            why = answer.empty() ? "no answer" : answer.substr(1);
            return false;
        }
        if (answer[0] == 'V') text = answer.substr(1);
        return true;
    }
    bool Write(const std::string& key, const std::string& text, std::string& why) override {
        char* error = fb_storage_write(key.c_str(), text.data(), static_cast<int>(text.size()));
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

void DownloadTextFile(const std::string& fileName, const std::string& text) {
    fb_download_text(fileName.c_str(), text.data(), static_cast<int>(text.size()));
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
