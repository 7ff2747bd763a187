#pragma once
// A row of small lamps on a module that needs several taps (a button with two
// presses, a key with two turns, a covered button): one lamp per tap in all,
// lit while that tap is still needed. It reads the module on its own object
// every frame (ModuleClass::TapsInAll / TapsStillNeeded), so it follows any
// kind without the kind knowing of it. Lamps past the module's count hide.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/mesh_renderer.h"

namespace fb {

class ModuleClass;

class TapLamps : public Component {
    FB_COMPONENT(TapLamps, Component)
public:
    std::vector<Ref<MeshRenderer>> lamps;  // left to right
    Color litColor{1.0f, 0.80f, 0.22f, 1};
    Color dimColor{0.16f, 0.17f, 0.20f, 1};
    float spacing = 0.1f;  // module units between shown lamps, centred on their parent
    static void Describe(Describer<TapLamps>& d);

    // Lamps shown and lit for a module needing `stillNeeded` of `inAll` taps.
    void ShowTaps(int inAll, int stillNeeded);

protected:
    void OnFrame() override;

private:
    bool reportedNoModule = false;
};

}  // namespace fb
