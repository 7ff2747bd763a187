/*
 * Handles a wire that is solved by one cut, and holds the two palettes that wires take their
 * colours from. A tap goes through Interact, which asks the controller about the held tool,
 * reports completion and then calls CutWire to swap the meshes. GetColor refreshes the stored
 * colour from the intact mesh, and Look builds on that stored value.
 */
#include "game/modules/wire_script.h"

#include "engine/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(WireScript)

void WireScript::Describe(Describer<WireScript>& d) {
    d.Field("normalVersionMesh", &WireScript::normalVersionMesh);
    d.Field("cutVersionMesh", &WireScript::cutVersionMesh);
    d.Field("color", &WireScript::color);
    d.Field("colorName", &WireScript::colorName);
    d.Operation("CutWire", &WireScript::CutWire);
}

void WireScript::OnCreate() {
    ModuleClass::OnCreate();
    // Set without a condition, so a type configured in content is overwritten.
    moduleType = ModuleType::Wire;
    SetInteractionArray({Owner().Handle()});
}

void WireScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    BombGameManager* game = Controller("WireScript.Interact");
    // The held tool can't be checked without the controller, so the tap ends here with the wire
    // uncut and nothing completed.
    if (!game) return;
    // A refused tool only points at the cutter: the wire stays active and whole.
    if (game->tool != Tool::Cutter && game->useTools) {
        ShowTip(Tool::Cutter);
        return;
    }
    CompletedModule();
    CutWire();
    HideTip();
    // Completion may have ended the game; the controller is still there until
    // the end of the frame, but look again rather than assume it.
    if (BombGameManager* after = ControllerIfAny()) after->PlayWireCutSound();
}

void WireScript::CutWire() {
    // Both references are checked before either object changes, so a missing one can't leave the
    // wire with both meshes shown or both hidden.
    if (!cutVersionMesh || !normalVersionMesh) {
        EmptyReference(*this, "WireScript.CutWire",
                       cutVersionMesh ? "normalVersionMesh" : "cutVersionMesh");
        return;
    }
    cutVersionMesh->SetActive(true);
    normalVersionMesh->SetActive(false);
}

Color WireScript::GetColor() {
    // A missing object and an object without a renderer both end as null here and share the error
    // below.
    MeshRenderer* renderer =
        normalVersionMesh ? normalVersionMesh->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
        GetScene().log.Error("WireScript.GetColor: normalVersionMesh has no MeshRenderer",
                             Owner().Path());
        // The fallback is the last stored colour, which is fully transparent black if none was
        // configured or read.
        return color;
    }
    color = renderer->GetColor();
    return color;
}

std::span<const WireColor> WirePalette() {
    // Static storage keeps the returned span, and the pointers FindWireColor takes from it, valid
    // after the call.
    static const WireColor palette[] = {
        {"red", {0.85f, 0.16f, 0.14f, 1}, "R"},    {"blue", {0.16f, 0.36f, 0.86f, 1}, "B"},
        {"yellow", {0.96f, 0.82f, 0.16f, 1}, "Y"}, {"green", {0.18f, 0.64f, 0.30f, 1}, "G"},
        {"white", {0.94f, 0.94f, 0.94f, 1}, "W"},  {"black", {0.10f, 0.10f, 0.11f, 1}, "K"},
    };
    return palette;
}

std::span<const WireColor> ColourBlindPalette() {
    // Names, letters and order match WirePalette, so the same index means the same wire in both;
    // keep them in step.
    static const WireColor palette[] = {
        {"red", {0.86f, 0.00f, 0.05f, 1}, "R"},    {"blue", {0.03f, 0.34f, 0.65f, 1}, "B"},
        {"yellow", {0.96f, 0.77f, 0.00f, 1}, "Y"}, {"green", {0.06f, 0.72f, 0.44f, 1}, "G"},
        {"white", {0.94f, 0.94f, 0.94f, 1}, "W"},  {"black", {0.10f, 0.10f, 0.11f, 1}, "K"},
    };
    return palette;
}

const WireColor* FindWireColor(std::string_view name) {
    // The match is exact, case included: "red" is found, "Red" gives nullptr.
    for (const WireColor& entry : WirePalette())
        if (name == entry.name) return &entry;
    return nullptr;
}

}  // namespace fb
