#pragma once
// Partial drawing of images, shared by the UI model and the renderer.
#include <span>

#include "engine/reflect.h"

namespace fb {

// How much of an image is drawn, by fillAmount.
//   Horizontal: from the left edge; Vertical: from the bottom edge;
//   Radial360: a pie slice from the top, clockwise.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
inline std::span<const EnumEntry<FillMethod>> EnumEntries(FillMethod) {
    static const EnumEntry<FillMethod> entries[] = {
        {"None", FillMethod::None},
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360},
    };
    return entries;
}

}  // namespace fb
