#include "game/settings/player_settings.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/modules/wire_script.h"

namespace fb {

namespace {

// A stored integer, or the default when the key is absent; values outside
// [low, high] are clamped with a warning (only a damaged or hand-edited store
// holds them).
int ReadInt(const Settings& store, Log* log, const char* key, int fallback, int low, int high) {
    if (!store.HasKey(key)) return fallback;
    const int value = store.GetInt(key);
    const int clamped = std::clamp(value, low, high);
    if (clamped != value && log)
        log->Warning("SETTINGS: " + std::string(key) + " is " + std::to_string(value) +
                     ", outside " + std::to_string(low) + ".." + std::to_string(high) + "; using " +
                     std::to_string(clamped));
    return clamped;
}

bool ReadFlag(const Settings& store, Log* log, const char* key) {
    return ReadInt(store, log, key, 0, 0, 1) != 0;
}

float Gain(bool on, int percent) {
    return on ? static_cast<float>(percent) / 100.0f : 0.0f;
}

// One stored flag of the scene's store (off when there is no store); the
// game asks these every frame, so each reads its own key only.
bool StoredFlag(const Scene& scene, const char* key) {
    return scene.settings && ReadFlag(*scene.settings, nullptr, key);
}

}  // namespace

PlayerSettings LoadPlayerSettings(const Settings& store, Log* log) {
    PlayerSettings s;
    s.musicOn = !ReadFlag(store, log, kMusicOffKey);
    s.musicVolume = ReadInt(store, log, kMusicVolumeKey, kDefaultVolume, 0, 100);
    s.effectsOn = !ReadFlag(store, log, kEffectsOffKey);
    s.effectsVolume = ReadInt(store, log, kEffectsVolumeKey, kDefaultVolume, 0, 100);
    s.vibrationOn = !ReadFlag(store, log, kVibrationOffKey);
    s.slowClock = ReadFlag(store, log, kSlowClockKey);
    s.tapToHold = ReadFlag(store, log, kTapToHoldKey);
    s.colourBlind = ReadFlag(store, log, kColourBlindKey);
    return s;
}

void StorePlayerSettings(Settings& store, const PlayerSettings& s) {
    store.SetInt(kMusicOffKey, s.musicOn ? 0 : 1);
    store.SetInt(kMusicVolumeKey, std::clamp(s.musicVolume, 0, 100));
    store.SetInt(kEffectsOffKey, s.effectsOn ? 0 : 1);
    store.SetInt(kEffectsVolumeKey, std::clamp(s.effectsVolume, 0, 100));
    store.SetInt(kVibrationOffKey, s.vibrationOn ? 0 : 1);
    store.SetInt(kSlowClockKey, s.slowClock ? 1 : 0);
    store.SetInt(kTapToHoldKey, s.tapToHold ? 1 : 0);
    store.SetInt(kColourBlindKey, s.colourBlind ? 1 : 0);
}

void ApplyPlayerSettings(Scene& scene) {
    if (!scene.settings) return;
    const PlayerSettings s = LoadPlayerSettings(*scene.settings, &scene.log);
    scene.audioMix.music = Gain(s.musicOn, s.musicVolume);
    scene.audioMix.effects = Gain(s.effectsOn, s.effectsVolume);
    scene.colourSwap.pairs.clear();
    if (!s.colourBlind) return;
    // Each colour of the game's palette is drawn as the entry with its letter.
    for (const WireColor& from : WirePalette())
        for (const WireColor& to : ColourBlindPalette())
            if (std::string_view(from.letter) == to.letter && from.color != to.color)
                scene.colourSwap.pairs.emplace_back(from.color, to.color);
}

bool VibrationOn(const Scene& scene) {
    return !StoredFlag(scene, kVibrationOffKey);
}

float CountdownRate(const Scene& scene) {
    return StoredFlag(scene, kSlowClockKey) ? kSlowClockRate : 1.0f;
}

bool HoldsLatch(const Scene& scene) {
    return StoredFlag(scene, kTapToHoldKey);
}

bool AnyAssistOn(const Scene& scene) {
    return StoredFlag(scene, kSlowClockKey) || StoredFlag(scene, kTapToHoldKey) ||
           StoredFlag(scene, kColourBlindKey);
}

}  // namespace fb
