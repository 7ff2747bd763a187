// The empty-reference line: one wording wherever it is written, the object's
// path as context, and what happens next after a semicolon when the caller says.
#include <string>

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

class EmptyReferenceTest : public SceneTest {};

TEST_F(EmptyReferenceTest, OneWordingWithAndWithoutWhatHappensNext) {
    Object& bomb = scene.CreateObject("Bomb");
    Object& lid = scene.CreateObject("Lid", &bomb);
    // The component sits on Lid, a child of Bomb, which is where the context "Bomb/Lid" in the
    // first two entries comes from.
    const Component& animator = lid.AddComponent<Animator>();
    EmptyReference(animator, "Lid.Open", "hinge");
    EmptyReference(animator, "Lid.Open", "hinge", "the lid stays shut");
    // With a log in place of a component there is no object to take a path from, so the caller
    // passes it as text; the next call omits it and gets an empty context.
    EmptyReference(scene.log, "Lid.Close", "hinge", "Bomb/Lid", "the lid stays open");
    EmptyReference(scene.log, "Lid.Close", "hinge");

    struct Expected {
        const char* text;
        const char* context;
    };
    const Expected expected[] = {
        {"Lid.Open: hinge is empty", "Bomb/Lid"},
        {"Lid.Open: hinge is empty; the lid stays shut", "Bomb/Lid"},
        {"Lid.Close: hinge is empty; the lid stays open", "Bomb/Lid"},
        {"Lid.Close: hinge is empty", ""},
    };
    // Must stop the test on a mismatch, because the loop indexes the log by position. Entries are
    // matched with the calls in the order they were made.
    ASSERT_EQ(scene.log.entries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const LogEntry& entry = scene.log.entries[i];
        EXPECT_EQ(entry.level, LogLevel::Error) << i;
        EXPECT_EQ(entry.text, expected[i].text) << i;
        EXPECT_EQ(entry.context, expected[i].context) << i;
    }
}

}  // namespace
}  // namespace fb::test
