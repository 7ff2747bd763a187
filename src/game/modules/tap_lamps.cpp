/*
 * Redraws a row of lamps every frame from the tap counts of the module on the same object, keeping
 * no count of its own.
 */
#include "game/modules/tap_lamps.h"

#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(TapLamps)

void TapLamps::Describe(Describer<TapLamps>& d) {
    d.Field("lamps", &TapLamps::lamps);
    d.Field("litColor", &TapLamps::litColor);
    d.Field("dimColor", &TapLamps::dimColor);
    d.Field("spacing", &TapLamps::spacing);
}

void TapLamps::OnFrame() {
    ModuleClass* module = Owner().GetComponent<ModuleClass>();
    if (!module) {
        if (!reportedNoModule)
            GetScene().log.Error("TapLamps: no module on this object; the lamps stay as they are",
                                 Owner().Path());
        reportedNoModule = true;
        return;
    }
    ShowTaps(module->TapsInAll(), module->TapsStillNeeded());
}

// For 3 taps in all, 2 still needed and a spacing of 0.1, lamps 0 to 2 show at x -0.1, 0 and 0.1,
// with the first two lit. A fourth lamp is disabled.
void TapLamps::ShowTaps(int inAll, int stillNeeded) {
    // A module solved by one tap needs no count.
    const int shown = inAll > 1 ? inAll : 0;
    for (size_t i = 0; i < lamps.size(); ++i) {
        MeshRenderer* lamp = lamps[i].Get();
        // An empty entry still uses up its index, leaving a gap in the row instead of shifting the
        // others.
        if (!lamp) continue;
        const int index = static_cast<int>(i);
        const bool lit = index < stillNeeded;
        lamp->SetEnabled(index < shown);
        lamp->Owner().transform.localPosition.x =
            (static_cast<float>(index) - 0.5f * static_cast<float>(shown - 1)) * spacing;
        lamp->SetColor(lit ? litColor : dimColor);
        lamp->SetFloat("_Unlit", lit ? 1.0f : 0.0f);
    }
}

}  // namespace fb
