/*
 * Picks the scene's main camera and converts between world space and screen pixels. Both
 * conversions use the same projection and view matrices, so a pixel's ray and a projected point
 * agree. The projection takes its angle from VerticalFieldOfView, which widens the view on narrow
 * screens.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <functional>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(Camera)

void Camera::Describe(Describer<Camera>& d) {
    d.Field("fieldOfView", &Camera::fieldOfView)
        .Field("fitAspect", &Camera::fitAspect)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("depth", &Camera::depth)
        .Field("clearColor", &Camera::clearColor)
        .Field("clearColorBuffer", &Camera::clearColorBuffer);
}

// Depth first, parent before children; an inactive object ends the search of its whole branch.
static Camera* FindMain(const Object& o) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.tag == "MainCamera")
        if (auto* c = o.GetComponent<Camera>(); c && c->Enabled()) return c;
    for (auto& child : o.Children())
        if (Camera* c = FindMain(*child)) return c;
    return nullptr;
}

Camera* Camera::Main(Scene& scene) {
    for (auto& root : scene.Roots())
        if (Camera* c = FindMain(*root)) return c;
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const Object& o = Owner();
    // Scale is left out, so a scaled owner does not distort the view.
    Mat4 pose = glm::translate(Mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    return glm::inverse(pose);
}

// With fieldOfView 60 and fitAspect 1.6, an aspect of 0.8 gives atan(0.577 * 2) = 49.1 degrees,
// doubled to about 98.2.
float Camera::VerticalFieldOfView(float aspect) const {
    float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    if (aspect <= 0 || aspect >= fitAspect) return fov;
    // The same half-width of view as at fitAspect: tan(h) * fitAspect.
    float half = std::atan(std::tan(glm::radians(fov) / 2) * fitAspect / aspect);
    return glm::clamp(glm::degrees(2 * half), 1.0f, 179.0f);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    float fov = VerticalFieldOfView(aspect);
    float n = glm::max(nearClip, 1e-4f);
    // Equal planes would divide by zero in the projection.
    float f = glm::max(farClip, n * 2);
    return glm::perspectiveLH_NO(glm::radians(fov), glm::max(aspect, 1e-4f), n, f);
}

Ray Camera::ScreenPointToRay(Vec2 p, Vec2 screen) const {
    screen = glm::max(screen, Vec2(1, 1));
    Mat4 inv = glm::inverse(ProjectionMatrix(screen.x / screen.y) * ViewMatrix());
    Vec2 ndc(2 * p.x / screen.x - 1, 2 * p.y / screen.y - 1);
    // Depth -1 is the near plane under perspectiveLH_NO, so the ray starts there, not at the
    // camera.
    Vec4 nearPoint = inv * Vec4(ndc, -1, 1);
    Vec4 farPoint = inv * Vec4(ndc, 1, 1);
    Vec3 a = Vec3(nearPoint) / nearPoint.w;
    Vec3 b = Vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screen) const {
    screen = glm::max(screen, Vec2(1, 1));
    Vec4 view = ViewMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix(screen.x / screen.y) * view;
    // w equals the view depth, zero level with the camera. Points behind it still get mirrored x
    // and y; only a negative z tells them apart.
    if (std::abs(clip.w) < 1e-6f) return {0, 0, view.z};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, view.z};
}

}  // namespace fb
