#include "game/settings/assisted_records.h"

#include "engine/settings.h"

namespace fb {

std::string AssistedLevelKey(int level) {
    return "AssistedLevel" + std::to_string(level);
}

void RecordLevelFinish(Settings& store, int level, bool firstFinish, bool assisted) {
    const std::string key = AssistedLevelKey(level);
    if (!assisted)
        store.DeleteKey(key);
    else if (firstFinish)
        store.SetInt(key, 1);
    // An assisted replay leaves the level as it was: clean stays clean.
}

bool LevelFinishedOnlyAssisted(const Settings& store, int level) {
    return store.GetInt(AssistedLevelKey(level)) != 0;
}

}  // namespace fb
