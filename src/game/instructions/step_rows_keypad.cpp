/*
 * Writes the step text of a clock or a pressure meter, and accepts keypads and pull pins without
 * touching the item. Each text is built from a field of the module and handed to WriteText, which
 * logs an error instead when the item has no label.
 */
#include "game/instructions/step_rows_keypad.h"

#include <cctype>

#include "engine/scene.h"
#include "game/modules/clock_script.h"
#include "game/modules/pressure_meter_module.h"

namespace fb {

namespace {

void Fail(InstructionStepItem& item, const std::string& what) {
    item.GetScene().log.Error("SetupKeypadStepRow: " + what, item.Owner().Path());
}

// The item's text, replaced; an error line when the item has no text label.
void WriteText(InstructionStepItem& item, const std::string& text, const char* kind) {
    if (!item.styledText) {
        Fail(item, std::string("the step item has no styledText for the ") + kind);
        return;
    }
    item.styledText->text = text;
}

}  // namespace

std::string HourText(int hour) {
    std::string digits = std::to_string(hour);
    // One inserted zero is enough, since a single digit is the only shorter case: 7 becomes "07",
    // 15 stays. The hour is not wrapped or range-checked, so 24 gives "24:00".
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits + ":00";
}

bool SetupKeypadStepRow(InstructionStepItem& item, ModuleClass& module) {
    switch (module.moduleType) {
        case ModuleType::Keypad:
        case ModuleType::PullPin:
            return true;  // the template's row as it stands (the pin's icon is shared)
        case ModuleType::Clock: {
            auto* clock = dynamic_cast<ClockScript*>(&module);
            if (!clock)
                Fail(item, "module " + module.Owner().name + " is a Clock without a ClockScript");
            else
                WriteText(item, HourText(clock->desiredHour), "clock's hour");
            return true;
        }
        case ModuleType::PressureMeter: {
            auto* meter = dynamic_cast<PressureMeterModule*>(&module);
            if (!meter) {
                Fail(item, "module " + module.Owner().name +
                               " is a PressureMeter without a PressureMeterModule");
                return true;
            }
            // Works on a copy, so the module's own label keeps its case.
            std::string upper = meter->pressureLabel;
            // toupper is undefined for negative values other than EOF, hence the step through
            // unsigned char. Conversion goes byte by byte, so in the default C locale only a to z
            // change and multi-byte UTF-8 letters stay as written.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            WriteText(item, upper, "meter's label");
            return true;
        }
        default:
            return false;
    }
}

}  // namespace fb
