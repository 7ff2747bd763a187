#pragma once
// What a traced scripted run shows besides the log: every sound played, every
// vibration and every animation trigger or state, as trace lines
//   [frame 12 t=0.200] sound: one-shot "explosion" volume 0.80 pitch 1.00 (at Effects)
//   [frame 12 t=0.200] vibration: 800 ms
//   [frame 12 t=0.200] animation: trigger "Flash" (at GameScreen/Clock)
// While a guard lives, the scene's audio backend and vibrator are wrapped by
// ones that report each request and hand it on unchanged, and the scene's
// animation watcher is set; the guard puts everything back.
#include <functional>
#include <memory>
#include <string>

namespace fb {

class AudioBackend;
class Scene;
class Vibrator;

class DeviceTraceGuard {
public:
    // `write` gets the text of each event and the path of the object it concerns.
    using Writer = std::function<void(const std::string& text, const std::string& context)>;
    DeviceTraceGuard(Scene& scene, Writer write);
    ~DeviceTraceGuard();
    DeviceTraceGuard(const DeviceTraceGuard&) = delete;
    DeviceTraceGuard& operator=(const DeviceTraceGuard&) = delete;

private:
    Scene& scene;
    std::shared_ptr<AudioBackend> savedAudio;
    std::shared_ptr<Vibrator> savedVibrator;
};

}  // namespace fb
