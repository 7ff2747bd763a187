#include "engine/math.h"

#include <cmath>

namespace fb {

Quat AngleAxis(float degrees, Vec3 axis) {
    // The half angle's sine and cosine in double, rounded once to float: the
    // float functions of two C libraries (the desktop's and the browser's) may
    // differ in the last bit, and a turn made every frame would carry that
    // into the game's state; the double results round to the same float.
    const double half = static_cast<double>(degrees) * (3.14159265358979323846 / 360.0);
    const float s = static_cast<float>(std::sin(half));
    const float c = static_cast<float>(std::cos(half));
    const Vec3 a = glm::normalize(axis);
    return Quat(c, a.x * s, a.y * s, a.z * s);
}

Quat Euler(Vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

static float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 EulerAngles(Quat q) {
    // Decompose R = Ry * Rx * Rz. With m = mat3(q) (column-major, m[col][row]):
    // m[2][1] = -sin(x); m[2][0] = cos(x) sin(y); m[2][2] = cos(x) cos(y);
    // m[0][1] = cos(x) sin(z); m[1][1] = cos(x) cos(z).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float AngleBetween(Quat a, Quat b) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = glm::min(d, 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace fb
