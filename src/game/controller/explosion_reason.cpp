#include "game/controller/explosion_reason.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/localization.h"
#include "game/modules/button_module_script.h"
#include "game/modules/clock_script.h"
#include "game/modules/keypad_script.h"
#include "game/modules/module_class.h"

namespace fb {

namespace {

// What the module's card shows beside its word: the name written on the
// module ("A"), else the letter of its colour ("G"); a module with neither
// (a key) is named by its word alone. The configured label is the step
// table's text, in one language, so the line never repeats it. Trimmed and
// upper-cased (ASCII letters only, so that UTF-8 text passes unchanged).
std::string CardLabel(ModuleClass& module) {
    const ModuleLook look = module.Look();
    std::string label = !look.name.empty() ? look.name : look.letter;
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    label.erase(label.begin(), std::find_if_not(label.begin(), label.end(), space));
    label.erase(std::find_if_not(label.rbegin(), label.rend(), space).base(), label.end());
    for (char& c : label)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return label;
}

// "<word> <label>", the label left out when it is empty or repeats the word.
std::string Named(const std::string& word, ModuleClass& module) {
    const std::string label = CardLabel(module);
    std::string upperWord = word;
    for (char& c : upperWord)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (label.empty() || label == upperWord) return word;
    return word + " " + label;
}

// The kind's word on the card ("TURN") and its past form ("Turned").
std::string StepWord(const Localization& words, const ModuleClass& module) {
    if (module.moduleType == ModuleType::HoldButton) return words.Get("Hold - Instructions Step");
    return words.Get("Reason - Step " + std::string(EnumName(module.moduleType)));
}
std::string DoneWord(const Localization& words, const ModuleClass& module) {
    return words.Get("Reason - Did " + std::string(EnumName(module.moduleType)));
}

// Seconds with one decimal, written with the language's decimal separator.
std::string Seconds(const Localization& words, float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max(seconds, 0.0f)));
    std::string result = text;
    const std::string separator = words.Get("Reason - Decimal Separator");
    if (const size_t dot = result.find('.'); dot != std::string::npos && !separator.empty())
        result.replace(dot, 1, separator);
    return result;
}

}  // namespace

std::string OutOfTurnReason(const Localization& words, ModuleClass& done, ModuleClass* wanted) {
    const std::string did = Named(DoneWord(words, done), done);
    const std::string next = wanted ? Named(StepWord(words, *wanted), *wanted) : "-";
    return words.Format("Reason - Out Of Turn", {did, next});
}

std::string FailedReason(const Localization& words, ModuleClass& failed) {
    if (auto* button = dynamic_cast<ButtonModuleScript*>(&failed); button && button->haveToHold) {
        // The release that failed it is the later of the last touch and the last click.
        const float held =
            button->endTouchTime >= button->clickEndTime ? button->touchTime : button->clickTime;
        return words.Format("Reason - Hold Released",
                            {Seconds(words, held), Seconds(words, button->timeToHold)});
    }
    if (auto* keypad = dynamic_cast<KeypadScript*>(&failed)) {
        const std::string typed = keypad->input.empty() ? "-" : keypad->input;
        return words.Format("Reason - Wrong Code", {typed, keypad->password});
    }
    if (auto* clock = dynamic_cast<ClockScript*>(&failed)) {
        return words.Format("Reason - Wrong Hour", {std::to_string(clock->hourPosition),
                                                    std::to_string(clock->desiredHour)});
    }
    return words.Format("Reason - Failed", {Named(StepWord(words, failed), failed)});
}

std::string TimeUpReason(const Localization& words, int modulesLeft) {
    if (modulesLeft == 1) return words.Get("Reason - Time Up One");
    return words.Format("Reason - Time Up", {std::to_string(modulesLeft)});
}

}  // namespace fb
