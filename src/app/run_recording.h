#pragma once
// Recorded sessions on the app's side: what a windowed session records at its
// start, and `--replay FILE`, which plays a record headless.
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/run_record.h"

namespace fb {

class Scene;
class TypeRegistry;
struct Options;

// Seeds the scene (with --seed, else from the clock) and starts a record of
// the session from the scene's settings, its day and the device's languages
// (`locales`, as the start of the game reads them). Call it after the scene
// has its settings store and its saveLastRun hook, before the content loads.
std::unique_ptr<RunRecorder> StartRecording(Scene& scene, const Options& options,
                                            std::vector<std::string> locales, bool keepText);

// Ends a record with the state hash of the scene as the session left it.
void EndRecording(RunRecorder& recorder, const Scene& scene);

// `fusebox --replay FILE`: reads the record, loads the content as the session
// started and plays its frames. Returns the exit status: 0, 1 when the end
// state differs from the recorded one, 2 when the file or the content cannot
// be read.
int ReplayRecording(const Options& options, const TypeRegistry& types);

}  // namespace fb
