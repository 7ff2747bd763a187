#pragma once
// The directional light. Its light travels along the object's forward axis
// (+z rotated by the object's world rotation); position does not matter.
// The renderer uses the first enabled one (see render_list.h).
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class Light : public Component {
    FB_COMPONENT(Light, Component)
public:
    Color color;
    float intensity = 1;
    static void Describe(Describer<Light>& d);

    Vec3 Direction() const;  // unit vector the light travels along, world space
};

}  // namespace fb
