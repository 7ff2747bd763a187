/*
 * Turns vibration requests into JNI calls on a Java service object. Each request opens a
 * ScopedEnv, passes through Ready, which runs Initialise the first time, then makes its call and
 * hands the outcome to Succeeded. The requests share one piece of state: initialised set while
 * vibrator is null means vibration is off for good, and they then return before touching the VM.
 */
#include "platform/android/jni_vibrator.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/android/jni_env.h"

namespace fb {

namespace {

constexpr const char* kTag = "ANDROID: ";
constexpr const char* kServiceName = "vibrator";  // the argument of getSystemService

// Joins name and signature, as in "vibrate(J)V", so that a log line tells the two vibrate
// overloads apart.
std::string Call(const char* name, const char* signature) {
    return std::string(name) + signature;
}

}  // namespace

JniVibrator::JniVibrator(JavaVM* javaVm, ActivitySource source, Log& logTo)
    : vm(javaVm), activitySource(std::move(source)), log(logTo) {}

JniVibrator::~JniVibrator() {
    // Both are null when no request got as far as an activity; the thread is then not attached for
    // nothing.
    if (!currentActivity && !vibrator) return;
    jni::ScopedEnv scope(vm);
    if (JNIEnv* env = scope.Get()) {
        env->DeleteGlobalRef(vibrator);
        env->DeleteGlobalRef(currentActivity);
    }
}

void JniVibrator::Vibrate(int64_t milliseconds) {
    if (initialised && !vibrator) return;  // turned off at the first request, with its warning
    jni::ScopedEnv scope(vm);
    if (!Ready(scope, vibrateOnce, "vibrate")) return;
    JNIEnv* env = scope.Get();
    // CallVoidMethod is variadic and converts nothing, so the argument must already have the type
    // that J in the signature stands for.
    env->CallVoidMethod(vibrator, vibrateOnce, static_cast<jlong>(milliseconds));
    Succeeded(env, Call("vibrate", kVibrateOnceSignature));
}

void JniVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (initialised && !vibrator) return;
    jni::ScopedEnv scope(vm);
    if (!Ready(scope, vibratePattern, "vibrate")) return;
    JNIEnv* env = scope.Get();
    // jsize is a signed 32-bit integer, so this must come before the narrowing cast of the length
    // below.
    if (pattern.size() > static_cast<size_t>(std::numeric_limits<jsize>::max()))
        return Error("a vibration pattern of " + std::to_string(pattern.size()) +
                     " durations is too long for a Java array; it is skipped");

    // Copied rather than cast: jlong and int64_t are the same size but not always
    // the same type.
    std::vector<jlong> durations(pattern.begin(), pattern.end());
    jsize length = static_cast<jsize>(durations.size());
    jlongArray array = env->NewLongArray(length);
    if (!Succeeded(env, "NewLongArray")) return;
    if (!array) return Error("NewLongArray gave no array; the vibration pattern is skipped");
    // An empty pattern has nothing to copy, but still reaches vibrate as an array of length 0.
    if (length > 0) env->SetLongArrayRegion(array, 0, length, durations.data());
    env->CallVoidMethod(vibrator, vibratePattern, array, static_cast<jint>(repeat));
    Succeeded(env, Call("vibrate", kVibratePatternSignature));
}

void JniVibrator::Cancel() {
    if (initialised && !vibrator) return;
    jni::ScopedEnv scope(vm);
    if (!Ready(scope, cancel, "cancel")) return;
    JNIEnv* env = scope.Get();
    env->CallVoidMethod(vibrator, cancel);
    Succeeded(env, Call("cancel", kCancelSignature));
}

// The method comes by reference because on the first request it is still null when this is called,
// and Initialise fills it in. A copy would stay null and the first request would be dropped.
bool JniVibrator::Ready(const jni::ScopedEnv& scope, const jmethodID& method, const char* name) {
    if (!scope.Get()) {
        if (!vm) {
            TurnOff("there is no Java VM");  // nothing will change that: say it once
        } else {
            // Nothing is recorded here, so the next request tries to reach the VM again.
            Error(std::string(name) + " skipped: " + scope.Failure());
        }
        return false;
    }
    if (!initialised) Initialise(scope.Get());
    return vibrator && method;  // a missing method was reported when it was looked up
}

void JniVibrator::Initialise(JNIEnv* env) {
    // Set before the lookups, so that they run once whichever return below is taken.
    initialised = true;

    // An empty std::function would throw when called, so it counts as having no activity.
    jobject activity = activitySource ? activitySource(env) : nullptr;
    if (!Succeeded(env, "the activity source")) activity = nullptr;
    if (!activity) return TurnOff("there is no current activity");
    // A local reference would die with the frame of this request's ScopedEnv.
    currentActivity = env->NewGlobalRef(activity);

    jclass activityType = env->GetObjectClass(activity);
    jmethodID getSystemService =
        FindMethod(env, activityType, "getSystemService", kGetSystemServiceSignature);
    jobject service = nullptr;
    if (getSystemService) {
        jstring name = env->NewStringUTF(kServiceName);
        // The exception check comes first, since no further JNI call may be made while one is
        // pending.
        if (Succeeded(env, "NewStringUTF") && name) {
            service = env->CallObjectMethod(activity, getSystemService, name);
            if (!Succeeded(env, "getSystemService(\"vibrator\")")) service = nullptr;
        }
    }
    if (service) vibrator = env->NewGlobalRef(service);
    if (!vibrator) return TurnOff("the activity has no \"vibrator\" service");

    jclass vibratorType = env->GetObjectClass(service);
    // The three lookups stand alone: if one fails, its ID stays null and Ready refuses just the
    // requests that need it.
    vibrateOnce = FindMethod(env, vibratorType, "vibrate", kVibrateOnceSignature);
    vibratePattern = FindMethod(env, vibratorType, "vibrate", kVibratePatternSignature);
    cancel = FindMethod(env, vibratorType, "cancel", kCancelSignature);
}

jmethodID JniVibrator::FindMethod(JNIEnv* env, jclass type, const char* name,
                                  const char* signature) {
    jmethodID method = env->GetMethodID(type, name, signature);
    // GetMethodID throws when the method is missing; clearing that here lets the next lookup go
    // ahead.
    std::optional<std::string> thrown = jni::TakeException(env);
    if (thrown || !method) {
        Error("no method " + Call(name, signature) + " (" + thrown.value_or("not found") +
              "); those calls are skipped");
        return nullptr;
    }
    return method;
}

bool JniVibrator::Succeeded(JNIEnv* env, const std::string& call) {
    std::optional<std::string> thrown = jni::TakeException(env);
    if (!thrown) return true;
    Error(call + " threw " + *thrown);
    return false;
}

void JniVibrator::TurnOff(const std::string& reason) {
    // Needed when Ready calls this without a VM, as Initialise has not run then.
    initialised = true;
    log.Warning(kTag + reason + "; vibration is off");
}

void JniVibrator::Error(const std::string& text) {
    log.Error(kTag + text);
}

}  // namespace fb
