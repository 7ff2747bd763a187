// Sounds and vibration of the controller. Every effect is a one-shot on the
// effects source (sound_effect.h).
#include "game/controller/controller_sounds.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/controller_errors.h"
#include "game/feedback/haptic.h"
#include "game/sound_effect.h"

namespace fb {

// The source named by `field`, or nullptr after an error line naming `operation`.
AudioSource* ControllerSounds::SourceFor(const Ref<AudioSource>& source, const char* operation,
                                         const char* field) {
    if (AudioSource* s = source.Get()) return s;
    Missing(PartOwner(), operation, field);
    return nullptr;
}

// Each public method passes its own name so that an error line can name it, as in
// "BombGameManager.PlayWireCutSound"; a renamed method needs its string changed too.
void ControllerSounds::PlayEffect(const char* operation, const AudioClip& clip) {
    // The fb:: is needed: inside the class the plain name finds this member, which hides the free
    // function.
    fb::PlayEffect(PartOwner(), std::string("BombGameManager.") + operation, bombAudioSource,
                   "bombAudioSource", clip);
}

void ControllerSounds::PlayExplosionSound() {
    PlayEffect("PlayExplosionSound", explosion);
}
void ControllerSounds::PlayTimerBipSound() {
    PlayEffect("PlayTimerBipSound", bombTimer);
}
void ControllerSounds::PlayWireCutSound() {
    PlayEffect("PlayWireCutSound", cutWire);
}
void ControllerSounds::PlayRewardSound() {
    PlayEffect("PlayRewardSound", reward);
}
void ControllerSounds::PlayVictorySound() {
    PlayEffect("PlayVictorySound", defused);
}
void ControllerSounds::PlayRemoveSound() {
    PlayEffect("PlayRemoveSound", removed);
}
void ControllerSounds::PlayButtonSound() {
    PlayEffect("PlayButtonSound", pressButton);
}
void ControllerSounds::PlayKeypadSound() {
    PlayEffect("PlayKeypadSound", pressKeypad);
}
void ControllerSounds::PlaySwitchSound() {
    PlayEffect("PlaySwitchSound", switchToggle);
}

void ControllerSounds::PlayModulePressSound() {
    // An empty clip is a valid choice of silence, so it never reaches PlayEffect.
    if (!modulePress.empty()) PlayEffect("PlayModulePressSound", modulePress);
}

void ControllerSounds::Vibrate(int64_t milliseconds) {
    Haptic::Vibrate(milliseconds);
}

void ControllerSounds::InteractionShake() {
    // A short pulse next to the 800 ms of GameOverShake.
    Vibrate(100);
}

void ControllerSounds::LowerMusic() {
    // Works on the current volume, so calls add up: 0.8 becomes 0.4, then 0.2 without a
    // RestoreMusic between.
    if (AudioSource* music = SourceFor(musicAudioSource, "LowerMusic", "musicAudioSource"))
        music->SetVolume(music->volume * 0.5f);
}

void ControllerSounds::RestoreMusic() {
    // Sets the stored default instead of doubling, so one call undoes any number of LowerMusic
    // calls. musicDefaultVolume starts at 0, which would mean silence, so it has to be filled
    // first.
    if (AudioSource* music = SourceFor(musicAudioSource, "RestoreMusic", "musicAudioSource"))
        music->SetVolume(musicDefaultVolume);
}

}  // namespace fb
