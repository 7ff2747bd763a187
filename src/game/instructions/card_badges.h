#pragma once
// The parts of an instruction card that repeat what the player sees on the
// module (CardBadges, one per normal step and one per crate row):
//   letter    the palette letter of a coloured module, on its tinted icon
//   mark      the numbered badge of a module that has a look-alike on the bomb
//   pips      the taps still needed (lit) of the taps in all, updated every frame
//   sequence  for a group of switches, one small icon per switch with its
//             name, in the order they must be flipped, arrows between them
// PresentCard fills an item (text, tint, badges) from the modules it shows.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/graphic.h"

namespace fb {

class InstructionStepItem;
class ModuleClass;

class CardBadges : public Component {
    FB_COMPONENT(CardBadges, Component)
public:
    Ref<UIText> letter;              // over the item's icon
    ObjectRef markBadge;             // shown with the module's mark
    Ref<UIText> markText;            // the mark's number
    std::vector<Ref<UIImage>> pips;  // left to right
    ObjectRef sequence;              // parent of the group's entries
    ObjectRef sequenceEntry;         // inactive template entry: Icon, Label, Arrow
    float sequenceSpacing = 60;      // reference units between entries
    bool textInSequence = true;      // the item's text stays beside a sequence
    Color pipLit{1.0f, 0.80f, 0.22f, 1};
    Color pipDim{0.29f, 0.33f, 0.40f, 1};
    // The pips shown are centred on pipMiddle, pipStep apart (reference
    // units); a zero step leaves them where the template put them.
    Vec2 pipMiddle{0, 0};
    Vec2 pipStep{0, 0};
    std::vector<Ref<ModuleClass>> modules;  // what the card shows now
    static void Describe(Describer<CardBadges>& d);

    // Fills the badges for `item` showing `shown` (one module, or a group).
    void Show(InstructionStepItem& item, const std::vector<ModuleClass*>& shown);
    void Clear();  // every badge hidden

protected:
    void OnFrame() override;  // the pips follow the module's taps

private:
    void ShowPips(int inAll, int stillNeeded);
    void ShowSequence(InstructionStepItem& item, const std::vector<ModuleClass*>& shown);
};

// Writes text, tint, letter, mark, pips and sequence of `item` from the
// modules it presents (item.modules), in the player's language.
void PresentCard(InstructionStepItem& item);

}  // namespace fb
