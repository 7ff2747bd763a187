#pragma once
// The player's mix: one gain per channel that every audio source multiplies
// its voices by. The game sets it from the stored settings; the engine only
// applies it, so every backend (the desktop player, the page, the null
// backend of scripted runs) hears the same mix.
//
// A channel at gain 0 is muted: a source stops its one-shots at once and
// keeps its main voice running at volume 0 (a looping tune resumes where it
// is when the channel comes back, and the game's checks of whether a voice
// plays see no difference).
#include <span>

#include "engine/reflect.h"

namespace fb {

enum class AudioChannel { Effects, Music };

inline std::span<const EnumEntry<AudioChannel>> EnumEntries(AudioChannel) {
    static const EnumEntry<AudioChannel> entries[] = {{"Effects", AudioChannel::Effects},
                                                      {"Music", AudioChannel::Music}};
    return entries;
}

struct AudioMix {
    float music = 1;    // 0..1
    float effects = 1;  // 0..1

    float Gain(AudioChannel channel) const {
        return channel == AudioChannel::Music ? music : effects;
    }
};

}  // namespace fb
