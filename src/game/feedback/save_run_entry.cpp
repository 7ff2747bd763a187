/*
 * Passes a button's request on to the scene's saveLastRun callback and logs it.
 */
#include "game/feedback/save_run_entry.h"

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(SaveRunEntry)

void SaveRunEntry::Describe(Describer<SaveRunEntry>& d) {
    d.Operation("SaveLastRun", &SaveRunEntry::SaveLastRun);
}

void SaveRunEntry::OnFirstFrame() {
    if (!GetScene().saveLastRun) Owner().SetActive(false);
}

void SaveRunEntry::SaveLastRun() {
    Scene& scene = GetScene();
    // Checked here too, because the operation can be called before the first frame has hidden the
    // object.
    if (!scene.saveLastRun) return;
    scene.saveLastRun();
    scene.log.Line("Saved the last run");
}

}  // namespace fb
