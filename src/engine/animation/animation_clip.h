#pragma once
// Animation clips: key frames of an object tree's local transforms, active
// flags, colours and opacity. A clip lives inline in an Animator's `clips`, or
// in content as a data asset (`AnimationClip`, "asset:Name") that animator
// states and game code refer to (the game reads its name and length).
//
// Content:
//   {"name": "Open", "length": 0.5, "loop": false, "tracks": [
//      {"path": "Lid", "property": "Rotation",
//       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-110, 0, 0]}]}]}
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class Object;

// What a track animates, and the numbers each of its keys holds:
//   Position  [x, y, z]     local position
//   Rotation  [x, y, z]     local rotation as Euler angles in degrees (each
//                           angle interpolated on its own, so 0 -> 270 turns 270)
//   Scale     [x, y, z]     local scale
//   Active    [on]          the object's own active flag: on when >= 0.5; stepwise
//   Color     [r, g, b(, a)] every AnimatedColorTarget on the object (alpha 1
//                           when left out)
//   Opacity   [alpha]       every AnimatedColorTarget on the object
// All but Active are interpolated linearly between keys; before the first key
// and after the last, the nearest key holds.
enum class AnimatedProperty { Position, Rotation, Scale, Active, Color, Opacity };

inline std::span<const EnumEntry<AnimatedProperty>> EnumEntries(AnimatedProperty) {
    static const EnumEntry<AnimatedProperty> entries[] = {
        {"Position", AnimatedProperty::Position}, {"Rotation", AnimatedProperty::Rotation},
        {"Scale", AnimatedProperty::Scale},       {"Active", AnimatedProperty::Active},
        {"Color", AnimatedProperty::Color},       {"Opacity", AnimatedProperty::Opacity},
    };
    return entries;
}

struct AnimationKey {
    float time = 0;            // seconds from the clip's start
    std::vector<float> value;  // as many numbers as the property takes
    static void Describe(Describer<AnimationKey>& d);
};

struct AnimationTrack {
    std::string path;  // object below the animator's object ("Lid/Hinge"); "" is itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // in increasing time
    static void Describe(Describer<AnimationTrack>& d);
};

// Tracks are checked as they are loaded: the count of numbers in each key must
// fit the property and key times must not go backwards.
template <>
struct FieldTraits<AnimationTrack> {
    static std::string Name() { return "animation track"; }
    static void Read(const Json& j, AnimationTrack& out, LoadContext& c);
    static Json Write(const AnimationTrack& v);
    static void Remap(AnimationTrack&, const Remapper&) {}
    static Json Schema();
};

struct AnimationClipData {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    static void Describe(Describer<AnimationClipData>& d);
};

// A clip as a data asset of its own. Name() is `name`, or the asset's object
// name (the file's stem) when `name` is empty.
class AnimationClip : public DataAsset, public AnimationClipData {
    FB_COMPONENT(AnimationClip, DataAsset)
public:
    static void Describe(Describer<AnimationClip>& d);
    std::string Name() const;
    float Length() const { return length; }
};

// How many numbers a key of this property holds (Color: 4, of which the last
// may be left out).
int ValueCount(AnimatedProperty property);

// The track's value at `time` (seconds), as up to 4 numbers; missing numbers
// read 0 (alpha 1 for Color).
Vec4 SampleTrack(const AnimationTrack& track, float time);

}  // namespace fb
