#include "game/wireorder/wire_look.h"

#include "engine/errors.h"
#include "game/modules/module_look.h"

namespace fb {

FB_DEFINE_COMPONENT(WireLook)

void WireLook::Describe(Describer<WireLook>& d) {
    d.Field("insulation", &WireLook::insulation);
    d.Field("letter", &WireLook::letter);
}

void WireLook::Show(Color color) {
    for (const Ref<MeshRenderer>& mesh : insulation) {
        if (!mesh) return EmptyReference(*this, "WireLook.Show", "an entry of insulation");
        mesh->SetColor(color);
    }
    // The letter is the palette's, read from the colour the scene holds, so the
    // colour-blind palette (a drawing swap) leaves it unchanged.
    if (letter) letter->text = ColouredLook(color).letter;
}

}  // namespace fb
