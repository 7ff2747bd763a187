#pragma once
// Vectors, rotations and colours for the whole engine.
//
// Convention: x right, y up, z away from the viewer (left-handed). Angles in the
// public API are degrees. Euler angles apply z, then x, then y, so that yaw is
// always about the world's up axis.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
// Inverse of Euler(): each angle in [0, 360).
Vec3 EulerAngles(Quat q);
// Rotation of `degrees` about `axis` (need not be normalized).
Quat AngleAxis(float degrees, Vec3 axis);
// Angle in degrees between two rotations, 0 when they are equal.
float AngleBetween(Quat a, Quat b);

}  // namespace fb
