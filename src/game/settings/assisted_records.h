#pragma once
// Runs made with an assist on are kept apart from the others, so a best run
// without help stays what it is:
//   - a level is marked while every time it was finished an assist was on
//     (its first finish with an assist sets the mark; a finish without one
//     clears it for good);
//   - Endless keeps its best assisted run under a key of its own, beside the
//     best run made without assists.
// A run counts as assisted when an assist was on at any moment of it.
#include <string>

namespace fb {

class Settings;

inline constexpr const char* kAssistedBestEndlessKey = "HighestEndlessBombCountAssisted";

// "AssistedLevel3" for level index 3: 1 while that level was finished only with assists.
std::string AssistedLevelKey(int level);

// A finish of level `level`; `firstFinish` when it raised the progress.
void RecordLevelFinish(Settings& store, int level, bool firstFinish, bool assisted);
bool LevelFinishedOnlyAssisted(const Settings& store, int level);

}  // namespace fb
