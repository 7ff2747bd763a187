/*
 * Simulates playback by arithmetic: nothing ticks, and whether a voice still sounds is worked out
 * on demand from its length, its pitch and the clock. Starts and effective stops are added to the
 * request list, while volume and pitch changes only alter the stored voice. Ended voices stay in
 * the map until the next Play sweeps them out, so the queries check Sounding as well as the id.
 */
#include "engine/audio/null_audio.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"

namespace fb {

namespace {
// Slack on the end of a voice, so that a 1 s clip has ended after 60 frames of
// 1/60 s even when the float sum of frame times comes out just below 1.
constexpr double kEndSlack = 1e-4;
}  // namespace

NullAudioBackend::NullAudioBackend(std::function<double()> c, Log* l)
    : clock(std::move(c)), log(l) {}

// A negative length becomes 0. Play copies the length into the voice, so registering again affects
// later voices only.
void NullAudioBackend::RegisterClip(const AudioClip& clip, float seconds) {
    lengths[clip] = std::max(0.0f, seconds);
}

float NullAudioBackend::ClipLength(const AudioClip& clip) const {
    auto it = lengths.find(clip);
    if (it != lengths.end()) return it->second;
    if (std::find(warnedClips.begin(), warnedClips.end(), clip) == warnedClips.end()) {
        warnedClips.push_back(clip);
        std::string text = "AUDIO: no clip named \"" + clip + "\"; it plays as 0 s of silence";
        if (log)
            log->Warning(text);
        else
            std::fprintf(stderr, "warning: %s\n", text.c_str());
    }
    return 0;
}

// Counts clip seconds, not clock seconds: a 3 s clip that ran 1 s at pitch 1 and then 1 s at pitch
// 2 has played 1 + 1 x 2 = 3 and is over. A negative pitch counts as 0, which holds the voice
// where it is.
double NullAudioBackend::Played(const Voice& v) const {
    return v.played + (Now() - v.since) * std::max(0.0f, v.voice.pitch);
}

bool NullAudioBackend::Sounding(const Voice& v) const {
    return v.voice.loop || Played(v) + kEndSlack < v.length;
}

void NullAudioBackend::Record(AudioRequestKind kind, const AudioVoice& voice, VoiceId id) {
    requests.push_back(
        {Now(), kind, voice.clip, voice.volume, voice.pitch, voice.loop, id, voice.source});
}

VoiceId NullAudioBackend::Play(const AudioVoice& voice) {
    std::erase_if(voices, [&](const auto& entry) { return !Sounding(entry.second); });
    VoiceId id = nextId++;
    // When the unsigned counter wraps to 0 it skips to 1, because 0 is kNoVoice.
    if (nextId == kNoVoice) nextId = 1;
    voices[id] = {voice, ClipLength(voice.clip), 0.0, Now()};
    Record(voice.kind == VoiceKind::OneShot ? AudioRequestKind::OneShot : AudioRequestKind::Play,
           voice, id);
    return id;
}

void NullAudioBackend::Stop(VoiceId id) {
    auto it = voices.find(id);
    // A voice that already ended leaves no Stop request, so a recorded Stop means a sound was cut
    // short.
    if (it == voices.end() || !Sounding(it->second)) return;
    Record(AudioRequestKind::Stop, it->second.voice, id);
    voices.erase(it);
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices.find(id);
    if (it != voices.end()) it->second.voice.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    Voice& v = it->second;
    // Must come before the pitch changes, or the time since `since` would be counted again at the
    // new rate.
    v.played = Played(v);  // what played so far, at the old rate
    v.since = Now();
    v.voice.pitch = pitch;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    auto it = voices.find(id);
    return it != voices.end() && Sounding(it->second);
}

const AudioVoice* NullAudioBackend::FindVoice(VoiceId id) const {
    auto it = voices.find(id);
    return it != voices.end() && Sounding(it->second) ? &it->second.voice : nullptr;
}

int NullAudioBackend::PlayingCount() const {
    return static_cast<int>(std::count_if(
        voices.begin(), voices.end(), [&](const auto& entry) { return Sounding(entry.second); }));
}

std::vector<AudioClip> NullAudioBackend::PlayedClips() const {
    std::vector<AudioClip> out;
    for (auto& r : requests)
        if (r.kind != AudioRequestKind::Stop) out.push_back(r.clip);
    return out;
}

}  // namespace fb
