#pragma once
// A wire to cut with the cutter: one tap with the right tool solves it and
// swaps the intact mesh for the cut one. With tools off any tool cuts it.
#include <span>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "game/modules/module_class.h"

namespace fb {

class WireScript : public ModuleClass {
    FB_COMPONENT(WireScript, ModuleClass)
public:
    ObjectRef normalVersionMesh;  // the intact wire
    ObjectRef cutVersionMesh;     // the cut wire, hidden until the wire is cut
    Color color{0, 0, 0, 0};      // tints the wire's instruction icon
    std::string colorName;        // one of the palette names below; nothing reads it
    static void Describe(Describer<WireScript>& d);

    // Tap on the wire: vibration, then the tool check, then the cut.
    void Interact(Object* interactObject) override;
    // Shows cutVersionMesh and hides normalVersionMesh.
    void CutWire();
    // Reads the colour of normalVersionMesh's renderer into `color` and returns it.
    Color GetColor();

    ModuleLook Look() override { return ColouredLook(color); }

protected:
    void OnCreate() override;  // moduleType Wire; the wire's own object is its interactable
};

// The built-in wire colours. Each has a letter that the wire's tag shows, so
// that no instruction depends on telling colours apart.
struct WireColor {
    const char* name;    // "red": the wire's colorName
    Color color;         // the wire's color and its meshes' colour
    const char* letter;  // "R": the text on the wire's tag
};
std::span<const WireColor> WirePalette();
// The same letters in colours that stay apart under the three common colour
// vision deficiencies (red-, green- and blue-blind), for the colour-blind
// assist; white and black stay as they are.
std::span<const WireColor> ColourBlindPalette();
// The palette entry of that name, or nullptr.
const WireColor* FindWireColor(std::string_view name);

}  // namespace fb
