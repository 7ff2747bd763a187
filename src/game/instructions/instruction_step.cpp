#include "game/instructions/instruction_step.h"
#include "game/instructions/card_badges.h"
#include "game/instructions/card_text.h"
#include "game/instructions/step_rows_basic.h"
#include "game/instructions/step_rows_buttons.h"
#include "game/instructions/step_rows_keypad.h"

#include <cctype>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/modules/crate_event.h"
#include "game/modules/module_class.h"

namespace fb {

FB_DEFINE_COMPONENT(InstructionStepItem)
FB_DEFINE_COMPONENT(InstructionStepItemOpenCrate)
FB_DEFINE_COMPONENT(InstructionUIHelper)

int InstructionUIHelper::instanciatedInstructions = 0;

namespace {

std::string UpperCased(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Kinds whose step shows the module's own instructionImage as icon; the
// others keep the icon their template item gives them.
bool UsesModuleIcon(ModuleType kind) {
    switch (kind) {
        case ModuleType::Button:
        case ModuleType::CoveredButton:
        case ModuleType::Batteries:
        case ModuleType::RemovablePart:
        case ModuleType::PressureMeter:
        case ModuleType::Switch:
        case ModuleType::Toggle:
        case ModuleType::PullPin:
        case ModuleType::KeyButton:
            return true;
        default:
            return false;
    }
}

// Kinds a normal step presents with an item; for any other value (None,
// Screws, a value outside the enum) the step shows only its number.
bool HasStepItem(ModuleType kind) {
    switch (kind) {
        case ModuleType::None:
        case ModuleType::Screws:
            return false;
        default:
            return UsesModuleIcon(kind) || kind == ModuleType::Wire || kind == ModuleType::Keypad ||
                   kind == ModuleType::Clock || kind == ModuleType::ColoredButton ||
                   kind == ModuleType::HoldButton;
    }
}

// The component of `copy` that stands where `original` stands on its object
// (a copied tree keeps the order of components).
InstructionStepItem* CounterpartIn(const Object& copy, const InstructionStepItem& original) {
    const auto& from = original.Owner().Components();
    for (size_t i = 0; i < from.size() && i < copy.Components().size(); ++i)
        if (from[i].get() == &original)
            return dynamic_cast<InstructionStepItem*>(copy.Components()[i].get());
    return nullptr;
}

}  // namespace

// ---- InstructionStepItem ----------------------------------------------------------

void InstructionStepItem::Describe(Describer<InstructionStepItem>& d) {
    d.Field("moduleType", &InstructionStepItem::moduleType);
    d.Field("image", &InstructionStepItem::image);
    d.Field("normalText", &InstructionStepItem::normalText);
    d.Field("styledText", &InstructionStepItem::styledText);
    d.Field("groupInfo", &InstructionStepItem::groupInfo);
    d.Field("imageToColor", &InstructionStepItem::imageToColor);
    d.Field("badges", &InstructionStepItem::badges);
    d.State("modules", &InstructionStepItem::modules);
}

void InstructionStepItem::AppendText(const std::string& text) {
    if (!styledText) {
        EmptyReference(*this, "InstructionStepItem.AppendText", "styledText");
        return;
    }
    styledText->text += UpperCased(text);
    styledText->Owner().SetActive(!styledText->text.empty());
}

void InstructionStepItem::ClearText() {
    if (!styledText) {
        EmptyReference(*this, "InstructionStepItem.ClearText", "styledText");
        return;
    }
    styledText->text.clear();
    styledText->Owner().SetActive(false);
}

void InstructionStepItem::ColorImage(Color newColor) {
    if (!imageToColor) {
        EmptyReference(*this, "InstructionStepItem.ColorImage", "imageToColor");
        return;
    }
    imageToColor->color = newColor;
}

void InstructionStepItemOpenCrate::Describe(Describer<InstructionStepItemOpenCrate>& d) {
    d.Field("baseItem", &InstructionStepItemOpenCrate::baseItem);
}

// ---- InstructionUIHelper ----------------------------------------------------------

void InstructionUIHelper::Describe(Describer<InstructionUIHelper>& d) {
    d.Field("number", &InstructionUIHelper::number);
    d.Field("itens", &InstructionUIHelper::itens);
    d.Field("currentStepElement", &InstructionUIHelper::currentStepElement);
    d.Field("hideElement", &InstructionUIHelper::hideElement);
    d.Field("checkMark", &InstructionUIHelper::checkMark);
    d.Field("openCrate", &InstructionUIHelper::openCrate);
    d.State("currentItem", &InstructionUIHelper::currentItem);
}

// Every step object counts, templates and their copies alike: a normal step's
// number is how many steps were made for the bomb so far, itself included.
InstructionUIHelper::InstructionUIHelper() {
    ++instanciatedInstructions;
}

void InstructionUIHelper::SetupInfo(ModuleClass* module, int /*order*/) {
    if (!number) {
        EmptyReference(*this, "InstructionUIHelper.SetupInfo", "number");
        return;
    }
    number->text = std::to_string(instanciatedInstructions);
    LoadItens();

    auto itemOf = [this](ModuleType kind) {
        auto it = itensDictionary.find(kind);
        return it == itensDictionary.end() ? Ref<InstructionStepItem>() : it->second;
    };
    if (!module) {
        // No module: the screws item stands in.
        currentItem = itemOf(ModuleType::Screws);
        DisableUIs();
        if (currentItem) {
            currentItem->Owner().SetActive(true);
            if (currentItem->styledText)
                currentItem->styledText->text = GetScene().localization.Get(card_terms::kUnscrew);
        }
        return;
    }
    currentItem = itemOf(module->moduleType);
    Show(module->moduleType, module);
}

void InstructionUIHelper::Show(ModuleType kind, ModuleClass* module) {
    DisableUIs();  // at most one item stays visible
    if (!HasStepItem(kind)) return;

    // ---- Kind-specific rows ----
    // Text and tint of the kinds that need their module class go here, one
    // case per kind (a non-toy removable part also switches currentItem to the
    // ColoredButton item here, before it is shown below).
    switch (kind) {
        case ModuleType::Wire:
        case ModuleType::Switch:
        case ModuleType::Toggle:
        case ModuleType::KeyButton:
            if (currentItem) SetupBasicStepRow(*currentItem, *module);
            break;
        case ModuleType::Keypad:
        case ModuleType::Clock:
        case ModuleType::PressureMeter:
        case ModuleType::PullPin:
            if (currentItem) SetupKeypadStepRow(*currentItem, *module);
            break;
        case ModuleType::Button:
        case ModuleType::HoldButton:
        case ModuleType::CoveredButton:
        case ModuleType::RemovablePart:
        case ModuleType::ColoredButton:
        case ModuleType::Batteries: {
            // A removable part that is not a toy part shows as a coloured button.
            auto it = itensDictionary.find(ButtonStepItemKind(*module));
            currentItem = it == itensDictionary.end() ? Ref<InstructionStepItem>() : it->second;
            if (currentItem) SetupButtonStepRow(*currentItem, *module);
            break;
        }
        default:
            break;
    }

    // Part every row shares: show the chosen item, with the module's icon where
    // the kind uses it. A kind the template has no item for shows only the number.
    if (!currentItem) return;
    currentItem->Owner().SetActive(true);
    if (UsesModuleIcon(kind)) {
        if (currentItem->image)
            currentItem->image->sprite = module->instructionImage;
        else
            EmptyReference(*currentItem, "InstructionUIHelper.Show", "image of the item");
    }
    // Text, colour, letter, mark and taps as the module shows them.
    currentItem->modules = {Ref<ModuleClass>(module)};
    PresentCard(*currentItem);
}

void InstructionUIHelper::AddInfo(const std::string& info) {
    if (!currentItem || !currentItem->groupInfo) return;
    if (currentItem->moduleType != ModuleType::Switch &&
        currentItem->moduleType != ModuleType::Toggle)
        return;
    currentItem->AppendText(info);
}

void InstructionUIHelper::AddInfo(ModuleClass& module) {
    AddInfo(module.Label());
    if (!currentItem || !currentItem->groupInfo) return;
    if (currentItem->moduleType != ModuleType::Switch &&
        currentItem->moduleType != ModuleType::Toggle)
        return;
    currentItem->modules.emplace_back(&module);
    PresentCard(*currentItem);
}

void InstructionUIHelper::SetupOpenCrate(ModuleCompletionSpecialEvent& specialEvent) {
    if (specialEvent.usedInstructions) return;  // one crate step per event
    specialEvent.usedInstructions = true;
    LoadItens();
    DisableUIs();
    if (!openCrate || !openCrate->baseItem) {
        EmptyReference(*this, "InstructionUIHelper.SetupOpenCrate",
                       openCrate ? "openCrate.baseItem" : "openCrate");
        return;
    }
    currentItem = openCrate->baseItem;
    // Rows are copies of the filled base row: each starts from the base's own tint.
    const Color baseTint =
        currentItem->imageToColor ? currentItem->imageToColor->color : Color{1, 1, 1, 1};

    const auto& modules = specialEvent.modules;
    for (size_t i = 0; i < modules.size(); ++i) {
        ModuleClass* module = modules[i].Get();
        if (!module) {
            EmptyReference(specialEvent, "InstructionUIHelper.SetupOpenCrate",
                           "modules entry " + std::to_string(i));
            continue;
        }
        if (i > 0 && module->moduleType == currentItem->moduleType && currentItem->groupInfo) {
            AddInfo(*module);  // joins the row above (switches only)
            continue;
        }
        if (i > 0) {
            // A new row, copied from the base row.
            InstructionStepItem& base = *openCrate->baseItem;
            Object* copy = GetScene().Instantiate(base.Owner(), &openCrate->Owner());
            currentItem = CounterpartIn(*copy, base);
            if (!currentItem) {
                GetScene().log.Error(
                    "InstructionUIHelper.SetupOpenCrate: copy of baseItem "
                    "has no row item",
                    copy->Path());
                return;
            }
            currentItem->ClearText();
        }
        currentItem->moduleType = module->moduleType;
        if (currentItem->image)
            currentItem->image->sprite = module->instructionImage;
        else
            EmptyReference(*currentItem, "InstructionUIHelper.SetupOpenCrate", "image of the row");
        if (currentItem->imageToColor) currentItem->imageToColor->color = baseTint;
        currentItem->groupInfo = module->groupInfo;
        // The row says what the module's own card would say, in the player's language.
        currentItem->modules = {Ref<ModuleClass>(module)};
        PresentCard(*currentItem);
    }
    openCrate->Owner().SetActive(true);
}

void InstructionUIHelper::Hide() {
    if (!hideElement) {
        EmptyReference(*this, "InstructionUIHelper.Hide", "hideElement");
        return;
    }
    hideElement->SetActive(true);
}

void InstructionUIHelper::Unhide() {
    if (!hideElement) {
        EmptyReference(*this, "InstructionUIHelper.Unhide", "hideElement");
        return;
    }
    hideElement->SetActive(false);
}

void InstructionUIHelper::SetAsCurrent() {
    if (!currentStepElement) {
        EmptyReference(*this, "InstructionUIHelper.SetAsCurrent", "currentStepElement");
        return;
    }
    currentStepElement->SetActive(true);
}

void InstructionUIHelper::ShowCheckMark() {
    if (checkMark) checkMark->SetActive(true);  // optional
    if (!currentStepElement) {
        EmptyReference(*this, "InstructionUIHelper.ShowCheckMark", "currentStepElement");
        return;
    }
    currentStepElement->SetActive(false);
}

void InstructionUIHelper::LoadItens() {
    for (size_t i = 0; i < itens.size(); ++i) {
        if (!itens[i]) {
            EmptyReference(*this, "InstructionUIHelper.LoadItens",
                           "itens entry " + std::to_string(i));
            continue;
        }
        itensDictionary[itens[i]->moduleType] = itens[i];
    }
}

void InstructionUIHelper::DisableUIs() {
    for (auto& [kind, item] : itensDictionary)
        if (item) item->Owner().SetActive(false);
}

}  // namespace fb
