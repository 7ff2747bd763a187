/*
 * Keeps a running total of presses and writes one sentence about it to the log and then to an
 * optional label.
 */
#include "game/demo/click_counter.h"

#include "engine/errors.h"
#include "engine/reflect.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(ClickCounter)

void ClickCounter::Describe(Describer<ClickCounter>& d) {
    d.Field("label", &ClickCounter::label).State("count", &ClickCounter::count);
    d.Operation("Count", &ClickCounter::Count);
}

void ClickCounter::Count() {
    ++count;
    std::string text =
        "Button pressed " + std::to_string(count) + (count == 1 ? " time" : " times");
    GetScene().log.Line(text);
    // The total and the log line are already done by here, so without a label only the on-screen
    // text is lost.
    if (!label) {
        EmptyReference(*this, "ClickCounter.Count", "label");
        return;
    }
    label->text = text;
}

}  // namespace fb
