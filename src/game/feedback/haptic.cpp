#include "game/feedback/haptic.h"

#include "engine/scene.h"
#include "engine/vibrator.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"
#include "game/settings/player_settings.h"
#include "game/wireorder/game_manager.h"

namespace fb {

std::weak_ptr<Vibrator> Haptic::vibrator;
int Haptic::initialisations = 0;

namespace {

// The running activity: the scene of the bomb game's controller, else of the
// wire-order game's, or nullptr.
Scene* CurrentActivity() {
    if (BombGameManager* controller = ControllerLink::Find()) return &controller->GetScene();
    if (GameManager* wireOrder = GameManager::instance.Get()) return &wireOrder->GetScene();
    return nullptr;
}

// The player may switch vibration off; a cancel always goes through.
bool VibrationAllowed() {
    Scene* activity = CurrentActivity();
    return !activity || VibrationOn(*activity);
}

}  // namespace

std::shared_ptr<Vibrator> Haptic::Device() {
    if (std::shared_ptr<Vibrator> kept = vibrator.lock()) return kept;
    Scene* currentActivity = CurrentActivity();
    if (!currentActivity) return nullptr;
    std::shared_ptr<Vibrator> service = currentActivity->vibrator;  // the "vibrator" service
    vibrator = service;
    ++initialisations;
    return service;
}

void Haptic::Vibrate(int64_t milliseconds) {
    if (!VibrationAllowed()) return;
    if (std::shared_ptr<Vibrator> device = Device()) device->Vibrate(milliseconds);
}

void Haptic::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (!VibrationAllowed()) return;
    if (std::shared_ptr<Vibrator> device = Device()) device->Vibrate(pattern, repeat);
}

void Haptic::Cancel() {
    if (std::shared_ptr<Vibrator> device = Device()) device->Cancel();
}

bool Haptic::HasVibrator() {
    Device();
    return true;
}

}  // namespace fb
