#pragma once
// The "save the last run" entry: a control whose Button calls SaveLastRun,
// which hands the player the record of the session so far (the backend's
// Scene::saveLastRun: a download in the browser), to send with a report of a
// fault. Where the backend keeps no record (the desktop records with
// --record FILE instead, scripted runs are their own record) the entry hides
// its object, so no player meets a control that does nothing.
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class SaveRunEntry : public Component {
    FB_COMPONENT(SaveRunEntry, Component)
public:
    static void Describe(Describer<SaveRunEntry>& d);

    void SaveLastRun();

protected:
    void OnFirstFrame() override;
};

}  // namespace fb
