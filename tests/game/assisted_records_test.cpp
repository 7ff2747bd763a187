// Which finishes of a level leave it marked as finished only with assists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/settings.h"
#include "game/settings/assisted_records.h"

namespace fb::test {
namespace {

// Each case replays its finishes through RecordLevelFinish into a store of its own and then reads
// the mark back with LevelFinishedOnlyAssisted. A single finish without an assist, before or after
// an assisted one, is enough to leave the level unmarked.
TEST(AssistedRecordsTest, ALevelStaysMarkedOnlyWhileEveryFinishHadAnAssist) {
    struct Finish {
        bool first, assisted;
    };
    struct Case {
        const char* name;
        std::vector<Finish> finishes;
        bool marked;
    };
    const Case cases[] = {
        {"first finish with an assist", {{true, true}}, true},
        {"first finish without", {{true, false}}, false},
        {"assisted, then replayed without", {{true, true}, {false, false}}, false},
        {"without, then replayed with an assist: clean stays clean",
         {{true, false}, {false, true}},
         false},
        {"assisted, replayed assisted", {{true, true}, {false, true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that a mark left by one sequence cannot decide the next.
        MemorySettings store;
        for (const Finish& f : c.finishes)
            RecordLevelFinish(store, 2, f.first, f.assisted);
        EXPECT_EQ(LevelFinishedOnlyAssisted(store, 2), c.marked);
        // Only level 2 was recorded, so a mark on level 1 would mean that levels share an entry.
        EXPECT_FALSE(LevelFinishedOnlyAssisted(store, 1)) << "other levels are untouched";
    }
}

}  // namespace
}  // namespace fb::test
