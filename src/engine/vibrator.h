#pragma once
// The device's vibrator, as the platform offers it to the game. The scene holds
// one (scene.vibrator): a RecordingVibrator by default, so that tests and
// scripted runs can see every request; the desktop has no vibrator and installs
// a NullVibrator; a phone build gives its own.
#include <cstdint>
#include <functional>
#include <vector>

namespace fb {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    // Vibrates once for `milliseconds`.
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Plays a pattern of alternating off/on durations in milliseconds (starting
    // with a pause); `repeat` is the index to loop back to, or -1 for once.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    // Stops whatever vibration is going on.
    virtual void Cancel() = 0;
};

// A vibrator that does nothing (desktop).
class NullVibrator : public Vibrator {
public:
    void Vibrate(int64_t) override {}
    void Vibrate(const std::vector<int64_t>&, int) override {}
    void Cancel() override {}
};

enum class VibrationKind { Once, Pattern, Cancel };

// One request as the vibrator saw it.
struct VibrationRequest {
    double time = 0;  // clock time of the request (the scene's game time)
    VibrationKind kind = VibrationKind::Once;
    int64_t milliseconds = 0;      // Once
    std::vector<int64_t> pattern;  // Pattern
    int repeat = -1;               // Pattern
};

// A vibrator that records every request with the time it came.
class RecordingVibrator : public Vibrator {
public:
    // `clock` gives the time now in seconds (none: always 0). It must outlive
    // the vibrator: the scene's own one points into the scene.
    explicit RecordingVibrator(std::function<double()> clock = {});

    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;

    const std::vector<VibrationRequest>& Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }

private:
    double Now() const { return clock ? clock() : 0.0; }

    std::function<double()> clock;
    std::vector<VibrationRequest> requests;
};

}  // namespace fb
