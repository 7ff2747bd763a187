#pragma once
// One step of the instruction list (InstructionUIHelper): a number, alternative
// contents of which it shows the one that fits the module kind
// (InstructionStepItem), and three markers: current, covered, done.
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "game/shared_types.h"

namespace fb {

class CardBadges;
class ModuleClass;
class ModuleCompletionSpecialEvent;

class InstructionStepItem : public Component {
    FB_COMPONENT(InstructionStepItem, Component)
public:
    ModuleType moduleType = ModuleType::None;
    Ref<UIImage> image;
    Ref<UIText> normalText;
    Ref<UIText> styledText;
    bool groupInfo = false;
    Ref<UIImage> imageToColor;
    Ref<CardBadges> badges;                 // optional: letter, mark, taps, switch order
    std::vector<Ref<ModuleClass>> modules;  // the modules the item presents, in order
    static void Describe(Describer<InstructionStepItem>& d);

    void AppendText(const std::string& text);  // upper-cased, no separator
    void ClearText();
    void ColorImage(Color newColor);
};

class InstructionStepItemOpenCrate : public InstructionStepItem {
    FB_COMPONENT(InstructionStepItemOpenCrate, InstructionStepItem)
public:
    Ref<InstructionStepItem> baseItem;  // first row, template of further rows
    static void Describe(Describer<InstructionStepItemOpenCrate>& d);
};

class InstructionUIHelper : public Component {
    FB_COMPONENT(InstructionUIHelper, Component)
public:
    Ref<UIText> number;
    std::vector<Ref<InstructionStepItem>> itens;
    std::map<ModuleType, Ref<InstructionStepItem>> itensDictionary;
    ObjectRef currentStepElement;
    ObjectRef hideElement;
    ObjectRef checkMark;
    Ref<InstructionStepItemOpenCrate> openCrate;
    Ref<InstructionStepItem> currentItem;
    static int instanciatedInstructions;  // step objects made since the last reset
    static void Describe(Describer<InstructionUIHelper>& d);

    InstructionUIHelper();  // counts itself
    static void ResetInstructionsCounter() { instanciatedInstructions = 0; }

    void SetupInfo(ModuleClass* module, int order);
    void AddInfo(const std::string& info);
    // A further module joining the current item (a switch of a group): its
    // label is appended as above, and the card shows the group in order.
    void AddInfo(ModuleClass& module);
    void SetupOpenCrate(ModuleCompletionSpecialEvent& specialEvent);
    void Hide();
    void Unhide();
    void SetAsCurrent();
    void ShowCheckMark();

private:
    void LoadItens();
    void DisableUIs();
    // One per module kind; each kind's row of the table comes with that kind.
    void Show(ModuleType kind, ModuleClass* module);
};

}  // namespace fb
