#pragma once
// The settings screen: a panel over whatever is shown (the menu, or the game
// paused), opened by the menu's gear button and the pause panel's SETTINGS
// button. Each row's buttons name one operation of this component in their
// onClick; every change is stored at once (player_settings.h) and applied to
// the scene's services, so the next sound, vibration or frame follows it.
//
// Rows, top to bottom: music (on/off, - and +), sound effects (the same),
// vibration, language, then the assists, each with the line that says what it
// does. The free row above DONE (`Card/Extra`) takes an entry of another
// feature: a button there names its own component's operation, and nothing
// here needs to change.
//
// The back key closes the screen first (the controller asks IsOpen).
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/graphic.h"

namespace fb {

class LocalizedText;
struct PlayerSettings;

class SettingsScreen : public Component {
    FB_COMPONENT(SettingsScreen, Component)
public:
    ObjectRef panel;  // shown while the screen is open
    // The ON / OFF words of the toggles; each one's parent is the toggle
    // button, whose colour shows the state too.
    Ref<LocalizedText> musicToggle;
    Ref<LocalizedText> effectsToggle;
    Ref<LocalizedText> vibrationToggle;
    Ref<LocalizedText> slowClockToggle;
    Ref<LocalizedText> tapToHoldToggle;
    Ref<LocalizedText> colourBlindToggle;
    Ref<UIText> musicVolumeText;    // "80%"
    Ref<UIText> effectsVolumeText;  // "80%"
    // The menu's language buttons: the language entry presses the one shown,
    // so both follow the same cycle and the row keeps offering the next one.
    ObjectRef languageRow;
    Color onColor{0.23f, 0.65f, 0.63f, 1};   // a toggle switched on
    Color offColor{0.17f, 0.20f, 0.28f, 1};  // a toggle switched off
    static void Describe(Describer<SettingsScreen>& d);

    // The scene's settings screen (the last one created), or empty.
    static Ref<SettingsScreen> instance;

    void Open();
    void Close();
    bool IsOpen() const;

    void ToggleMusic();
    void MusicQuieter();
    void MusicLouder();
    void ToggleEffects();
    void EffectsQuieter();
    void EffectsLouder();
    void ToggleVibration();
    void NextLanguage();
    void ToggleSlowClock();
    void ToggleTapToHold();
    void ToggleColourBlind();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Reads the stored settings, lets `change` edit them, stores and applies
    // them, and shows the result.
    template <typename Change>
    void Edit(Change change);
    void Show(const PlayerSettings& s);
    void ShowToggle(Ref<LocalizedText>& label, bool on, const char* field);
};

}  // namespace fb
