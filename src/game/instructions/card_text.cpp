/*
 * Chooses the words of an instruction card from the module's kind. CardText lets CardKind remap
 * removable parts first, then returns a localized verb, a verb with a duration, or an hour or name
 * read from the module itself.
 */
#include "game/instructions/card_text.h"

#include <cmath>
#include <cstdio>

#include "engine/localization.h"
#include "game/instructions/step_rows_keypad.h"
#include "game/modules/button_module_script.h"
#include "game/modules/clock_script.h"
#include "game/modules/module_class.h"
#include "game/modules/pressure_meter_module.h"
#include "game/modules/removable_parts_scripts.h"

namespace fb {

ModuleType CardKind(ModuleClass& module) {
    if (module.moduleType != ModuleType::RemovablePart) return module.moduleType;
    // A part with toyPart false gets the Press term in CardText; a toy part, or a module that
    // fails the cast, keeps Remove.
    auto* part = dynamic_cast<RemovablePartsScripts*>(&module);
    return part && !part->toyPart ? ModuleType::ColoredButton : ModuleType::RemovablePart;
}

std::string SecondsText(float seconds) {
    char text[32];
    // The 0.05 margin keeps "%.1f" from printing a needless ".0": 1.97 becomes "2s", while 2.5
    // stays "2.5s".
    if (std::fabs(seconds - std::round(seconds)) < 0.05f)
        std::snprintf(text, sizeof text, "%ds", static_cast<int>(std::lround(seconds)));
    else
        std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(seconds));
    return text;
}

std::string CardText(ModuleClass& module, const Localization& localization) {
    namespace t = card_terms;
    auto term = [&](const char* key) { return localization.Get(key); };
    auto hold = [&](float seconds) { return term(t::kHold) + " " + SecondsText(seconds); };
    switch (CardKind(module)) {
        case ModuleType::Button:
        case ModuleType::HoldButton:
            // The kind alone does not decide: even a HoldButton says Press unless the cast
            // succeeds and haveToHold is set.
            if (auto* button = dynamic_cast<ButtonModuleScript*>(&module);
                button && button->haveToHold)
                return hold(button->timeToHold);
            return term(t::kPress);
        case ModuleType::CoveredButton:
        case ModuleType::ColoredButton:
            return term(t::kPress);
        case ModuleType::Wire:
            return term(t::kCut);
        case ModuleType::Keypad:
            return term(t::kCode);
        case ModuleType::Clock:
            // The hour is read from ClockScript, so a module of kind Clock but another class gets
            // an empty text.
            if (auto* clock = dynamic_cast<ClockScript*>(&module))
                return HourText(clock->desiredHour);
            return "";
        case ModuleType::Batteries:
        case ModuleType::RemovablePart:
            return term(t::kRemove);
        case ModuleType::PressureMeter:
            // Without the concrete class the duration is unknown, and the card says Hold with no
            // time.
            if (auto* meter = dynamic_cast<PressureMeterModule*>(&module))
                return hold(meter->totalHoldingTime);
            return term(t::kHold);
        case ModuleType::Switch:
        case ModuleType::Toggle:
            return module.Look().name;
        case ModuleType::PullPin:
            return term(t::kPull);
        case ModuleType::KeyButton:
            return term(t::kTurn);
        case ModuleType::Screws:
            return term(t::kUnscrew);
        default:
            return "";
    }
}

}  // namespace fb
