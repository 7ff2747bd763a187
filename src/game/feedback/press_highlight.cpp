#include "game/feedback/press_highlight.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(PressHighlight)

void PressHighlight::Describe(Describer<PressHighlight>& d) {
    d.Field("highlight", &PressHighlight::highlight);
    d.Field("lateHighlight", &PressHighlight::lateHighlight);
    d.State("part", &PressHighlight::part);
}

namespace {

void SetHighlight(Object& o, float amount) {
    for (auto& c : o.Components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->SetFloat("_Highlight", amount);
    for (auto& child : o.Children())
        SetHighlight(*child, amount);
}

bool InPlay() {
    BombGameManager* gm = BombGameManager::instance.Get();
    return gm && gm->ModulesMayAct() && !gm->inGameInstructions;
}

}  // namespace

void PressHighlight::OnFrame() {
    const Input& in = GetScene().input;
    if (!InPlay()) {
        Release();
        return;
    }
    // The first finger, as the modules count it; the mouse only without fingers.
    bool down = false, up = false;
    Vec2 point{0, 0};
    if (in.TouchCount() > 0) {
        const Touch& t = in.touches[0];
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        point = t.position;
    } else {
        down = in.mouseWentDown;
        up = in.mouseWentUp;
        point = in.mousePosition;
    }
    if (down) Press(point);
    if (part && GetScene().time.time - pressedAt > tapLimit) Light(lateHighlight);
    if (up) Release();
}

void PressHighlight::Press(Vec2 screenPoint) {
    Release();
    RaycastHit hit = RaycastFromMainCamera(GetScene(), screenPoint);
    if (!hit) return;
    auto* module = hit.object->GetComponentInParent<ModuleClass>();
    if (!module) return;
    const auto& parts = module->interactableObjects;
    if (std::find(parts.begin(), parts.end(), hit.object) == parts.end()) return;
    part = hit.object;
    pressedAt = GetScene().time.time;
    tapLimit = module->tapMaxTime;
    Light(highlight);
}

void PressHighlight::Release() {
    Light(0);
    part = nullptr;
}

void PressHighlight::Light(float amount) {
    if (Object* o = part.Get()) SetHighlight(*o, amount);
}

}  // namespace fb
