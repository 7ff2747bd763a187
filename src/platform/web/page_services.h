#pragma once
// What the page offers beyond drawing: its storage, vibration, sound
// unlocking and the hooks the page's script listens to.
#include <memory>
#include <string>

#include "engine/vibrator.h"
#include "platform/storage/text_store_settings.h"

namespace fb {

// The browser's local storage. Every call may throw in the page (private
// browsing, storage switched off, a full quota); the store reports that as a
// failure with the browser's reason.
std::unique_ptr<TextStore> LocalStorage();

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

// Tells the page's script that the first frame is on screen, or that the
// game cannot start and why.
void NotifyGameStarted();
void NotifyGameError(const std::string& message);

}  // namespace fb
