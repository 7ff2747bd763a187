#include "platform/android/jni_env.h"

namespace fb::jni {

namespace {

// Enough for the few references one bridge call makes (a class, a string, an
// array, an exception and its text); the frame grows by itself if a call needs more.
constexpr jint kLocalFrameCapacity = 16;

// The JDK's jni.h declares AttachCurrentThread(void**, void*), the NDK's
// (JNIEnv**, void*). Passing this lets one call site compile against both.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

}  // namespace

ScopedEnv::ScopedEnv(JavaVM* javaVm) : vm(javaVm) {
    if (!vm) {
        failure = "there is no Java VM";
        return;
    }
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        status = vm->AttachCurrentThread(EnvOut{&env}, nullptr);
        attachedHere = status == JNI_OK;
    }
    if (status != JNI_OK || !env) {
        env = nullptr;
        failure =
            "this thread cannot reach the Java VM (JNI status " + std::to_string(status) + ")";
        return;
    }
    if (env->PushLocalFrame(kLocalFrameCapacity) != 0) {
        std::optional<std::string> thrown = TakeException(env);
        failure = "no room for local references (" + thrown.value_or("out of memory") + ")";
        env = nullptr;
        return;
    }
    framePushed = true;
}

ScopedEnv::~ScopedEnv() {
    if (framePushed) env->PopLocalFrame(nullptr);
    if (attachedHere) vm->DetachCurrentThread();
}

std::optional<std::string> TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();

    // The exception's own toString: its class name and message.
    std::string text = "a Java exception that could not be described";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    jstring described = nullptr;
    if (toString && !env->ExceptionCheck())
        described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // describing it failed too: keep the plain text
    } else if (described) {
        if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(described, chars);
        } else {
            env->ExceptionClear();
        }
    }
    env->DeleteLocalRef(described);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace fb::jni
