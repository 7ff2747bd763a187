/*
 * Appends one VibrationRequest per call, stamped with Now(); fields a kind does not use keep
 * neutral values, such as repeat -1 for a single vibration.
 */
#include "engine/vibrator.h"

namespace fb {

RecordingVibrator::RecordingVibrator(std::function<double()> c) : clock(std::move(c)) {}

void RecordingVibrator::Vibrate(int64_t milliseconds) {
    requests.push_back({Now(), VibrationKind::Once, milliseconds, {}, -1});
}

void RecordingVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    requests.push_back({Now(), VibrationKind::Pattern, 0, pattern, repeat});
}

void RecordingVibrator::Cancel() {
    requests.push_back({Now(), VibrationKind::Cancel, 0, {}, -1});
}

}  // namespace fb
