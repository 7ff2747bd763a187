#include "engine/transform.h"

namespace fb {

Mat4 Transform::LocalMatrix() const {
    // translate * rotate * scale written out: the rotation's columns scaled,
    // the position as the last column. The same numbers as the three products
    // (the identity's ones and zeros add nothing), for a fraction of the work.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    Mat4 m(1.0f);
    m[0] = Vec4(r[0] * localScale.x, 0);
    m[1] = Vec4(r[1] * localScale.y, 0);
    m[2] = Vec4(r[2] * localScale.z, 0);
    m[3] = Vec4(localPosition, 1);
    return m;
}

}  // namespace fb
