#pragma once
// Perspective cameras. The renderer and the ray cast use the same matrices, so
// that a tap on a drawn object hits that object's collider.
#include "engine/component.h"
#include "engine/math.h"

namespace fb {

class Scene;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
};

class Camera : public Component {
    FB_COMPONENT(Camera, Component)
public:
    float fieldOfView = 60;  // vertical, degrees
    // A screen narrower than this aspect (width / height) sees as far to the
    // sides as one of this aspect would: the vertical view widens instead, so
    // a tall phone shows more above and below, never less of the sides.
    // 0: the vertical field of view holds on every screen.
    float fitAspect = 0;
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;  // cameras draw in increasing depth; the highest is on top
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColorBuffer = true;  // false: draws over what lower cameras drew
    static void Describe(Describer<Camera>& d);

    // The main camera: the enabled camera on an active object tagged "MainCamera"
    // (the first in creation order), else nullptr.
    static Camera* Main(Scene& scene);

    Mat4 ViewMatrix() const;                    // world -> camera (left-handed)
    Mat4 ProjectionMatrix(float aspect) const;  // camera -> clip, depth -1..1
    // The vertical field of view on a screen of `aspect`, in degrees.
    float VerticalFieldOfView(float aspect) const;
    // Ray from the camera through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    // Screen point (pixels, origin bottom-left) where a world point is drawn;
    // z is the distance in front of the camera (negative: behind it).
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

}  // namespace fb
