#pragma once
// The phone's vibrator, reached through JNI: an engine Vibrator that a phone
// build installs as scene.vibrator. It makes exactly the calls a phone's
// vibrator service answers:
//
//   activity.getSystemService("vibrator")   (Ljava/lang/String;)Ljava/lang/Object;
//   vibrator.vibrate(milliseconds)          (J)V
//   vibrator.vibrate(pattern, repeat)       ([JI)V
//   vibrator.cancel()                       ()V
//
// The activity and its service are looked up once, on the first request, and
// kept as global references (with the VM that reached them) until the vibrator
// is destroyed. A missing activity or service turns vibration off with one
// warning. A Java exception thrown by any call is cleared and logged as an
// error; the game goes on. Requests may come from any one thread at a time: a
// thread the VM does not know is attached for the call only.
//
// Only jni.h is needed, so this builds on the desktop (tested against a real
// JVM) as it will in an NDK build.
#include <jni.h>

#include <functional>
#include <string>

#include "engine/vibrator.h"

namespace fb {

class Log;
namespace jni {
class ScopedEnv;
}

// How the platform gives the current activity: called once, on the first
// request, with that thread's env. It returns the activity (a local or global
// reference; the vibrator keeps its own global one) or null when there is none.
using ActivitySource = std::function<jobject(JNIEnv*)>;

class JniVibrator : public Vibrator {
public:
    // `vm` and `log` must outlive the vibrator (on a phone the VM lives as long
    // as the process; the log is the scene's, like the vibrator itself).
    JniVibrator(JavaVM* vm, ActivitySource activitySource, Log& log);
    ~JniVibrator() override;  // releases the global references
    JniVibrator(const JniVibrator&) = delete;
    JniVibrator& operator=(const JniVibrator&) = delete;

    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;

    // The JNI signatures used, for log lines and tests.
    static constexpr const char* kGetSystemServiceSignature =
        "(Ljava/lang/String;)Ljava/lang/Object;";
    static constexpr const char* kVibrateOnceSignature = "(J)V";
    static constexpr const char* kVibratePatternSignature = "([JI)V";
    static constexpr const char* kCancelSignature = "()V";

private:
    // Looks the service up on the first request; true when `method` (a member,
    // read after the lookup) can be called. `name` names the request in errors.
    bool Ready(const jni::ScopedEnv& scope, const jmethodID& method, const char* name);
    void Initialise(JNIEnv* env);
    // Vibration stays off from now on, with one warning saying why.
    void TurnOff(const std::string& reason);
    jmethodID FindMethod(JNIEnv* env, jclass type, const char* name, const char* signature);
    // Clears and logs an exception thrown by `call`; true when there was none.
    bool Succeeded(JNIEnv* env, const std::string& call);
    void Error(const std::string& text);

    JavaVM* vm = nullptr;
    ActivitySource activitySource;
    Log& log;

    bool initialised = false;
    jobject currentActivity = nullptr;  // global reference
    jobject vibrator = nullptr;         // global reference to the "vibrator" service
    jmethodID vibrateOnce = nullptr;
    jmethodID vibratePattern = nullptr;
    jmethodID cancel = nullptr;
};

}  // namespace fb
