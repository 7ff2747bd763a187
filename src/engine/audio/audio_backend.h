#pragma once
// The audio backend: plays voices of named clips. The engine asks it to start,
// stop and adjust voices; it never sees samples. The game's clips are short
// sounds that the backend (or a library it is given) synthesizes and holds by
// name, so a clip in content is just its name.
//
// Backends: NullAudioBackend (null_audio.h, the scene's default: records every
// request and simulates voice lengths in game time) and the desktop player.
//
// Clocks: every backend runs its voices in real time, never in game time. The
// time scale does not slow, pause or stop a voice (pitch does; so does
// stopping it): at a time scale of 0 (a game paused behind a ranking or a
// menu) routines, delayed calls and countdowns stand still while a sound that
// was started plays on to its end. A device backend plays on the device's
// clock; the null backend times voices on the scene's unscaled clock (the sum
// of stepped frame times), so headless runs, tests and the window agree on
// what is still playing, whatever the time scale.
#include <cstdint>
#include <span>
#include <string>

#include "engine/reflect.h"

namespace fb {

// A clip is named in content by its name; "" means no clip.
using AudioClip = std::string;

using VoiceId = uint32_t;
constexpr VoiceId kNoVoice = 0;  // never the id of a voice

// Whether a voice is an audio source's main voice (Play) or a one-shot.
enum class VoiceKind { Main, OneShot };

inline std::span<const EnumEntry<VoiceKind>> EnumEntries(VoiceKind) {
    static const EnumEntry<VoiceKind> entries[] = {{"Main", VoiceKind::Main},
                                                   {"OneShot", VoiceKind::OneShot}};
    return entries;
}

// One request to play a clip.
struct AudioVoice {
    AudioClip clip;
    float volume = 1;  // 0..1, already scaled (source volume x one-shot scale; 0 when muted)
    float pitch = 1;   // playback rate: 2 plays twice as fast, an octave higher
    bool loop = false;
    VoiceKind kind = VoiceKind::Main;
    std::string source;  // path of the object that asked, for records and log lines
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; voices overlap freely. Returns its id, or kNoVoice when it
    // cannot play at all. An unknown clip plays as silence of length 0.
    virtual VoiceId Play(const AudioVoice& voice) = 0;
    // Stops a voice at once; nothing happens for an ended or unknown id.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
    // Changes the playback rate from now on; the rest of the clip plays at it.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // True until the voice has played its clip to the end (never, when it loops)
    // or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Length of a clip in seconds at pitch 1; 0 for an unknown clip.
    virtual float ClipLength(const AudioClip& clip) const = 0;
    // Declares a clip by name with its length in seconds at pitch 1, for
    // backends that do not make the clip's sound themselves (the null backend
    // times voices by it). A backend that synthesizes its clips ignores it.
    virtual void RegisterClip(const AudioClip& clip, float seconds) {
        (void)clip;
        (void)seconds;
    }
};

}  // namespace fb
