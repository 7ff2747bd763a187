/*
 * Keeps a label's text in step with the current language. Each frame compares the language and
 * term last written with the present ones, and a difference in either fetches the text again.
 */
#include "game/feedback/localized_text.h"

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace fb {

FB_DEFINE_COMPONENT(LocalizedText)

void LocalizedText::Describe(Describer<LocalizedText>& d) {
    d.Field("term", &LocalizedText::term);
    d.Warn("a term that every localization table has", &LocalizedText::MissingTerm);
}

std::string LocalizedText::MissingTerm() const {
    return MissingTermWarning(GetScene().localization, term);
}

void LocalizedText::OnFrame() {
    // A language switch (or a new term) shows on the next frame; otherwise nothing is written.
    if (GetScene().localization.CurrentLanguage() != appliedLanguage || term != appliedTerm)
        Apply();
}

void LocalizedText::Apply() {
    const Localization& localization = GetScene().localization;
    // Both are recorded before a label is looked for, so an object without one is reported once
    // per change and not on every frame.
    appliedLanguage = localization.CurrentLanguage();
    appliedTerm = term;
    const std::string text = localization.Get(term);
    // UIText goes first: on an object with both kinds, the TextMesh is left untouched.
    if (auto* label = Owner().GetComponent<UIText>()) {
        label->text = text;
    } else if (auto* mesh = Owner().GetComponent<TextMesh>()) {
        mesh->text = text;
    } else {
        EmptyReference(*this, "LocalizedText.Apply", "the UIText or TextMesh");
    }
}

}  // namespace fb
