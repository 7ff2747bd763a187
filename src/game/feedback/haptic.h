#pragma once
// Haptic: the static service through which the game vibrates the device. It
// has no instances. The first use of any operation initialises it: it takes
// the current activity, which for us is the scene the game controller
// (BombGameManager::instance, or the wire-order game's GameManager::instance)
// runs in, asks it for its vibrator
// (scene.vibrator), and keeps that vibrator for later calls.
//
// The vibrator is kept weakly: when the scene that gave it is destroyed (tests
// make many scenes in one process) or the platform installs another vibrator,
// the next use initialises again instead of calling a vibrator that is gone.
// Without a controller there is no activity; the service stays uninitialised
// and the operation does nothing. While the player has vibration switched
// off (player_settings.h) a request to vibrate does nothing; a cancel still
// reaches the device.
#include <cstdint>
#include <memory>
#include <vector>

namespace fb {

class Vibrator;

class Haptic {
public:
    Haptic() = delete;

    // Names of the device calls the service makes, as a phone's vibrator knows them.
    static constexpr const char* vibrateMethodName = "vibrate";
    static constexpr const char* cancelMethodName = "cancel";

    // Vibrates once for `milliseconds`.
    static void Vibrate(int64_t milliseconds);
    // Plays a pattern of off/on durations in milliseconds, looping from index
    // `repeat` (-1: once).
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    // Stops the vibration going on.
    static void Cancel();
    // True, without asking the device; initialises the service.
    static bool HasVibrator();

    // How many times the service has initialised in this process (tests and diagnostics).
    static int Initialisations() { return initialisations; }

private:
    // The kept vibrator, initialising first when there is none (or it is gone);
    // nullptr when no activity can be found.
    static std::shared_ptr<Vibrator> Device();

    static std::weak_ptr<Vibrator> vibrator;
    static int initialisations;
};

}  // namespace fb
