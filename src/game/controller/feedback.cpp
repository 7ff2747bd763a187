// Sounds and vibration of the controller. Every effect is a one-shot on the
// effects source, so that effects of the same moment overlap instead of
// cutting each other off.
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_errors.h"
#include "game/feedback/haptic.h"

namespace fb {

namespace {

// The source named by `field`, or nullptr after an error line naming `operation`.
AudioSource* SourceFor(BombGameManager& controller, const Ref<AudioSource>& source,
                       const char* operation, const char* field) {
    if (AudioSource* s = source.Get()) return s;
    Missing(controller, operation, field);
    return nullptr;
}

// Shared path of the one-shot effects below. The operation's name is passed along only for the
// error line; when the source is missing, that line is logged, nothing plays and the caller
// carries on.
void PlayEffect(BombGameManager& controller, const char* operation, const AudioClip& clip) {
    if (AudioSource* s =
            SourceFor(controller, controller.bombAudioSource, operation, "bombAudioSource"))
        s->PlayOneShot(clip, 1);
}

}  // namespace

void BombGameManager::PlayExplosionSound() {
    PlayEffect(*this, "PlayExplosionSound", explosion);
}
void BombGameManager::PlayTimerBipSound() {
    PlayEffect(*this, "PlayTimerBipSound", bombTimer);
}
void BombGameManager::PlayWireCutSound() {
    PlayEffect(*this, "PlayWireCutSound", cutWire);
}
void BombGameManager::PlayRewardSound() {
    PlayEffect(*this, "PlayRewardSound", reward);
}
void BombGameManager::PlayVictorySound() {
    PlayEffect(*this, "PlayVictorySound", defused);
}
void BombGameManager::PlayRemoveSound() {
    PlayEffect(*this, "PlayRemoveSound", removed);
}
void BombGameManager::PlayButtonSound() {
    PlayEffect(*this, "PlayButtonSound", pressButton);
}
void BombGameManager::PlayKeypadSound() {
    PlayEffect(*this, "PlayKeypadSound", pressKeypad);
}
void BombGameManager::PlaySwitchSound() {
    PlayEffect(*this, "PlaySwitchSound", switchToggle);
}

// An empty clip means this sound is not configured and is skipped silently. The test comes before
// the source lookup, so in that case a missing source is not reported either.
void BombGameManager::PlayModulePressSound() {
    if (!modulePress.empty()) PlayEffect(*this, "PlayModulePressSound", modulePress);
}

void BombGameManager::Vibrate(int64_t milliseconds) {
    Haptic::Vibrate(milliseconds);
}

// A fixed pulse of 100 milliseconds that needs no audio source, so it works even when the sound
// references are missing.
void BombGameManager::InteractionShake() {
    Vibrate(100);
}

// Halves the volume the source has at the moment, not the default: 0.8 becomes 0.4, and a second
// call before RestoreMusic would halve that again to 0.2.
void BombGameManager::LowerMusic() {
    if (AudioSource* music = SourceFor(*this, musicAudioSource, "LowerMusic", "musicAudioSource"))
        music->SetVolume(music->volume * 0.5f);
}

// Sets the stored default outright instead of doubling, so one call undoes any number of
// LowerMusic calls and repeating it is harmless.
void BombGameManager::RestoreMusic() {
    if (AudioSource* music = SourceFor(*this, musicAudioSource, "RestoreMusic", "musicAudioSource"))
        music->SetVolume(musicDefaultVolume);
}

}  // namespace fb
