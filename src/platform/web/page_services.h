#pragma once
// What the page offers beyond drawing: its storage, vibration, sound
// unlocking and the hooks the page's script listens to.
#include <memory>
#include <string>
#include <vector>

#include "engine/vibrator.h"
#include "platform/storage/text_store_settings.h"

namespace fb {

// The browser's local storage. Every call may throw in the page (private
// browsing, storage switched off, a full quota); the store reports that as a
// failure with the browser's reason.
std::unique_ptr<TextStore> LocalStorage();

// Another tab's saves under the settings' key reach `settings` (the page's
// storage event), and a save that failed is tried again when the page is
// hidden or loses focus and every few seconds; `settings` must live as long
// as the page.
void FollowOtherTabs(TextStoreSettings& settings);

// Vibrates through navigator.vibrate where the browser has it; nothing elsewhere.
class PageVibrator : public Vibrator {
public:
    void Vibrate(int64_t milliseconds) override;
    // Off/on durations starting with a pause. The page cannot loop a
    // pattern: a repeating one plays once.
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
};

// Browsers keep sound off until the player touches the page: called from
// the handlers of touches, clicks and keys, it lets the audio start.
void ResumeAudio();

// The browser's preferred languages, most wanted first (navigator.languages,
// or navigator.language where the list is missing), as tags like "pt-BR".
std::vector<std::string> BrowserLanguages();

// The page's history entry, which keeps the browser's back (a phone's back
// gesture) from unloading the game. The entry is added at the player's first
// touch, click or key (browsers skip entries added before the page was
// used), and again after every back the game took. A back pops it; the game
// takes the backs as its back key.
void InstallHistoryEntry();
int TakeHistoryBacks();   // backs since the last call
void KeepHistoryEntry();  // adds the entry again when it is gone
// The game leaves: back in the history past the page's entries, to the
// page before (where there is none the page stays, and the next back is the
// browser's).
void LeavePage();

// The game's language as a code ("pt"): the page's lang, which its own texts follow.
void SetPageLanguage(const std::string& code);

// True while the page covers the game because a phone is held sideways.
bool PageSideways();

// Tells the page's script that the first frame is on screen, or that the
// game cannot start and why.
void NotifyGameStarted();
void NotifyGameError(const std::string& message);

// Hands the player `text` as a downloaded file called `fileName` (a recorded
// run to send with a report). The page's own download, no server involved.
void DownloadTextFile(const std::string& fileName, const std::string& text);

}  // namespace fb
