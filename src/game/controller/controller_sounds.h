#pragma once
// The controller's sounds and vibration: the music source and its default
// volume, the effects source and the clips of every moment of play.
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/handle.h"
#include "game/controller/controller_part.h"

namespace fb {

class ControllerSounds : protected ControllerPart {
public:
    Ref<AudioSource> musicAudioSource;
    float musicDefaultVolume = 0;
    Ref<AudioSource> bombAudioSource;
    AudioClip explosion, cutWire, bombTimer, reward, defused, removed, pressButton, pressKeypad,
        switchToggle;
    // Beyond the clips above: the tick that answers every tap reaching a module
    // (the built-in one unless content names another; an empty name is silent).
    AudioClip modulePress = "modulePress";

    void PlayExplosionSound();
    void PlayTimerBipSound();
    void PlayWireCutSound();
    void PlayRewardSound();
    void PlayVictorySound();
    void PlayRemoveSound();
    void PlayButtonSound();
    void PlayKeypadSound();
    void PlaySwitchSound();
    void PlayModulePressSound();  // modulePress; nothing when it is empty
    void Vibrate(int64_t milliseconds);
    void InteractionShake();
    // Halves the music's current volume (end of a bomb), and restores it.
    void LowerMusic();
    void RestoreMusic();

private:
    void PlayEffect(const char* operation, const AudioClip& clip);
    AudioSource* SourceFor(const Ref<AudioSource>& source, const char* operation,
                           const char* field);
};

}  // namespace fb
