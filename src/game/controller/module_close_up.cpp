#include "game/controller/module_close_up.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/ui/ui_events.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleCloseUp)

Ref<ModuleCloseUp> ModuleCloseUp::instance;

namespace {

// A turn of the bomb larger than this ends the close-up: a mouse drag turns the
// bomb by whole degrees per pixel, while what is left of a swipe's settling
// and a click's jitter stay below it.
constexpr float kTurnThatLeavesDegrees = 10;

// A hit this far in front of or behind a module's face still counts as on it
// (the bomb's body around a wire, the frame of a crate).
constexpr float kFaceDepth = 0.6f;

// The module's face keeps this far behind the tool bar.
constexpr float kClearOfCarried = 0.4f;

// How far in front of the camera the farthest thing it carries is drawn.
float CarriedDepth(const Camera& camera) {
    const Object& eye = camera.Owner();
    float depth = 0;
    for (MeshRenderer* r : eye.GetComponentsInChildren<MeshRenderer>())
        depth = std::max(depth, glm::dot(r->Owner().Position() - eye.Position(), eye.Forward()));
    return depth;
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void ModuleCloseUp::Describe(Describer<ModuleCloseUp>& d) {
    d.Field("seconds", &ModuleCloseUp::seconds);
    d.Field("widthShare", &ModuleCloseUp::widthShare);
    d.Field("heightShare", &ModuleCloseUp::heightShare);
    d.Field("centreHeight", &ModuleCloseUp::centreHeight);
    d.State("module", &ModuleCloseUp::module);
    d.State("blend", &ModuleCloseUp::blend);
}

void ModuleCloseUp::OnCreate() {
    instance = Ref<ModuleCloseUp>(this);
}

void ModuleCloseUp::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

float ModuleCloseUp::FingerPixels(Vec2 screenSize) {
    return fb::FingerPixels(screenSize);
}

bool ModuleCloseUp::PartsFitFinger(ModuleClass& module) {
    ModuleCloseUp* closeUp = instance.Get();
    return closeUp ? closeUp->measures.PartsFitFinger(module) : MeasurePartsFitFinger(module);
}

bool ModuleCloseUp::TakesFingers(ModuleClass& module) {
    ModuleCloseUp* closeUp = instance.Get();
    if (!closeUp || !closeUp->IsActiveAndEnabled()) return true;
    if (closeUp->Moving()) return false;
    // The module in close-up is as near as it comes: its parts always take taps.
    return &module == closeUp->Module() || PartsFitFinger(module);
}

void ModuleCloseUp::Show(ModuleClass* target) {
    Camera* camera = Camera::Main(GetScene());
    if (target && resting) {
        if (!camera) return;  // nothing to move
        restPosition = camera->Owner().Position();
        restRotation = camera->Owner().Rotation();
        resting = false;
    }
    module = Ref<ModuleClass>(target);
    BombGameManager* game = BombGameManager::instance.Get();
    Object* bomb = game ? game->BombObject() : nullptr;
    if (target && bomb) bombRotation = bomb->Rotation();
}

void ModuleCloseUp::OnFrame() {
    BombGameManager* game = BombGameManager::instance.Get();
    if (!game) return;
    Scene& scene = GetScene();
    const PressFrame press =
        taps.Update(scene.input, scene.time.time, {game->tapMaxTime, game->tapMaxDistance});
    const bool playing = game->ModulesMayAct() && !game->inGameInstructions;
    // A press that closed a window, or lands on a control, is not aimed at the bomb.
    if (press.began) pressAimsAtBomb = playing && !UIPointerTakerAt(scene, press.position);
    if (module && ShouldLeave(*game))
        Show(nullptr);
    else if (press.tap && pressAimsAtBomb && playing && !game->holdingModule && !Moving())
        HandleTap(press.position);
    if (resting) return;
    // The move keeps to the player's clock but stands still under the pause panel.
    if (!game->gamePaused) {
        const float step = seconds > 0 ? scene.time.unscaledDeltaTime / seconds : 1.0f;
        blend = module ? std::min(blend + step, 1.0f) : std::max(blend - step, 0.0f);
    }
    PlaceCamera();
}

bool ModuleCloseUp::ShouldLeave(BombGameManager& game) const {
    ModuleClass* m = module.Get();
    if (!m || !m->Owner().ActiveInHierarchy() || m->IsCompleted()) return true;
    if (game.currentGameState != BombGameManager::GameState::Play) return true;
    Object* bomb = game.BombObject();
    return !bomb || AngleBetween(bomb->Rotation(), bombRotation) > kTurnThatLeavesDegrees;
}

void ModuleCloseUp::HandleTap(Vec2 point) {
    BombGameManager* game = BombGameManager::instance.Get();
    Object* bomb = game ? game->BombObject() : nullptr;
    RaycastHit hit = RaycastFromMainCamera(GetScene(), point);
    if (hit && hit.object->tag == "Tool") return;  // the tool bar is the controller's
    ModuleClass* target = hit ? hit.object->GetComponentInParent<ModuleClass>() : nullptr;
    if (!target && hit && bomb) {
        // The bomb's casing around a module's parts (beside a wire, under a
        // crate's lid) counts as that module: it is what the player aimed at.
        for (ModuleClass* m : measures.ModulesOf(*bomb)) {
            const FaceBox& box = measures.Face(m->Owner());
            const Vec3 p = ToModuleSpace(m->Owner(), hit.point);
            if (!box.Empty() && p.x >= box.lo.x && p.x <= box.hi.x && p.y >= box.lo.y &&
                p.y <= box.hi.y && std::abs(p.z) <= kFaceDepth) {
                target = m;
                break;
            }
        }
    }
    const bool ofThisBomb = target && bomb && target->Owner().IsDescendantOf(*bomb);
    if (ofThisBomb && !target->IsCompleted()) {
        if (target != module.Get() && !PartsFitFinger(*target)) Show(target);
        return;  // a module whose parts fit a finger takes the tap itself
    }
    if (module) Show(nullptr);  // a tap beside the module goes back to the whole bomb
}

bool ModuleCloseUp::Framing(ModuleClass& target, Camera& camera, Vec3& position, Quat& rotation) {
    const Object& o = target.Owner();
    const FaceBox box = measures.Face(o);
    if (box.Empty()) return false;
    // Face on and upright: the camera looks into the module's face (modules
    // face out along their -z), with the module's up as its own.
    const Vec3 forward = o.Rotation() * Vec3(0, 0, 1);
    const Vec3 up = o.Rotation() * Vec3(0, 1, 0);
    rotation = glm::normalize(glm::quat_cast(glm::mat3(glm::cross(up, forward), up, forward)));
    const Vec2 screen = GetScene().input.screenSize;
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const float tanV = std::tan(glm::radians(camera.VerticalFieldOfView(aspect)) / 2);
    const float tanH = tanV * aspect;
    const Vec3 scale = o.LossyScale();
    const float halfWidth = (box.hi.x - box.lo.x) / 2 * scale.x;
    const float halfHeight = (box.hi.y - box.lo.y) / 2 * scale.y;
    // Far enough that the module's front fits the free band of the screen, and
    // stays behind what the camera carries (the tool bar), which must not sink
    // into the bomb.
    const float distance =
        std::max(std::max(halfWidth / (widthShare * tanH), halfHeight / (heightShare * tanV)),
                 CarriedDepth(camera) + kClearOfCarried) +
        std::max(0.0f, -box.lo.z * scale.z);
    const Vec3 centre = o.TransformPoint({(box.lo.x + box.hi.x) / 2, (box.lo.y + box.hi.y) / 2, 0});
    // Raising the camera lowers the module on screen, to `centreHeight`.
    const float lift = (0.5f - centreHeight) * 2 * tanV * distance;
    position = centre - forward * distance + up * lift;
    return true;
}

void ModuleCloseUp::PlaceCamera() {
    Camera* camera = Camera::Main(GetScene());
    if (!camera) return;
    if (ModuleClass* m = module.Get()) Framing(*m, *camera, closePosition, closeRotation);
    const float e = Smooth(blend);
    Object& eye = camera->Owner();
    eye.SetPosition(glm::mix(restPosition, closePosition, e));
    eye.SetRotation(glm::slerp(restRotation, closeRotation, e));
    if (blend <= 0 && !module) resting = true;
}

}  // namespace fb
