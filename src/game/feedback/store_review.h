#pragma once
// The store review request: one shared object whose request only writes
// "Asked for review" to the log. A phone build would open the platform's
// review dialog here.
#include "engine/component.h"
#include "engine/handle.h"

namespace fb {

class Log;

class StoreReview : public Component {
    FB_COMPONENT(StoreReview, Component)
public:
    static Ref<StoreReview> instance;  // the one review object of the application

    // Writes "Asked for review" to `log`: a request needs no review object
    // in the scene. The log is the caller's scene's (the engine has no
    // process-wide one).
    static void CallForReview(Log& log);

protected:
    void OnCreate() override;  // a second review object removes itself
    void OnDestroy() override;
};

}  // namespace fb
