// Cost of one vibration request through the JNI bridge: from a thread the VM
// already knows, and from one it does not (the game's native thread on a
// phone), which the bridge attaches and detaches for every request.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <string>
#include <thread>

#include "engine/log.h"
#include "platform/android/jni_vibrator.h"

namespace fb {
namespace {

// The JVM and one fake activity with its fake vibrator (global references).
struct Java {
    JavaVM* vm = nullptr;
    jobject activity = nullptr;
};

// Started on a thread of its own, which then ends, so that the benchmark's
// thread is not attached until a benchmark attaches it.
const Java& TheJava() {
    static Java java = [] {
        Java made;
        std::thread starter([&made] {
            std::string classPath = std::string("-Djava.class.path=") + FUSEBOX_FAKE_CLASSES;
            std::string heap = "-Xmx512m";  // the fake keeps a line per call
            JavaVMOption options[] = {{classPath.data(), nullptr}, {heap.data(), nullptr}};
            JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
            JNIEnv* env = nullptr;
            if (JNI_CreateJavaVM(&made.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
                made.vm = nullptr;
                return;
            }
            jclass vibratorType = env->FindClass("fusebox/fake/Vibrator");
            jclass activityType = env->FindClass("fusebox/fake/Activity");
            if (!vibratorType || !activityType) return;
            jobject vibrator =
                env->NewObject(vibratorType, env->GetMethodID(vibratorType, "<init>", "()V"));
            jobject activity = env->NewObject(
                activityType,
                env->GetMethodID(activityType, "<init>", "(Lfusebox/fake/Vibrator;)V"), vibrator);
            made.activity = env->NewGlobalRef(activity);
            made.vm->DetachCurrentThread();
        });
        starter.join();
        return made;
    }();
    return java;
}

void Vibrations(benchmark::State& state, bool attached) {
    const Java& java = TheJava();
    if (!java.vm || !java.activity) return state.SkipWithError("the JVM or the fakes did not load");
    JNIEnv* env = nullptr;
    if (attached) java.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    Log log;
    JniVibrator vibrator(
        java.vm, [&java](JNIEnv*) { return java.activity; }, log);
    vibrator.Vibrate(1);  // the one lookup
    for (auto _ : state)
        vibrator.Vibrate(100);
    if (log.Count(LogLevel::Error) > 0) state.SkipWithError("the bridge logged errors");
    if (attached) java.vm->DetachCurrentThread();
}

void BM_VibrateFromAnAttachedThread(benchmark::State& state) {
    Vibrations(state, true);
}
BENCHMARK(BM_VibrateFromAnAttachedThread)->Unit(benchmark::kMicrosecond);

void BM_VibrateFromANativeThread(benchmark::State& state) {
    Vibrations(state, false);
}
BENCHMARK(BM_VibrateFromANativeThread)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fb
