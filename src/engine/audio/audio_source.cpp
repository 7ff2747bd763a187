/*
 * Turns an audio source's fields into voices on the scene's backend and keeps the ids of the
 * voices it started, so that it can adjust or stop them later. Play and PlayOneShot pass through
 * CanPlay first and take their volume from VoiceVolume. The setters and OnFrame both end in
 * SyncMainVoice, which compares the fields with the values last sent. One-shot ids gather in
 * `oneShots` until OnFrame drops the ended ones or OnDisable stops them all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(AudioSource)

void AudioSource::Describe(Describer<AudioSource>& d) {
    d.Field("clip", &AudioSource::clip);
    d.Field("volume", &AudioSource::volume);
    d.Field("pitch", &AudioSource::pitch);
    d.Field("loop", &AudioSource::loop);
    d.Field("playOnCreate", &AudioSource::playOnCreate);
    d.Field("mute", &AudioSource::mute);
    d.Field("channel", &AudioSource::channel);
    d.Operation("Play", &AudioSource::Play);
    d.Operation("Stop", &AudioSource::Stop);
}

float AudioClipLength(Scene& scene, const AudioClip& clip) {
    return scene.audio ? scene.audio->ClipLength(clip) : 0.0f;
}

AudioBackend* AudioSource::Backend() const {
    return GetScene().audio.get();
}

float AudioSource::MixGain() const {
    return std::clamp(GetScene().audioMix.Gain(channel), 0.0f, 1.0f);
}

// The product is clamped before the mix applies: volume 0.8 at scale 2 gives 1.6, held to 1, and a
// mix gain of 0.5 then makes it 0.5.
float AudioSource::VoiceVolume(float scale) const {
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f) * MixGain();
}

// Without a backend this fails silently; the other refusals warn. A true result also tells callers
// that Backend() is not null.
bool AudioSource::CanPlay(const char* what, const AudioClip& c) const {
    if (!Backend()) return false;
    std::string problem;
    if (!IsActiveAndEnabled())
        problem = "the source is disabled or its object inactive";
    else if (c.empty())
        problem = "no clip is set";
    if (problem.empty()) return true;
    GetScene().log.Warning(std::string("AUDIO: ") + what + " did nothing: " + problem,
                           Owner().Path());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip)) return;
    AudioBackend* backend = Backend();
    // `mainVoice` holds one id, so the old voice must stop before its id is overwritten, or
    // nothing here could stop it.
    if (mainVoice != kNoVoice) backend->Stop(mainVoice);
    AudioVoice voice{clip, VoiceVolume(1), pitch, loop, VoiceKind::Main, Owner().Path()};
    mainVoice = backend->Play(voice);
    sentVolume = voice.volume;
    sentPitch = voice.pitch;
}

void AudioSource::Stop() {
    if (mainVoice == kNoVoice) return;
    if (AudioBackend* backend = Backend()) backend->Stop(mainVoice);
    mainVoice = kNoVoice;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot", oneShot)) return;
    if (MixGain() <= 0) return;  // a muted channel starts nothing
    // Unlike a muted channel, the `mute` flag still starts the voice, at volume 0; clearing it
    // later does not raise this one-shot, since SyncMainVoice touches only the main voice.
    AudioVoice voice{oneShot, VoiceVolume(volumeScale), pitch,
                     false,   VoiceKind::OneShot,       Owner().Path()};
    VoiceId id = Backend()->Play(voice);
    if (id != kNoVoice) oneShots.push_back(id);
}

bool AudioSource::IsPlaying() const {
    AudioBackend* backend = Backend();
    return backend && mainVoice != kNoVoice && backend->IsPlaying(mainVoice);
}

int AudioSource::PlayingVoiceCount() const {
    AudioBackend* backend = Backend();
    if (!backend) return 0;
    int n = IsPlaying() ? 1 : 0;
    for (VoiceId id : oneShots)
        if (backend->IsPlaying(id)) ++n;
    return n;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    SyncMainVoice();
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    SyncMainVoice();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    SyncMainVoice();
}

// Sends volume and pitch to the main voice when they differ from what it has.
void AudioSource::SyncMainVoice() {
    // An ended voice gets no updates, so the sent values may go stale; Play rewrites both.
    if (!IsPlaying()) return;
    AudioBackend* backend = Backend();
    float v = VoiceVolume(1);
    if (v != sentVolume) backend->SetVolume(mainVoice, sentVolume = v);
    if (pitch != sentPitch) backend->SetPitch(mainVoice, sentPitch = pitch);
}

void AudioSource::OnEnable() {
    if (playOnCreate) Play();
}

void AudioSource::OnFrame() {
    SyncMainVoice();
    AudioBackend* backend = Backend();
    if (!backend) return;
    // Muting the channel silences what already sounds, not only what comes next.
    if (MixGain() <= 0)
        for (VoiceId id : oneShots)
            backend->Stop(id);
    // Runs after the stops above, so voices silenced this frame leave the list at once.
    std::erase_if(oneShots, [&](VoiceId id) { return !backend->IsPlaying(id); });
}

void AudioSource::OnDisable() {
    AudioBackend* backend = Backend();
    Stop();
    if (backend)
        for (VoiceId id : oneShots)
            backend->Stop(id);
    oneShots.clear();
}

}  // namespace fb
