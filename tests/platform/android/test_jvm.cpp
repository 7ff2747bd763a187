/*
 * Starts a real JVM inside the test process and wraps the JNI steps the tests need: making fake
 * Java objects, reading what they recorded, setting their flags and forcing a collection. The
 * helpers get their JNIEnv through Env, which relies on the one JVM that TestVm keeps. They belong
 * on a thread attached to that JVM, such as the one that created it. An unexpected Java exception
 * becomes a test failure and is cleared, so that later JNI calls can go on.
 */
#include "test_jvm.h"

#include <gtest/gtest.h>

namespace fb::test {

namespace {

// Fails the current test on a pending Java exception, clearing it.
void ExpectNoException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();  // prints the Java stack to stderr and clears it
    ADD_FAILURE() << what << " threw a Java exception (printed above)";
}

}  // namespace

// The static runs its initialiser once, so later calls get the same result, a failed start
// included.
JavaVM* TestVm() {
    static JavaVM* vm = []() -> JavaVM* {
        std::string options[] = {
            std::string("-Djava.class.path=") + FUSEBOX_FAKE_CLASSES,
            "-Xcheck:jni",
            "-Xrs",              // leave the process's signals (Ctrl-C) to the test runner
            "-Xmx64m",           // tests run side by side: keep each JVM small
            "-XX:+UseSerialGC",  // one collector thread; System.gc() is a full collection
        };
        JavaVMOption vmOptions[std::size(options)];
        // Each option points into the strings above, which must stay alive until the JVM has been
        // created.
        for (size_t i = 0; i < std::size(options); ++i)
            vmOptions[i] = {options[i].data(), nullptr};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(vmOptions));
        args.options = vmOptions;
        // A misspelt option makes the start fail instead of being passed over.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return nullptr;
        return created;
    }();
    return vm;
}

// Asks without attaching, so a thread unknown to the JVM gets nullptr.
JNIEnv* Env() {
    JNIEnv* env = nullptr;
    if (TestVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

// The caller owns the returned global reference. With the constructor "()V" the argument is not
// read.
jobject NewGlobal(const char* className, const char* constructor, jobject argument) {
    JNIEnv* env = Env();
    jclass type = env->FindClass(className);
    ExpectNoException(env, className);
    if (!type) return nullptr;
    jmethodID init = env->GetMethodID(type, "<init>", constructor);
    ExpectNoException(env, constructor);
    jobject local = init ? env->NewObject(type, init, argument) : nullptr;
    ExpectNoException(env, className);
    jobject global = local ? env->NewGlobalRef(local) : nullptr;
    // The test thread does not return to Java, which would free its local references, so they are
    // deleted by hand.
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(type);
    return global;
}

std::string CallString(jobject object, const char* method) {
    JNIEnv* env = Env();
    jclass type = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(type, method, "()Ljava/lang/String;");
    ExpectNoException(env, method);
    auto text = static_cast<jstring>(id ? env->CallObjectMethod(object, id) : nullptr);
    ExpectNoException(env, method);
    std::string result;
    if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // Copied before the release, after which chars is no longer valid.
        result = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
    return result;
}

void SetBoolean(jobject object, const char* field, bool value) {
    JNIEnv* env = Env();
    jclass type = env->GetObjectClass(object);
    // "Z" is JNI's signature for a boolean field.
    jfieldID id = env->GetFieldID(type, field, "Z");
    ExpectNoException(env, field);
    if (id) env->SetBooleanField(object, id, value ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(type);
}

void CollectGarbage() {
    JNIEnv* env = Env();
    jclass system = env->FindClass("java/lang/System");
    jmethodID gc = env->GetStaticMethodID(system, "gc", "()V");
    env->CallStaticVoidMethod(system, gc);
    ExpectNoException(env, "System.gc");
    env->DeleteLocalRef(system);
}

}  // namespace fb::test
