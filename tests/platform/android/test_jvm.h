#pragma once
// A real JVM inside the test process, and small helpers to make and read the
// fake Android classes of java/fusebox/fake (compiled by the build).
#include <jni.h>

#include <string>

namespace fb::test {

// The process's JVM, started on first use with the fake classes on its class
// path, or nullptr when it cannot start. JNI allows one JVM per process, so it
// lives until the process ends. It runs with -Xcheck:jni: a misused JNI call
// aborts the test instead of passing by luck.
JavaVM* TestVm();

// The calling thread's env (the thread must be attached).
JNIEnv* Env();

// new `className`(args...) as a global reference; `className` is a JNI class
// name ("fusebox/fake/Vibrator"), `constructor` its signature.
jobject NewGlobal(const char* className, const char* constructor, jobject argument = nullptr);

// this.method() for a method returning a String.
std::string CallString(jobject object, const char* method);

// this.field = value for a public boolean field.
void SetBoolean(jobject object, const char* field, bool value);

// Runs a full collection (System.gc(); the test JVM uses the serial collector,
// where that is always a full one).
void CollectGarbage();

}  // namespace fb::test
