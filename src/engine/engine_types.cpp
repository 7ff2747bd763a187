/*
 * Fills the caller's type registry with the engine's built-in classes, from cameras and colliders
 * to UI and scene switching, one Add per class.
 */
#include "engine/engine_types.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/text_mesh.h"
#include "engine/scene_switch.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/slider.h"

namespace fb {

// A new engine class needs its own line here, or another Add on the same registry, before
// ContentSchema can list it. The order of the lines does not show in the schema, which walks the
// registry by name.
void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<Material>();
    registry.Add<MeshRenderer>();
    registry.Add<TextMesh>();
    registry.Add<ParticleBurst>();
    registry.Add<Light>();
    registry.Add<AnimationClip>();
    registry.Add<Animator>();
    registry.Add<AudioSource>();
    registry.Add<Canvas>();
    registry.Add<UIRect>();
    registry.Add<CanvasGroup>();
    registry.Add<UIText>();
    registry.Add<UIImage>();
    registry.Add<Slider>();
    registry.Add<Button>();
    registry.Add<UIRowLayout>();
    registry.Add<SceneSwitch>();
}

}  // namespace fb
