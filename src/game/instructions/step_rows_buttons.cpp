/*
 * Presents button-like modules in the step list in two stages that must agree: ButtonStepItemKind
 * names the kind of item to show, then SetupButtonStepRow writes a text or a colour into that
 * item. The second switches on the module's own moduleType, not on the kind the first returned, so
 * a removable part shown as a coloured button still takes the RemovablePart case. A wrong class or
 * an empty reference ends in an error line and leaves the item unchanged.
 */
#include "game/instructions/step_rows_buttons.h"

#include <string>

#include "engine/scene.h"
#include "game/modules/button_module_script.h"
#include "game/modules/covered_button_module_script.h"
#include "game/modules/removable_parts_scripts.h"

namespace fb {

namespace {

// A lookup key for the scene's localization, not display text; it must match the stored term
// exactly.
const char* const kHoldTerm = "Hold - Instructions Step";

void Fail(InstructionStepItem& item, const std::string& what) {
    item.GetScene().log.Error("SetupButtonStepRow: " + what, item.Owner().Path());
}

// The module as its kind's class, or nullptr after an error line.
template <class Kind>
Kind* As(InstructionStepItem& item, ModuleClass& module, const char* kind, const char* type) {
    // On a class mismatch the error is logged here, so callers only test the pointer and skip the
    // write.
    auto* out = dynamic_cast<Kind*>(&module);
    if (!out) Fail(item, "module " + module.Owner().name + " is a " + kind + " without a " + type);
    return out;
}

// `what` only completes the error line; it never reaches the item.
void WriteText(InstructionStepItem& item, const std::string& text, const char* what) {
    if (!item.styledText)
        Fail(item, std::string("the step item has no styledText for ") + what);
    else
        item.styledText->text = text;
}

void Tint(InstructionStepItem& item, Color color) {
    if (!item.imageToColor)
        Fail(item, "the step item has no imageToColor for the part's colour");
    else
        item.imageToColor->color = color;
}

std::string HoldText(InstructionStepItem& item) {
    return item.GetScene().localization.Get(kHoldTerm);
}

}  // namespace

ModuleType ButtonStepItemKind(ModuleClass& module) {
    if (module.moduleType != ModuleType::RemovablePart) return module.moduleType;
    auto* part = dynamic_cast<RemovablePartsScripts*>(&module);
    // A module marked RemovablePart whose cast fails keeps its own kind without an error line
    // here; As reports it once the row is set up.
    return part && !part->toyPart ? ModuleType::ColoredButton : ModuleType::RemovablePart;
}

bool SetupButtonStepRow(InstructionStepItem& item, ModuleClass& module) {
    switch (module.moduleType) {
        case ModuleType::Button:
            // A plain module marked Button is a tap button: nothing to hold.
            if (auto* button = dynamic_cast<ButtonModuleScript*>(&module);
                button && button->haveToHold)
                WriteText(item, HoldText(item), "the hold text");
            return true;
        case ModuleType::HoldButton:
            WriteText(item, HoldText(item), "the hold text");
            return true;
        case ModuleType::CoveredButton:
            if (auto* covered = As<CoveredButtonModuleScript>(item, module, "CoveredButton",
                                                              "CoveredButtonModuleScript"))
                WriteText(item, covered->instructionsName, "the button's name");
            return true;
        case ModuleType::RemovablePart:
            // The toyPart test mirrors ButtonStepItemKind: false means a ColoredButton item that
            // needs a tint, true means a RemovablePart item left as it is. Change both together.
            if (auto* part = As<RemovablePartsScripts>(item, module, "RemovablePart",
                                                       "RemovablePartsScripts"))
                if (!part->toyPart) Tint(item, part->imageColor);
            return true;
        case ModuleType::ColoredButton:
            // Set by no module kind itself; a module marked so takes the colour
            // of the removable part beside it.
            if (auto* part = module.Owner().GetComponent<RemovablePartsScripts>())
                Tint(item, part->imageColor);
            else
                Fail(item, "module " + module.Owner().name +
                               " is a ColoredButton without a RemovablePartsScripts");
            return true;
        case ModuleType::Batteries:
            return true;  // the icon is set by the part every row shares
        default:
            return false;
    }
}

}  // namespace fb
