#pragma once
// Calling Java from the game's thread through jni.h alone. Nothing here needs an
// Android header, so the same code builds against the desktop JDK's jni.h (where
// it is tested against a real JVM) and the NDK's.
#include <jni.h>

#include <optional>
#include <string>

namespace fb::jni {

// The calling thread's JNIEnv, with a local reference frame, for as long as this
// lives.
//
// A thread the VM does not know yet (one started by native code, as the game
// thread of a plain native activity is) is attached for the scope and detached
// at its end, so the game never leaves a thread attached behind it. A thread
// that was already attached stays attached. Every local reference made in the
// scope is freed at its end: the game's thread runs its loop without returning
// to Java, so nothing else would free them.
class ScopedEnv {
public:
    explicit ScopedEnv(JavaVM* vm);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // The env, or nullptr when the thread could not reach the VM (see Failure).
    JNIEnv* Get() const { return env; }
    // Why there is no env, as a sentence fragment for the log.
    const std::string& Failure() const { return failure; }

private:
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    bool framePushed = false;
    std::string failure;
};

// When a Java exception is pending: clears it and returns its description
// ("java.lang.IllegalStateException: busy"); otherwise nothing. Native code
// must not make further JNI calls with an exception pending, so every call into
// Java is followed by this.
std::optional<std::string> TakeException(JNIEnv* env);

}  // namespace fb::jni
