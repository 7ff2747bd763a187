/*
 * Keeps a panel of toggles, volumes and a language entry in step with the player's stored
 * settings. The store is the only lasting state: opening reads it to fill the rows, and each press
 * that changes a setting goes through Edit, which reads the store again, changes one value, writes
 * all of them back and refreshes the labels. Creation applies the stored settings and hides the
 * panel, so they act even if the screen is never opened. The language entry goes round this path
 * and presses a language button instead.
 */
#include "game/settings/settings_screen.h"

#include <algorithm>
#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/feedback/change_language_button.h"
#include "game/feedback/localized_text.h"
#include "game/settings/player_settings.h"

namespace fb {

namespace {

constexpr const char* kOnTerm = "ON";
constexpr const char* kOffTerm = "OFF";

// Stops at either end instead of refusing the step: 95 and a step of 10 give 100, and from there
// the next press down gives 90.
int Step(int volume, int by) {
    return std::clamp(volume + by, 0, 100);
}

}  // namespace

Ref<SettingsScreen> SettingsScreen::instance;

FB_DEFINE_COMPONENT(SettingsScreen)

void SettingsScreen::Describe(Describer<SettingsScreen>& d) {
    d.Field("panel", &SettingsScreen::panel);
    d.Field("musicToggle", &SettingsScreen::musicToggle);
    d.Field("effectsToggle", &SettingsScreen::effectsToggle);
    d.Field("vibrationToggle", &SettingsScreen::vibrationToggle);
    d.Field("slowClockToggle", &SettingsScreen::slowClockToggle);
    d.Field("tapToHoldToggle", &SettingsScreen::tapToHoldToggle);
    d.Field("colourBlindToggle", &SettingsScreen::colourBlindToggle);
    d.Field("musicVolumeText", &SettingsScreen::musicVolumeText);
    d.Field("effectsVolumeText", &SettingsScreen::effectsVolumeText);
    d.Field("languageRow", &SettingsScreen::languageRow);
    d.Field("onColor", &SettingsScreen::onColor);
    d.Field("offColor", &SettingsScreen::offColor);
    d.Operation("Open", &SettingsScreen::Open);
    d.Operation("Close", &SettingsScreen::Close);
    d.Operation("ToggleMusic", &SettingsScreen::ToggleMusic);
    d.Operation("MusicQuieter", &SettingsScreen::MusicQuieter);
    d.Operation("MusicLouder", &SettingsScreen::MusicLouder);
    d.Operation("ToggleEffects", &SettingsScreen::ToggleEffects);
    d.Operation("EffectsQuieter", &SettingsScreen::EffectsQuieter);
    d.Operation("EffectsLouder", &SettingsScreen::EffectsLouder);
    d.Operation("ToggleVibration", &SettingsScreen::ToggleVibration);
    d.Operation("NextLanguage", &SettingsScreen::NextLanguage);
    d.Operation("ToggleSlowClock", &SettingsScreen::ToggleSlowClock);
    d.Operation("ToggleTapToHold", &SettingsScreen::ToggleTapToHold);
    d.Operation("ToggleColourBlind", &SettingsScreen::ToggleColourBlind);
}

void SettingsScreen::OnCreate() {
    // With several screens in a scene the latest one created takes over the reference.
    instance = Ref<SettingsScreen>(this);
    // The stored settings take effect with the scene, before the screen is
    // ever opened (a scene switch or a test's scene gets them too).
    ApplyPlayerSettings(GetScene());
    // A missing panel passes silently here; Open is what reports it.
    if (panel) panel->SetActive(false);
}

void SettingsScreen::OnDestroy() {
    // Cleared only by the screen it refers to, so destroying an older one does not drop a newer
    // one.
    if (instance.Get() == this) instance = {};
}

void SettingsScreen::Open() {
    if (!panel) return EmptyReference(*this, "SettingsScreen.Open", "panel");
    // The rows are filled before the panel appears, so it never shows the state of an earlier
    // visit. Without a store the defaults stand in.
    Show(GetScene().settings ? LoadPlayerSettings(*GetScene().settings) : PlayerSettings{});
    panel->SetActive(true);
}

void SettingsScreen::Close() {
    if (panel) panel->SetActive(false);
}

bool SettingsScreen::IsOpen() const {
    return panel && panel->ActiveSelf();
}

// Storing must come before applying, because ApplyPlayerSettings reads the store and not `s`.
// Loading clamps first: a stored volume of 250 is read as 100, so one press of - writes 90.
// Without a store the press changes nothing, the labels included.
template <typename Change>
void SettingsScreen::Edit(Change change) {
    Scene& scene = GetScene();
    if (!scene.settings) return;
    PlayerSettings s = LoadPlayerSettings(*scene.settings);
    change(s);
    StorePlayerSettings(*scene.settings, s);
    ApplyPlayerSettings(scene);
    Show(s);
}

void SettingsScreen::ToggleMusic() {
    // The volume is kept while the music is off, so switching it on again returns to the same
    // level.
    Edit([](PlayerSettings& s) { s.musicOn = !s.musicOn; });
}
void SettingsScreen::MusicQuieter() {
    // Reaching 0 leaves the on/off flag alone; the two are stored and shown separately.
    Edit([](PlayerSettings& s) { s.musicVolume = Step(s.musicVolume, -kVolumeStep); });
}
void SettingsScreen::MusicLouder() {
    Edit([](PlayerSettings& s) { s.musicVolume = Step(s.musicVolume, kVolumeStep); });
}
void SettingsScreen::ToggleEffects() {
    Edit([](PlayerSettings& s) { s.effectsOn = !s.effectsOn; });
}
void SettingsScreen::EffectsQuieter() {
    Edit([](PlayerSettings& s) { s.effectsVolume = Step(s.effectsVolume, -kVolumeStep); });
}
void SettingsScreen::EffectsLouder() {
    Edit([](PlayerSettings& s) { s.effectsVolume = Step(s.effectsVolume, kVolumeStep); });
}
void SettingsScreen::ToggleVibration() {
    Edit([](PlayerSettings& s) { s.vibrationOn = !s.vibrationOn; });
}
void SettingsScreen::ToggleSlowClock() {
    Edit([](PlayerSettings& s) { s.slowClock = !s.slowClock; });
}
void SettingsScreen::ToggleTapToHold() {
    Edit([](PlayerSettings& s) { s.tapToHold = !s.tapToHold; });
}
void SettingsScreen::ToggleColourBlind() {
    Edit([](PlayerSettings& s) { s.colourBlind = !s.colourBlind; });
}

void SettingsScreen::NextLanguage() {
    if (!languageRow) return EmptyReference(*this, "SettingsScreen.NextLanguage", "languageRow");
    // The row shows the button of the next language; pressing it is the cycle.
    for (int k = 0; k < languageRow->ChildCount(); ++k) {
        Object* child = languageRow->Child(k);
        auto* button = child->GetComponent<ChangeLanguageButton>();
        // Returning at the first match keeps one press to one step, even if SetNewLanguage changes
        // which child is active. ActiveSelf asks about the child's own state, so the row's parents
        // do not matter.
        if (child->ActiveSelf() && button) return button->SetNewLanguage();
    }
    GetScene().log.Error("SettingsScreen.NextLanguage: no language button is shown",
                         languageRow->Path());
}

// A missing toggle label is reported by name and the other rows are still filled; a missing volume
// text is passed over in silence.
void SettingsScreen::Show(const PlayerSettings& s) {
    ShowToggle(musicToggle, s.musicOn, "musicToggle");
    ShowToggle(effectsToggle, s.effectsOn, "effectsToggle");
    ShowToggle(vibrationToggle, s.vibrationOn, "vibrationToggle");
    ShowToggle(slowClockToggle, s.slowClock, "slowClockToggle");
    ShowToggle(tapToHoldToggle, s.tapToHold, "tapToHoldToggle");
    ShowToggle(colourBlindToggle, s.colourBlind, "colourBlindToggle");
    if (musicVolumeText) musicVolumeText->text = std::to_string(s.musicVolume) + "%";
    if (effectsVolumeText) effectsVolumeText->text = std::to_string(s.effectsVolume) + "%";
}

void SettingsScreen::ShowToggle(Ref<LocalizedText>& label, bool on, const char* field) {
    if (!label) return EmptyReference(*this, "SettingsScreen.Show", field);
    label->term = on ? kOnTerm : kOffTerm;
    label->Apply();
    // The colour is optional: a label without a parent, or with a parent that has no image, still
    // gets its word.
    Object* button = label->Owner().Parent();
    if (UIImage* image = button ? button->GetComponent<UIImage>() : nullptr)
        image->color = on ? onColor : offColor;
}

}  // namespace fb
