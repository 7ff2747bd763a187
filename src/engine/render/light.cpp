/*
 * Describes the light's colour and intensity as named fields and derives its direction from the
 * owner's forward axis.
 */
#include "engine/render/light.h"

#include "engine/object.h"

namespace fb {

FB_DEFINE_COMPONENT(Light)

void Light::Describe(Describer<Light>& d) {
    d.Field("color", &Light::color);
    d.Field("intensity", &Light::intensity);
}

Vec3 Light::Direction() const {
    return glm::normalize(Owner().Forward());
}

}  // namespace fb
