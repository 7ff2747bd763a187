/*
 * Gives the reflection layer the fields of clips, tracks and keys, checks tracks as they are read
 * from JSON, and samples a track at a given time. A track is filled from its described fields
 * first and then checked key by key, because the numbers a key needs depend on the track's
 * property. Sampling relies on the time order those checks enforce, as it finds its segment by
 * binary search.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/object.h"

namespace fb {

FB_DEFINE_COMPONENT(AnimationClip)

void AnimationKey::Describe(Describer<AnimationKey>& d) {
    d.Field("time", &AnimationKey::time);
    d.Field("value", &AnimationKey::value);
}

void AnimationTrack::Describe(Describer<AnimationTrack>& d) {
    d.Field("path", &AnimationTrack::path);
    d.Field("property", &AnimationTrack::property);
    d.Field("keys", &AnimationTrack::keys);
}

void AnimationClipData::Describe(Describer<AnimationClipData>& d) {
    d.Field("name", &AnimationClipData::name);
    d.Field("length", &AnimationClipData::length);
    d.Field("loop", &AnimationClipData::loop);
    d.Field("tracks", &AnimationClipData::tracks);
}

// The asset's fields are the members it inherits from AnimationClipData; the
// casts turn "member of the data" into "member of the asset" for the Describer.
void AnimationClip::Describe(Describer<AnimationClip>& d) {
    d.Field("name", static_cast<std::string AnimationClip::*>(&AnimationClipData::name));
    d.Field("length", static_cast<float AnimationClip::*>(&AnimationClipData::length));
    d.Field("loop", static_cast<bool AnimationClip::*>(&AnimationClipData::loop));
    d.Field("tracks",
            static_cast<std::vector<AnimationTrack> AnimationClip::*>(&AnimationClipData::tracks));
}

std::string AnimationClip::Name() const {
    return name.empty() ? Owner().name : name;
}

// Color gives the full 4; the loading check makes its own exception for a key without alpha.
int ValueCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Scale:
            return 3;
        case AnimatedProperty::Color:
            return 4;
        case AnimatedProperty::Active:
        case AnimatedProperty::Opacity:
            return 1;
    }
    // Reached only by a value outside the enum, since the switch names every property.
    return 1;
}

// ---- Loading checks ---------------------------------------------------------------

void FieldTraits<AnimationTrack>::Read(const Json& j, AnimationTrack& out, LoadContext& c) {
    // Must come first: `need` and `expected` below are worked out from the property it reads.
    detail::ReadStruct(j, &out, StructFields<AnimationTrack>(), "an animation track", c);
    const int need = ValueCount(out.property);
    const bool isColor = out.property == AnimatedProperty::Color;
    std::string expected = isColor ? "3 or 4 numbers [r, g, b(, a)] for Color"
                                   : std::to_string(need) + (need == 1 ? " number" : " numbers") +
                                         " for " + EnumName(out.property);
    PathGuard keys(c, "keys");
    for (size_t i = 0; i < out.keys.size(); ++i) {
        PathGuard index(c, std::to_string(i));
        const AnimationKey& key = out.keys[i];
        int n = static_cast<int>(key.value.size());
        // A Color key with 3 numbers passes although `need` is 4; a Position key with 2 fails.
        if (n != need && !(isColor && n == 3)) {
            PathGuard value(c, "value");
            c.FailText(expected, "a list of " + std::to_string(n));
        }
        // Equal times pass, so two keys at 0.5 make a jump: just before 0.5 the first is blended
        // towards, from 0.5 on the second counts.
        if (i > 0 && key.time < out.keys[i - 1].time) {
            PathGuard time(c, "time");
            c.FailText("a time no earlier than the key before (" +
                           std::to_string(out.keys[i - 1].time) + ")",
                       std::to_string(key.time));
        }
    }
}

Json FieldTraits<AnimationTrack>::Write(const AnimationTrack& v) {
    return detail::WriteStruct(&v, StructFields<AnimationTrack>());
}

Json FieldTraits<AnimationTrack>::Schema() {
    return detail::StructSchema(StructFields<AnimationTrack>());
}

// ---- Sampling ---------------------------------------------------------------------

namespace {

// Widens a key to four numbers, so that one blend serves all properties. Numbers past the fourth
// are dropped; a Color of [1, 0.5, 0] becomes (1, 0.5, 0, 1).
Vec4 KeyValue(const AnimationKey& key, AnimatedProperty property) {
    Vec4 v(0, 0, 0, property == AnimatedProperty::Color ? 1.0f : 0.0f);
    int n = std::min<int>(4, static_cast<int>(key.value.size()));
    for (int i = 0; i < n; ++i)
        v[i] = key.value[static_cast<size_t>(i)];
    return v;
}

}  // namespace

Vec4 SampleTrack(const AnimationTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return KeyValue({}, track.property);
    // These two returns also keep the search below in range: past them `time` lies strictly
    // between the first and last key, so there is a key on either side.
    if (time <= keys.front().time) return KeyValue(keys.front(), track.property);
    if (time >= keys.back().time) return KeyValue(keys.back(), track.property);
    // The segment [a, b] that holds `time`: b is the first key later than it.
    auto b = std::upper_bound(keys.begin(), keys.end(), time,
                              [](float t, const AnimationKey& k) { return t < k.time; });
    auto a = b - 1;
    Vec4 va = KeyValue(*a, track.property);
    // Active holds the earlier key's value until the next key's time is reached.
    if (track.property == AnimatedProperty::Active) return va;
    float span = b->time - a->time;
    // Keys at 0 and 0.5 sampled at 0.125 give f = 0.25, so an angle going from 0 to -110 reads
    // -27.5.
    float f = span > 0 ? (time - a->time) / span : 1.0f;
    return glm::mix(va, KeyValue(*b, track.property), f);
}

}  // namespace fb
