/*
 * Lets a panel be unscrewed turn by turn and then sends it off. The first frame builds three lists
 * that share one index: the screws, their turns left and whether they are in place. Interact
 * checks the tool and passes the tapped object to RemoveScrew, which spends a turn and ends in
 * CheckScrews; once no flag is true, CompletedModule releases the panel. The field traits at the
 * top let the list of flags be read and written as JSON.
 */
#include "game/modules/blocking_panel_script.h"

#include <algorithm>
#include <string>

#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_parts.h"
#include "game/modules/object_visual_removal.h"

namespace fb {

// A list of flags, printed as a JSON array of true/false (std::vector<bool>
// packs its bits, so the general list traits cannot hand out a bool&).
template <>
struct FieldTraits<std::vector<bool>> {
    static std::string Name() { return "list of boolean"; }
    static void Read(const Json& j, std::vector<bool>& out, LoadContext& c) {
        if (!j.is_array()) c.Fail("a list", j);
        // Filled aside and moved in at the end, so the old contents are replaced, not added to.
        std::vector<bool> items;
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard g(c, std::to_string(i));
            bool value = false;
            FieldTraits<bool>::Read(j[i], value, c);
            items.push_back(value);
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<bool>& v) {
        Json a = Json::array();
        for (bool item : v)
            a.push_back(item);
        return a;
    }
    // Flags refer to no objects, so there is nothing to remap.
    static void Remap(std::vector<bool>&, const Remapper&) {}
    static Json Schema() { return {{"type", "array"}, {"items", FieldTraits<bool>::Schema()}}; }
};

FB_DEFINE_COMPONENT(BlockingPanelScript)

void BlockingPanelScript::Describe(Describer<BlockingPanelScript>& d) {
    d.Field("screws", &BlockingPanelScript::screws);
    d.Field("panel", &BlockingPanelScript::panel);
    d.Field("tapsToUnscrew", &BlockingPanelScript::tapsToUnscrew, 1, ranges::kMaxCount);
    d.Field("screwParticles", &BlockingPanelScript::screwParticles);
    d.State("screw", &BlockingPanelScript::screw);
    d.State("screwTaps", &BlockingPanelScript::screwTaps);
    d.State("screwsState", &BlockingPanelScript::screwsState);
    d.Operation("CheckScrews", &BlockingPanelScript::CheckScrews);
    d.Check(&BlockingPanelScript::ConfigurationProblem);
}

std::string BlockingPanelScript::ConfigurationProblem() const {
    // From 0 the first turn would count to -1 and miss the test for exactly 0 in RemoveScrew,
    // leaving the screw in place for good.
    if (tapsToUnscrew >= 1) return "";
    return "tapsToUnscrew is " + std::to_string(tapsToUnscrew) +
           ", expected 1 or more (a screw must come out after some turns)";
}

void BlockingPanelScript::OnFirstFrame() {
    if (!screws)
        EmptyReference(*this, "BlockingPanelScript.OnFirstFrame", "screws",
                       "there is nothing to unscrew");
    screw = ChildrenOf(screws);
    // Sized from screw, as RemoveScrew refuses a tap when the lengths differ.
    screwTaps.assign(screw.size(), tapsToUnscrew);
    SetInteractionArray(screw);
    screwsState.assign(screw.size(), true);
    if (panel && !panel->ActiveSelf()) panel->SetActive(true);
}

void BlockingPanelScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    BombGameManager* game = Controller("BlockingPanelScript.Interact");
    if (!game) return;
    // A refused tool only points at the screwdriver: the screw stays as it was.
    if (game->tool != Tool::Screwdriver && game->useTools) {
        ShowTip(Tool::Screwdriver);
        return;
    }
    if (interactObject) RemoveScrew(*interactObject);
    HideTip();
}

void BlockingPanelScript::RemoveScrew(Object& tappedScrew) {
    const auto found = std::find(screw.begin(), screw.end(), ObjectRef(&tappedScrew));
    // The other two lists are indexed by the screw's position below, so a length mismatch is
    // refused as well.
    if (found == screw.end() || screwTaps.size() != screw.size() ||
        screwsState.size() != screw.size()) {
        GetScene().log.Error("BlockingPanelScript.RemoveScrew: " + tappedScrew.name +
                                 " is not one of the panel's screws",
                             Owner().Path());
        return;
    }
    const size_t i = static_cast<size_t>(found - screw.begin());
    --screwTaps[i];

    Transform& t = tappedScrew.transform;
    // Multiplied on the right, the turn is about the screw's own z, and turning about that axis
    // leaves its direction alone. Three turns therefore add up to 90 degrees and 0.24 units along
    // the same axis.
    t.localRotation = t.localRotation * AngleAxis(kTurnDegrees, Vec3(0, 0, 1));
    tappedScrew.SetPosition(tappedScrew.Position() +
                            tappedScrew.Rotation() * Vec3(0, 0, kTurnLift));
    // Comes after the move, so the burst appears at the screw's raised position.
    BurstAt(tappedScrew);

    if (screwTaps[i] == 0) {
        screwsState[i] = false;
        // Stops rays from hitting the screw while it flies off.
        if (auto* collider = tappedScrew.GetComponent<SphereCollider>())
            collider->SetEnabled(false);
        if (auto* flight = tappedScrew.GetComponent<ObjectVisualRemoval>())
            flight->RemoveFromPlay();
        else
            GetScene().log.Error("BlockingPanelScript.RemoveScrew: " + tappedScrew.name +
                                     " has no ObjectVisualRemoval",
                                 Owner().Path());
    }
    // Outside the last-turn branch, so every counted turn is heard.
    if (BombGameManager* game = ControllerIfAny()) game->PlayWireCutSound();
    CheckScrews();
}

void BlockingPanelScript::BurstAt(Object& tappedScrew) {
    if (!screwParticles) {
        EmptyReference(*this, "BlockingPanelScript.RemoveScrew", "screwParticles");
        return;
    }
    // Kept under the module, so the copies go with the bomb instead of piling
    // up as loose objects; the particles themselves live in world space.
    Object* burst =
        GetScene().Instantiate(*screwParticles, tappedScrew.Position(), Quat(1, 0, 0, 0), &Owner());
    auto* particles = burst ? burst->GetComponent<ParticleBurst>() : nullptr;
    // The colour comes from the screw's first child; without a renderer there the burst keeps its
    // own colour.
    MeshRenderer* head = tappedScrew.ChildCount() > 0 ? RendererOn(tappedScrew.Child(0)) : nullptr;
    if (particles && head) particles->startColor = head->GetColor();
}

void BlockingPanelScript::CheckScrews() {
    // An empty list holds no true either, so calling this on a panel without screws completes it.
    if (std::find(screwsState.begin(), screwsState.end(), true) == screwsState.end())
        CompletedModule();
}

void BlockingPanelScript::CompletedModule() {
    moduleActive = false;
    // The module is already inactive by now, even when the panel turns out to be missing or unable
    // to fly.
    auto* flight = panel ? panel->GetComponent<ObjectVisualRemoval>() : nullptr;
    if (flight)
        flight->RemoveFromPlay();
    else if (!panel)
        EmptyReference(*this, "BlockingPanelScript.CompletedModule", "panel");
    else
        GetScene().log.Error(
            "BlockingPanelScript.CompletedModule: panel has no ObjectVisualRemoval",
            Owner().Path());
}

}  // namespace fb
