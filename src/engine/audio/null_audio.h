#pragma once
// The null audio backend: plays nothing, records every request, and simulates
// how long each voice sounds from a table of clip lengths and a clock. The
// scene makes one by default, running on the scene's unscaled clock (the sum
// of stepped frame times: real time, as a device plays, see audio_backend.h),
// so tests and scripted runs can see what played and when, the same way on
// every run.
//
// Why it lives in the engine and not in src/platform with the other backends:
// it is the scene's default, so that every Scene (tests make hundreds) has a
// working audio service without installing one, and the engine may not reach
// into src/platform. It touches no device, file or clock of the system.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace fb {

class Log;

enum class AudioRequestKind { Play, OneShot, Stop };

inline std::span<const EnumEntry<AudioRequestKind>> EnumEntries(AudioRequestKind) {
    static const EnumEntry<AudioRequestKind> entries[] = {{"Play", AudioRequestKind::Play},
                                                          {"OneShot", AudioRequestKind::OneShot},
                                                          {"Stop", AudioRequestKind::Stop}};
    return entries;
}

// One request as the backend saw it. A Stop carries the stopped voice's clip,
// volume, pitch and loop flag.
struct AudioRequest {
    double time = 0;  // clock time of the request (the scene's unscaled clock)
    AudioRequestKind kind = AudioRequestKind::Play;
    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    VoiceId voice = kNoVoice;
    std::string source;  // path of the requesting object
};

class NullAudioBackend : public AudioBackend {
public:
    // `clock` gives the time now in seconds (none: always 0, voices never end
    // unless their clip is 0 s long); warnings go to `log` (none: stderr). Both
    // must outlive the backend: the scene's own backend points into the scene.
    explicit NullAudioBackend(std::function<double()> clock = {}, Log* log = nullptr);

    // Gives a clip its length in seconds at pitch 1. An unregistered clip is
    // 0 s long and gets one warning.
    void RegisterClip(const AudioClip& clip, float seconds) override;

    VoiceId Play(const AudioVoice& voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    float ClipLength(const AudioClip& clip) const override;

    const std::vector<AudioRequest>& Requests() const { return requests; }
    std::vector<AudioClip> PlayedClips() const;  // clips of Play and OneShot requests, in order
    int PlayingCount() const;                    // voices sounding now
    // The voice's current settings (volume and pitch follow SetVolume/SetPitch),
    // or nullptr once it has ended or was stopped.
    const AudioVoice* FindVoice(VoiceId voice) const;
    void ClearRequests() { requests.clear(); }

private:
    struct Voice {
        AudioVoice voice;
        float length = 0;   // clip seconds at pitch 1
        double played = 0;  // clip seconds played before `since`
        double since = 0;   // clock time of the last pitch change (or the start)
    };
    double Now() const { return clock ? clock() : 0.0; }
    double Played(const Voice& v) const;
    bool Sounding(const Voice& v) const;
    void Record(AudioRequestKind kind, const AudioVoice& voice, VoiceId id);

    std::function<double()> clock;
    Log* log;
    std::map<AudioClip, float> lengths;
    std::map<VoiceId, Voice> voices;
    std::vector<AudioRequest> requests;
    mutable std::vector<AudioClip> warnedClips;
    VoiceId nextId = 1;
};

}  // namespace fb
