#pragma once
// Audio sources: a component that plays clips through the scene's audio
// backend (scene.audio). It has one main voice, started by Play() and ended by
// Stop(), and any number of one-shots, which overlap and play to their end.
//
// Volume, pitch and mute apply to the main voice at once through the setters,
// and within a frame when the fields are written directly. One-shots take the
// source's volume and pitch when they start. Disabling the component, or
// deactivating or destroying its object, stops every voice it started.
//
// Every voice is scaled by the scene's mix for the source's channel
// (audio_mix.h), followed within a frame; a muted channel starts no one-shot
// and stops those playing.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mix.h"
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class Scene;

class AudioSource : public Component {
    FB_COMPONENT(AudioSource, Component)
public:
    AudioClip clip;     // the main voice's clip
    float volume = 1;   // 0..1
    float pitch = 1;    // playback rate
    bool loop = false;  // the main voice repeats until stopped
    // Play() when the component is enabled: at creation and at each re-activation.
    bool playOnCreate = false;
    bool mute = false;                             // voices play on, silent
    AudioChannel channel = AudioChannel::Effects;  // which gain of the player's mix applies
    static void Describe(Describer<AudioSource>& d);

    void Play();  // (re)starts the main voice from the clip's start
    void Stop();  // stops the main voice; one-shots play on
    // Plays a clip once at volume x volumeScale, over whatever already plays.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    bool IsPlaying() const;         // the main voice is sounding (one-shots do not count)
    int PlayingVoiceCount() const;  // the main voice and the one-shots sounding now
    void SetVolume(float value);    // sets `volume` and gives it to the main voice now
    void SetPitch(float value);     // sets `pitch` and gives it to the main voice now
    void SetMute(bool value);       // sets `mute` and silences or restores the main voice now

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    AudioBackend* Backend() const;
    bool CanPlay(const char* what, const AudioClip& clipName) const;  // warns when not
    float VoiceVolume(float scale) const;
    float MixGain() const;
    void SyncMainVoice();

    VoiceId mainVoice = kNoVoice;
    std::vector<VoiceId> oneShots;
    float sentVolume = -1;  // what the main voice was last given
    float sentPitch = 0;
};

// Length in seconds of a clip at pitch 1, from the scene's audio backend
// (0 for an unknown clip or when the scene has no backend).
float AudioClipLength(Scene& scene, const AudioClip& clip);

}  // namespace fb
