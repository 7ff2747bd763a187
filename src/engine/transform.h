#pragma once
// The transform part of a scene object: local values are plain data, world
// values are derived on demand from the chain of parents.
#include "engine/math.h"

namespace fb {

struct Transform {
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Mat4 LocalMatrix() const;  // translate * rotate * scale
};

}  // namespace fb
