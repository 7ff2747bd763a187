/*
 * Lights the module part under the player's press and changes the light once the press has lasted
 * too long to be a tap. Each frame updates the press tracker, then starts, changes or ends the
 * highlight. The lit part, the source of its press and its module's tap limits are held together
 * from the press on.
 */
#include "game/feedback/press_highlight.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"
#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(PressHighlight)

void PressHighlight::Describe(Describer<PressHighlight>& d) {
    d.Field("highlight", &PressHighlight::highlight);
    d.Field("lateHighlight", &PressHighlight::lateHighlight);
    d.State("part", &PressHighlight::part);
}

namespace {

// Reaches the meshes of the object and, by recursion, of everything below it, so a part built from
// several objects lights as one.
void SetHighlight(Object& o, float amount) {
    for (auto& c : o.Components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->SetFloat("_Highlight", amount);
    for (auto& child : o.Children())
        SetHighlight(*child, amount);
}

bool InPlay() {
    BombGameManager* gm = ControllerLink::Find();
    return gm && gm->ModulesMayAct() && !gm->inGameInstructions;
}

}  // namespace

void PressHighlight::OnFrame() {
    const Input& in = GetScene().input;
    const float now = GetScene().time.time;
    // The press is followed as the modules follow it (the first finger; the
    // mouse only without fingers), by the same tracker; its tap limits are the
    // module's, taken at the press.
    const PressFrame press = presses.Update(in, now, tapLimits);
    // Checked after the tracker's update, so presses are followed out of play too; leaving play
    // puts out a part that is still lit.
    if (!InPlay()) {
        Release();
        return;
    }
    if (press.began) Press(press.position, press.source);
    if (part && presses.HeldSeconds(pressSource, in, now) > tapLimits.maxSeconds)
        Light(lateHighlight);
    if (press.ended || press.canceled) Release();
}

void PressHighlight::Press(Vec2 screenPoint, PressSource source) {
    // Unlights the previous part before part is overwritten; otherwise it would stay lit.
    Release();
    RaycastHit hit = RaycastFromMainCamera(GetScene(), screenPoint);
    if (!hit) return;
    auto* module = hit.object->GetComponentInParent<ModuleClass>();
    if (!module) return;
    const auto& parts = module->interactableObjects;
    // A hit on the module's body is not enough: the object itself must be in the module's list of
    // interactable parts.
    if (std::find(parts.begin(), parts.end(), hit.object) == parts.end()) return;
    part = hit.object;
    pressSource = source;
    tapLimits = module->TapRules();
    Light(highlight);
}

void PressHighlight::Release() {
    // Must come before part is cleared, because Light finds its target through it. With no part
    // held, this does nothing.
    Light(0);
    part = nullptr;
}

void PressHighlight::Light(float amount) {
    if (Object* o = part.Get()) SetHighlight(*o, amount);
}

}  // namespace fb
