/*
 * Hands the game's component classes to a type registry that the caller supplies, one Add call per
 * class. The class travels as a template argument, so a header included above has to declare it
 * before its line compiles. The list is written by hand and runs straight through, without
 * conditions or stored state, so a new component class needs a line here as well as its header.
 */
#include "game/game_types.h"

#include "engine/reflect.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/controller/bomb_moments.h"
#include "game/controller/extra_life_window.h"
#include "game/controller/module_close_up.h"
#include "game/controller/saved_progress_loader.h"
#include "game/controller/tool_widgets.h"
#include "game/demo/click_counter.h"
#include "game/demo/drag_rotator.h"
#include "game/demo/tap_picker.h"
#include "game/feedback/change_language_button.h"
#include "game/feedback/debris_burst.h"
#include "game/feedback/localized_text.h"
#include "game/feedback/press_highlight.h"
#include "game/feedback/save_run_entry.h"
#include "game/feedback/store_review.h"
#include "game/feedback/timed_destroy.h"
#include "game/feedback/turntable.h"
#include "game/feedback/ui_feedback.h"
#include "game/instructions/card_badges.h"
#include "game/instructions/instructions_panel.h"
#include "game/instructions/module_hints.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/modes/bomb_game_manager_daily.h"
#include "game/modes/bomb_game_manager_preview.h"
#include "game/modes/endless_mode_bomb_setup.h"
#include "game/modules/battery_remove_script.h"
#include "game/modules/blocking_panel_script.h"
#include "game/modules/button_module_script.h"
#include "game/modules/button_press.h"
#include "game/modules/clock_script.h"
#include "game/modules/covered_button_module_script.h"
#include "game/modules/crate_event.h"
#include "game/modules/key_button_script.h"
#include "game/modules/keypad_script.h"
#include "game/modules/material_randomizer.h"
#include "game/modules/module_mark.h"
#include "game/modules/object_visual_removal.h"
#include "game/modules/pressure_meter_module.h"
#include "game/modules/pull_module_script.h"
#include "game/modules/removable_parts_scripts.h"
#include "game/modules/tap_lamps.h"
#include "game/modules/toggle_switch_module_script.h"
#include "game/modules/wire_script.h"
#include "game/screens/level_selection.h"
#include "game/screens/progression_bar.h"
#include "game/screens/screen_fade.h"
#include "game/screens/screens.h"
#include "game/settings/settings_screen.h"
#include "game/wireorder/game_manager.h"
#include "game/wireorder/level_config.h"
#include "game/wireorder/localized_label.h"
#include "game/wireorder/points_animation_manager.h"
#include "game/wireorder/settings_manager.h"
#include "game/wireorder/wire_look.h"

namespace fb {

// The registry is only borrowed for the call and nothing here remembers it, so another registry
// can be filled by a second call. Each class is listed once; check for an existing line before
// adding one.
void RegisterGameTypes(TypeRegistry& registry) {
    registry.Add<ClickCounter>();
    registry.Add<DragRotator>();
    registry.Add<TapPicker>();
    registry.Add<BombGameManager>();
    registry.Add<ModuleCloseUp>();
    // Add takes exactly the class it names, so the line for BombGameManager does not cover the
    // managers of the single modes.
    registry.Add<BombGameManagerCasual>();
    registry.Add<BombGameManagerPreview>();
    registry.Add<BombGameManagerDaily>();
    // Brings the operation "SaveLastRun", the name under which its Describe exposes the method
    // that a button calls.
    registry.Add<SaveRunEntry>();
    registry.Add<EndlessModeBombSetup>();
    registry.Add<BombInfo>();
    registry.Add<StatusLight>();
    registry.Add<BombDeparture>();
    registry.Add<BombsLevelConfig>();
    registry.Add<ExtraLifeWindow>();
    registry.Add<SavedProgressLoader>();
    registry.Add<ToolChangeButtonInfo>();
    registry.Add<ToolUnlockScript>();
    registry.Add<PressHighlight>();
    registry.Add<ChangeLanguageButton>();
    registry.Add<SettingsScreen>();
    registry.Add<LocalizedText>();
    // Unlike TimedDestroy below, this class declares no Describe, so it names no fields or state
    // of its own.
    registry.Add<StoreReview>();
    registry.Add<TimedDestroy>();
    registry.Add<DebrisBurst>();
    registry.Add<Turntable>();
    registry.Add<UIFeedback>();
    registry.Add<InstructionsPanel>();
    registry.Add<ModuleHints>();
    registry.Add<InstructionUIHelper>();
    // For a further crate row, InstructionUIHelper copies the base row's object and casts the
    // component at the same index to this class. If the copy has no such component, the remaining
    // rows are not built.
    registry.Add<InstructionStepItem>();
    registry.Add<InstructionStepItemOpenCrate>();
    // CardText receives a ModuleClass and finds the concrete class by dynamic_cast. The concrete
    // modules below therefore need their own lines: a clock made as a plain ModuleClass would fail
    // the cast and its card would lose the hour.
    registry.Add<ModuleClass>();
    registry.Add<ModuleCompletionSpecialEvent>();
    registry.Add<ModuleSpecialEventHelper>();
    registry.Add<WireScript>();
    registry.Add<ToggleSwitchModuleScript>();
    registry.Add<KeyButtonScript>();
    registry.Add<KeypadScript>();
    registry.Add<ClockScript>();
    registry.Add<PressureMeterModule>();
    registry.Add<ButtonPress>();
    registry.Add<PullModuleScript>();
    registry.Add<ButtonModuleScript>();
    registry.Add<CoveredButtonModuleScript>();
    registry.Add<RemovablePartsScripts>();
    registry.Add<FuseAnimationControl>();
    registry.Add<BatteryRemoveScript>();
    registry.Add<BlockingPanelScript>();
    registry.Add<ObjectVisualRemoval>();
    registry.Add<MaterialRandomizer>();
    registry.Add<ModuleMark>();
    registry.Add<TapLamps>();
    // An item's reference to this class may be empty; PresentCard then writes a group's names as
    // text instead of drawing icons.
    registry.Add<CardBadges>();
    registry.Add<PointerHandler>();
    registry.Add<DefaultScreen>();
    registry.Add<GameScreen>();
    registry.Add<MenuScreen>();
    registry.Add<LevelSelectionScreen>();
    registry.Add<ScreenFade>();
    registry.Add<ProgressionBarUIHelper>();
    registry.Add<LevelSelectionManager>();
    registry.Add<LevelSelectorHelper>();
    // GameManager and SettingsManager are separate classes from BombGameManager and SettingsScreen
    // above, so both sets of lines are needed.
    registry.Add<GameManager>();
    registry.Add<LevelConfig>();
    registry.Add<LocalizedLabel>();
    registry.Add<PointsAnimationManager>();
    registry.Add<SettingsManager>();
    registry.Add<WireLook>();
}

}  // namespace fb
