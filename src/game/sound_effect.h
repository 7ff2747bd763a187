#pragma once
// A one-shot sound of either game: played on its source at full volume, so
// that effects of the same moment overlap instead of cutting each other off.
// An empty source ends it with the line "<where>: <field> is empty".
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/errors.h"

namespace fb {

inline void PlayEffect(const Component& who, std::string_view where, const Ref<AudioSource>& source,
                       std::string_view field, const AudioClip& clip) {
    if (AudioSource* s = source.Get())
        s->PlayOneShot(clip, 1);
    else
        EmptyReference(who, where, field);
}

}  // namespace fb
