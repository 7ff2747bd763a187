/*
 * Passes a scene name held as component data to the owning scene as a request, refusing an empty
 * one first.
 */
#include "engine/scene_switch.h"

#include "engine/errors.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(SceneSwitch)

void SceneSwitch::Describe(Describer<SceneSwitch>& d) {
    d.Field("sceneName", &SceneSwitch::sceneName);
    d.Operation("Switch", &SceneSwitch::Switch);
}

void SceneSwitch::Switch() {
    // Only emptiness is caught here; a wrong name still goes through as a request.
    if (sceneName.empty()) return EmptyReference(*this, "SceneSwitch.Switch", "sceneName");
    GetScene().RequestScene(sceneName);
}

}  // namespace fb
