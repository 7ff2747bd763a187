#pragma once
// Anchors of a text's box, shared by 3D text, UI text and the text layout of
// the renderer.
#include <span>

#include "engine/reflect.h"

namespace fb {

// Which point of the text's box sits at the object's origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline std::span<const EnumEntry<TextAnchor>> EnumEntries(TextAnchor) {
    static const EnumEntry<TextAnchor> entries[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return entries;
}

}  // namespace fb
