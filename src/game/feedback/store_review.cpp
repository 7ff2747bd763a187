/*
 * Keeps one shared review object in a static reference, while the request itself works without it.
 */
#include "game/feedback/store_review.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(StoreReview)

Ref<StoreReview> StoreReview::instance;

void StoreReview::OnCreate() {
    if (instance && instance.Get() != this) {
        GetScene().Destroy(&Owner());
        return;
    }
    instance = Ref<StoreReview>(this);
}

void StoreReview::OnDestroy() {
    // A duplicate that OnCreate destroyed must not clear the first object's reference.
    if (instance.Get() == this) instance = {};
}

void StoreReview::CallForReview(Log& log) {
    log.Line("Asked for review");
}

}  // namespace fb
