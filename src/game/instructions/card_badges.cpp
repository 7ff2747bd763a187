/*
 * Turns the modules an instruction item presents into its text, tint and badges. PresentCard is
 * the way in: it drops dead references, writes text and colour, then calls Show, which clears the
 * last card before it fills either the badges of a single module or a group's row of icons. Show
 * also stores the modules, and OnFrame reads them later, so the pips of a single module follow its
 * taps without another PresentCard.
 */
#include "game/instructions/card_badges.h"

#include <cctype>
#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "game/instructions/card_text.h"
#include "game/instructions/instruction_step.h"
#include "game/modules/module_class.h"
#include "game/modules/module_mark.h"

namespace fb {

FB_DEFINE_COMPONENT(CardBadges)

namespace {

void SetText(const Ref<UIText>& label, const std::string& text) {
    if (!label) return;
    label->text = text;
    label->Owner().SetActive(!text.empty());
}

void SetShown(const ObjectRef& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Skips references whose module is gone and keeps the order of the rest, which is the order a
// group is drawn in. The raw pointers are meant for use within the same call.
std::vector<ModuleClass*> Live(const std::vector<Ref<ModuleClass>>& refs) {
    std::vector<ModuleClass*> out;
    for (const auto& ref : refs)
        if (ModuleClass* module = ref.Get()) out.push_back(module);
    return out;
}

// The name a group's entry shows: the one written on the module, else its label.
std::string NameOf(ModuleClass& module) {
    std::string name = module.Look().name;
    if (!name.empty()) return name;
    // The label loses its spaces and goes to upper case, so "sw 1" becomes "SW1". The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
    for (char c : module.Label())
        if (c != ' ') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void CardBadges::Describe(Describer<CardBadges>& d) {
    d.Field("letter", &CardBadges::letter);
    d.Field("markBadge", &CardBadges::markBadge);
    d.Field("markText", &CardBadges::markText);
    d.Field("pips", &CardBadges::pips);
    d.Field("sequence", &CardBadges::sequence);
    d.Field("sequenceEntry", &CardBadges::sequenceEntry);
    d.Field("sequenceSpacing", &CardBadges::sequenceSpacing);
    d.Field("textInSequence", &CardBadges::textInSequence);
    d.Field("pipLit", &CardBadges::pipLit);
    d.Field("pipDim", &CardBadges::pipDim);
    d.Field("pipMiddle", &CardBadges::pipMiddle);
    d.Field("pipStep", &CardBadges::pipStep);
    d.State("modules", &CardBadges::modules);
}

void CardBadges::Clear() {
    modules.clear();
    if (letter) SetShown(letter->Owner().Handle(), false);
    SetShown(markBadge, false);
    // A total of zero hides the pips, since no index lies below it.
    ShowPips(0, 0);
    // Entries of an earlier group, also those copied with a crate row.
    if (sequence)
        for (const auto& child : sequence->Children())
            if (child.get() != sequenceEntry.Get()) GetScene().Destroy(child.get());
    SetShown(sequence, false);
}

void CardBadges::Show(InstructionStepItem& item, const std::vector<ModuleClass*>& shown) {
    // The code below only switches badges on, so without this a reused card would keep the letter
    // or mark of its previous module.
    Clear();
    if (shown.empty()) return;
    for (ModuleClass* module : shown)
        modules.emplace_back(module);
    if (shown.size() > 1) {
        ShowSequence(item, shown);
        return;
    }
    ModuleClass& module = *shown.front();
    // An earlier group may have hidden the icon in ShowSequence, and Clear does not bring it back.
    if (item.image) SetShown(item.image->Owner().Handle(), true);
    const ModuleLook look = module.Look();
    if (letter && look.coloured && !look.letter.empty()) {
        letter->color = InkOn(look.color);
        SetText(letter, look.letter);
    }
    const std::string mark = ModuleMark::Of(module);
    if (!mark.empty()) {
        SetShown(markBadge, true);
        SetText(markText, mark);
    }
    ShowPips(module.TapsInAll(), module.TapsStillNeeded());
}

void CardBadges::OnFrame() {
    // A group shows no pips and an empty card has nothing to count.
    if (modules.size() != 1) return;
    if (ModuleClass* module = modules.front().Get())
        ShowPips(module->TapsInAll(), module->TapsStillNeeded());
}

void CardBadges::ShowPips(int inAll, int stillNeeded) {
    auto rectOf = [this](size_t i) {
        UIImage* pip = i < pips.size() ? pips[i].Get() : nullptr;
        return pip ? pip->Owner().GetComponent<UIRect>() : nullptr;
    };
    const int shown = inAll > 1 ? inAll : 0;  // one tap needs no count
    for (size_t i = 0; i < pips.size(); ++i) {
        UIImage* pip = pips[i].Get();
        if (!pip) continue;
        const int index = static_cast<int>(i);
        SetShown(pip->Owner().Handle(), index < shown);
        // Pips go dim from the right: with 3 taps in all and 2 still needed, pips 0 and 1 are lit
        // and pip 2 is dim.
        pip->color = index < stillNeeded ? pipLit : pipDim;
        // Three pips sit at -1, 0 and +1 steps from pipMiddle, two at -0.5 and +0.5.
        if (UIRect* rect = rectOf(i); rect && index < shown && pipStep != Vec2(0, 0))
            rect->anchoredPosition = pipMiddle + pipStep * (static_cast<float>(index) -
                                                            0.5f * static_cast<float>(shown - 1));
    }
}

void CardBadges::ShowSequence(InstructionStepItem& item, const std::vector<ModuleClass*>& shown) {
    if (!sequence || !sequenceEntry) {
        EmptyReference(*this, "CardBadges.ShowSequence", sequence ? "sequenceEntry" : "sequence",
                       "the group shows as one icon");
        return;
    }
    if (item.image) SetShown(item.image->Owner().Handle(), false);
    SetShown(sequence, true);
    // Three entries give a middle of 1, so with a spacing of 60 they land at x = -60, 0 and 60.
    const float middle = 0.5f * static_cast<float>(shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        Object* entry = GetScene().Instantiate(*sequenceEntry, sequence.Get());
        if (!entry) continue;
        // The template is kept inactive, so its copy has to be switched on.
        entry->SetActive(true);
        if (auto* rect = entry->GetComponent<UIRect>())
            rect->anchoredPosition.x = (static_cast<float>(i) - middle) * sequenceSpacing;
        if (Object* icon = entry->FindChild("Icon"))
            if (auto* image = icon->GetComponent<UIImage>())
                image->sprite = shown[i]->instructionImage;
        if (Object* label = entry->FindChild("Label"))
            if (auto* text = label->GetComponent<UIText>()) text->text = NameOf(*shown[i]);
        // An arrow leads to the next entry, so the last entry hides its own.
        if (Object* arrow = entry->FindChild("Arrow")) arrow->SetActive(i + 1 < shown.size());
    }
}

void PresentCard(InstructionStepItem& item) {
    const std::vector<ModuleClass*> shown = Live(item.modules);
    CardBadges* badges = item.badges.Get();
    if (shown.empty()) {
        if (badges) badges->Clear();
        return;
    }
    ModuleClass& first = *shown.front();
    const Localization& localization = item.GetScene().localization;
    std::string text = CardText(first, localization);
    if (shown.size() > 1 && !badges) {
        // No sequence to draw: the names, in order, say it.
        text.clear();
        for (ModuleClass* module : shown)
            text += (text.empty() ? "" : " > ") + NameOf(*module);
    } else if (shown.size() > 1) {
        text = badges->textInSequence ? localization.Get(card_terms::kInOrder) : "";
    }
    SetText(item.styledText, text);

    const ModuleLook look = first.Look();
    // The tint is one module's colour, so a group leaves it alone.
    if (look.coloured && shown.size() == 1) {
        if (item.imageToColor) item.imageToColor->color = look.color;
        // The card writes the module's letter itself; a plain swatch carries none.
        if (item.image && item.image->sprite == "swatch") item.image->sprite = "";
    }
    // Show gets the filtered list, which is why it can dereference the pointers without checking
    // them.
    if (badges) badges->Show(item, shown);
}

}  // namespace fb
