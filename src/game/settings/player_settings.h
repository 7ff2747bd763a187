#pragma once
// The player's settings: sound, vibration and the assists, kept in the
// stored settings beside the progress (one integer per key) and applied to
// the scene's services at once.
//
// Where each one acts:
//   music, effects   the scene's audio mix (every audio source follows it)
//   vibration        Haptic asks VibrationOn before each request
//   slower clock     the countdown runs at CountdownRate
//   tap to hold      the hold button and the pressure meter ask HoldsLatch
//   colour-blind     the renderer's colour swap (ColourBlindPalette)
// The language has its own key (language_choice.h).
//
// Every key is absent until the player changes it, so a new player starts
// with the defaults below. A stored value out of range (a damaged file) is
// clamped, with one warning naming the key.
#include <string>

namespace fb {

class Scene;
class Settings;
class Log;

inline constexpr const char* kMusicOffKey = "MusicOff";              // 1: muted
inline constexpr const char* kMusicVolumeKey = "MusicVolume";        // percent
inline constexpr const char* kEffectsOffKey = "EffectsOff";          // 1: muted
inline constexpr const char* kEffectsVolumeKey = "EffectsVolume";    // percent
inline constexpr const char* kVibrationOffKey = "VibrationOff";      // 1: no vibration
inline constexpr const char* kSlowClockKey = "AssistSlowClock";      // 1: on
inline constexpr const char* kTapToHoldKey = "AssistTapToHold";      // 1: on
inline constexpr const char* kColourBlindKey = "AssistColourBlind";  // 1: on

inline constexpr int kDefaultVolume = 100;  // percent, for a player who never set one
inline constexpr int kVolumeStep = 10;      // what one press of - or + changes
// How fast the countdown runs with the slower clock on.
inline constexpr float kSlowClockRate = 0.75f;

struct PlayerSettings {
    bool musicOn = true;
    int musicVolume = kDefaultVolume;  // 0..100
    bool effectsOn = true;
    int effectsVolume = kDefaultVolume;  // 0..100
    bool vibrationOn = true;
    bool slowClock = false;
    bool tapToHold = false;
    bool colourBlind = false;

    bool AnyAssist() const { return slowClock || tapToHold || colourBlind; }
};

// Reads what is stored; `log` (optional) hears of values out of range.
PlayerSettings LoadPlayerSettings(const Settings& store, Log* log = nullptr);
// Writes every setting (the store keeps only what changed).
void StorePlayerSettings(Settings& store, const PlayerSettings& settings);

// Gives the stored settings to the scene's services: the audio mix and the
// colour swap. Run at start-up and after every change.
void ApplyPlayerSettings(Scene& scene);

// What the game's parts ask, read from the store each time so a change
// applies at once.
bool VibrationOn(const Scene& scene);
float CountdownRate(const Scene& scene);  // 1, or kSlowClockRate with the slower clock
bool HoldsLatch(const Scene& scene);      // a tap starts a hold and a second tap ends it
bool AnyAssistOn(const Scene& scene);

}  // namespace fb
