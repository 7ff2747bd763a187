/*
 * Fills one step item from the module it stands for: moduleType picks the row, a cast or reference
 * check guards the write, and a failed check becomes an error line in the scene's log while the
 * item stays as it was. The result tells only whether the kind belongs to this group, not whether
 * anything was written.
 */
#include "game/instructions/step_rows_basic.h"

#include <string>

#include "engine/scene.h"
#include "game/modules/wire_script.h"

namespace fb {

namespace {

void Fail(InstructionStepItem& item, const std::string& what) {
    item.GetScene().log.Error("SetupBasicStepRow: " + what, item.Owner().Path());
}

}  // namespace

bool SetupBasicStepRow(InstructionStepItem& item, ModuleClass& module) {
    switch (module.moduleType) {
        case ModuleType::Wire: {
            // moduleType is a plain value that can disagree with the object's class, so the cast
            // is checked before the wire's colour is read.
            auto* wire = dynamic_cast<WireScript*>(&module);
            if (!wire) {
                Fail(item, "module " + module.Owner().name + " is a Wire without a WireScript");
            } else if (!item.imageToColor) {
                Fail(item, "the step item has no imageToColor for the wire's colour");
            } else {
                item.imageToColor->color = wire->color;
            }
            return true;
        }
        case ModuleType::Switch:
        case ModuleType::Toggle:
            // A switch's label is its switchLabel, written as configured.
            if (!item.styledText)
                Fail(item, "the step item has no styledText for the switch's label");
            else
                item.styledText->text = module.Label();
            return true;
        case ModuleType::KeyButton:
            return true;  // the icon is set by the part every row shares
        default:
            return false;
    }
}

}  // namespace fb
