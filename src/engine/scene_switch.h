#pragma once
// SceneSwitch: a button's way to another scene. Its operation "Switch" asks
// the scene for `sceneName` (Scene::RequestScene); the switch happens at the
// end of the frame, with the stored settings kept.
#include <string>

#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class SceneSwitch : public Component {
    FB_COMPONENT(SceneSwitch, Component)
public:
    std::string sceneName;
    static void Describe(Describer<SceneSwitch>& d);

    void Switch();
};

}  // namespace fb
