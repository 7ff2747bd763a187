/*
 * Keeps a label's text in step with the language by polling: each frame compares the current
 * language with the one last written, and a difference triggers a fresh lookup.
 */
#include "game/wireorder/localized_label.h"

#include "engine/errors.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace fb {

FB_DEFINE_COMPONENT(LocalizedLabel)

void LocalizedLabel::Describe(Describer<LocalizedLabel>& d) {
    d.Field("term", &LocalizedLabel::term);
    d.Warn("a term that every localization table has", &LocalizedLabel::MissingTerm);
}

std::string LocalizedLabel::MissingTerm() const {
    return MissingTermWarning(GetScene().localization, term);
}

void LocalizedLabel::OnEnable() {
    Show();
}

void LocalizedLabel::OnFrame() {
    if (GetScene().localization.CurrentLanguage() != shownLanguage) Show();
}

void LocalizedLabel::Show() {
    // Recorded before the UIText check, so an object without one reports the error once per
    // enabling or language change, not on every frame.
    shownLanguage = GetScene().localization.CurrentLanguage();
    auto* label = Owner().GetComponent<UIText>();
    if (!label) return EmptyReference(*this, "LocalizedLabel.Show", "the UIText of its object");
    label->text = GetScene().localization.Get(term);
}

}  // namespace fb
