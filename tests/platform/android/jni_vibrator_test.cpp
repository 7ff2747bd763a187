// The JNI vibrator bridge against a real JVM started in this process, with fake
// Activity and Vibrator classes (java/fusebox/fake) that record what they are
// asked and with which Java types.
#include "platform/android/jni_vibrator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "test_jvm.h"

namespace fb::test {
namespace {

// JNI's FindClass takes class names with slashes instead of dots.
constexpr const char* kVibratorClass = "fusebox/fake/Vibrator";
constexpr const char* kActivityClass = "fusebox/fake/Activity";
// The JNI signature of a constructor that takes the fake vibrator; constructors return V, for
// void.
constexpr const char* kActivityConstructor = "(Lfusebox/fake/Vibrator;)V";

// Gives each test a fresh activity and vibrator in the one JVM that the whole process shares. A
// test drives a bridge, then compares what the Java side recorded, read through Calls and Lookups,
// with what the bridge wrote to the log.
class JniVibratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = TestVm();
        ASSERT_NE(vm, nullptr) << "the JVM did not start (classes in " FUSEBOX_FAKE_CLASSES ")";
        ASSERT_NE(Env(), nullptr);
        log.capture = true;
        NewFakes();
    }
    void TearDown() override { DropFakes(); }

    // A fresh fake activity with its fake vibrator service.
    void NewFakes() {
        // The test with a table of cases calls NewFakes again for each case, so the earlier pair
        // is released first.
        DropFakes();
        // The vibrator comes first because the activity's constructor takes it.
        fakeVibrator = NewGlobal(kVibratorClass, "()V");
        activity = NewGlobal(kActivityClass, kActivityConstructor, fakeVibrator);
        ASSERT_NE(activity, nullptr);
    }
    void DropFakes() {
        if (JNIEnv* env = Env()) {
            env->DeleteGlobalRef(activity);
            env->DeleteGlobalRef(fakeVibrator);
        }
        // Cleared so that a second call does not delete the same references again.
        activity = fakeVibrator = nullptr;
    }

    // The platform's way to the activity: gives the fake one, counting requests.
    ActivitySource Source() {
        // Reads the activity when the bridge asks, not when the source is made. It captures the
        // fixture, which must therefore outlive any request through the bridge.
        return [this](JNIEnv*) {
            ++activityRequests;
            return activity;
        };
    }
    std::unique_ptr<JniVibrator> Bridge() {
        return std::make_unique<JniVibrator>(vm, Source(), log);
    }

    // One line per call, in order of arrival, with the Java type before each argument.
    std::string Calls() { return CallString(fakeVibrator, "calls"); }
    // The service names the activity was asked for; empty if no lookup reached it.
    std::string Lookups() { return CallString(activity, "lookups"); }
    std::vector<std::string> LogLines() const {  // the captured log's texts
        std::vector<std::string> lines;
        for (const LogEntry& e : log.entries)
            lines.push_back(e.text);
        return lines;
    }

    JavaVM* vm = nullptr;
    // Both are global references, because a local one would be valid only on the thread that made
    // it.
    jobject activity = nullptr;
    jobject fakeVibrator = nullptr;
    // Lets a test tell a bridge that keeps the activity from one that asks for it again at each
    // request.
    int activityRequests = 0;
    Log log;
};

TEST_F(JniVibratorTest, LooksTheServiceUpOnceAndSendsEachDurationAsALong) {
    auto bridge = Bridge();
    EXPECT_EQ(Lookups(), "") << "nothing is looked up before the first request";
    bridge->Vibrate(100);
    bridge->Vibrate(800);
    bridge->Vibrate(5'000'000'000);  // does not fit an int: only a long carries it
    // Twenty more requests must reach the same service without another lookup.
    for (int i = 0; i < 20; ++i)
        bridge->Vibrate(100);

    std::string expected = "vibrate(long 100)\nvibrate(long 800)\nvibrate(long 5000000000)";
    for (int i = 0; i < 20; ++i)
        expected += "\nvibrate(long 100)";
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(Lookups(), "vibrator") << "one getSystemService(\"vibrator\") for every request";
    EXPECT_EQ(activityRequests, 1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(JniVibratorTest, PassesPatternsWithTheirRepeatIndexAndCancels) {
    auto bridge = Bridge();
    bridge->Vibrate({0, 50, 100, 50}, 2);
    // An empty pattern is still handed over, as an empty long[], and not dropped on the way.
    bridge->Vibrate({}, -1);
    // Above 2,147,483,647, the largest int, so the pattern's elements must be longs too.
    bridge->Vibrate({0, 4'000'000'000}, -1);
    bridge->Cancel();
    EXPECT_EQ(Calls(),
              "vibrate(long[] [0, 50, 100, 50], int 2)\n"
              "vibrate(long[] [], int -1)\n"
              "vibrate(long[] [0, 4000000000], int -1)\n"
              "cancel()");
    EXPECT_EQ(Lookups(), "vibrator");
    EXPECT_TRUE(log.entries.empty());
}

// The game's own requests, through Haptic and the scene's vibrator.
TEST_F(JniVibratorTest, TheGamesTapAndGameOverShakesArriveAndAThrowingServiceStopsNothing) {
    // This scene has its own log, so the bridge writes there and not to the fixture's.
    Scene scene;
    scene.log.capture = true;
    scene.vibrator = std::make_shared<JniVibrator>(vm, Source(), scene.log);
    auto& game = scene.CreateObject("GameManager").AddComponent<BombGameManager>();
    // The static instance would outlive the scene that owns the game, so the end of the test
    // clears it.
    BombGameManager::instance = &game;

    game.InteractionShake();  // every tap that reaches a module
    game.GameOverShake();
    EXPECT_EQ(Calls(), "vibrate(long 100)\nvibrate(long 800)");

    // From here the fake throws from its methods, but it still records the call first.
    SetBoolean(fakeVibrator, "failing", true);
    game.InteractionShake();
    // An exception left pending would spoil later JNI calls; the frames must run on as if nothing
    // had happened.
    for (int i = 0; i < 3; ++i)
        scene.Step(1.0f / 60);
    EXPECT_TRUE(scene.log.Contains(
        "ANDROID: vibrate(J)V threw java.lang.IllegalStateException: vibrator is busy"));
    EXPECT_FALSE(Env()->ExceptionCheck()) << "no Java exception is left pending";
    EXPECT_EQ(scene.time.frameCount, 3) << "the frames went on";

    SetBoolean(fakeVibrator, "failing", false);
    game.InteractionShake();
    // The third entry is the tap that threw and the fourth the tap after it: one failure does not
    // switch vibration off.
    EXPECT_EQ(Calls(),
              "vibrate(long 100)\nvibrate(long 800)\nvibrate(long 100)\nvibrate(long 100)");
    EXPECT_EQ(Lookups(), "vibrator");
    BombGameManager::instance = {};
}

TEST_F(JniVibratorTest, AJavaExceptionFromAnyCallIsClearedAndLoggedAsAnError) {
    struct Case {
        std::function<void(JniVibrator&)> request;
        // The start of the expected line, up to the exception's class; the rest is the same for
        // the three requests.
        const char* error;
    };
    const Case cases[] = {
        {[](JniVibrator& v) { v.Vibrate(100); }, "ANDROID: vibrate(J)V threw "},
        {[](JniVibrator& v) {
             v.Vibrate({0, 100}, -1);
         },
         "ANDROID: vibrate([JI)V threw "},
        {[](JniVibrator& v) { v.Cancel(); }, "ANDROID: cancel()V threw "},
    };
    auto bridge = Bridge();
    SetBoolean(fakeVibrator, "failing", true);
    for (const Case& c : cases) {
        // Emptied so that each request must add exactly one line of its own.
        log.entries.clear();
        c.request(*bridge);
        EXPECT_FALSE(Env()->ExceptionCheck()) << c.error;
        // An assertion that stops the test, because the lines below read entry 0.
        ASSERT_EQ(log.entries.size(), 1u) << c.error;
        EXPECT_EQ(log.entries[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries[0].text,
                  std::string(c.error) + "java.lang.IllegalStateException: vibrator is busy");
    }
    // The same bridge goes on working once the service does, with the three failed calls still on
    // record.
    SetBoolean(fakeVibrator, "failing", false);
    bridge->Vibrate(100);
    EXPECT_EQ(Calls(),
              "vibrate(long 100)\nvibrate(long[] [0, 100], int -1)\ncancel()\n"
              "vibrate(long 100)");
}

TEST_F(JniVibratorTest, WithoutAServiceToCallEveryRequestDoesNothingAfterOneMessage) {
    const std::string off = "; vibration is off";
    // One way for the service to be out of reach, and what the log and the activity must show for
    // it.
    struct Case {
        const char* name;
        const char* activityFlag;  // set on the fake activity, or nullptr
        bool withActivity;
        bool withVm;
        // Empty where the bridge cannot get as far as asking an activity for the service.
        const char* lookups;
        std::vector<std::string> lines;  // the log, line by line (each line's start)
    };
    const Case cases[] = {
        {"no VM", nullptr, true, false, "", {"ANDROID: there is no Java VM" + off}},
        {"no activity", nullptr, false, true, "", {"ANDROID: there is no current activity" + off}},
        {"no service",
         "withoutVibrator",
         true,
         true,
         "vibrator",
         {"ANDROID: the activity has no \"vibrator\" service" + off}},
        {"lookup throws",
         "lookupThrows",
         true,
         true,
         "vibrator",
         {"ANDROID: getSystemService(\"vibrator\") threw java.lang.SecurityException: "
          "no permission for vibrator",
          "ANDROID: the activity has no \"vibrator\" service" + off}},
        // The JVM words the NoSuchMethodError in its own way: only the start is ours.
        {"not a vibrator",
         "serviceOfAnotherKind",
         true,
         true,
         "vibrator",
         {"ANDROID: no method vibrate(J)V (java.lang.NoSuchMethodError",
          "ANDROID: no method vibrate([JI)V (java.lang.NoSuchMethodError",
          "ANDROID: no method cancel()V (java.lang.NoSuchMethodError"}},
    };
    for (const Case& c : cases) {
        // A new pair per case, so that flags and recorded lookups do not carry over from the case
        // before.
        NewFakes();
        log.entries.clear();
        activityRequests = 0;
        if (c.activityFlag) SetBoolean(activity, c.activityFlag, true);
        ActivitySource source = Source();
        // Replaced by a source that still counts the request but has no activity to give.
        if (!c.withActivity)
            source = [this](JNIEnv*) -> jobject {
                ++activityRequests;
                return nullptr;
            };
        JniVibrator bridge(c.withVm ? vm : nullptr, source, log);
        // Four requests of three kinds: whichever comes first finds the trouble and logs it, and
        // the others must add no line.
        bridge.Vibrate(100);
        bridge.Vibrate({0, 100}, 0);
        bridge.Cancel();
        bridge.Vibrate(800);

        std::vector<std::string> lines = LogLines();
        // Checked first, because the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        // Compares only as much of the line as the case spells out, so the JVM's own wording may
        // follow it.
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, c.lines[i].size()), c.lines[i]) << c.name;
        EXPECT_EQ(Calls(), "") << c.name;
        EXPECT_EQ(Lookups(), c.lookups) << c.name << ": looked up once at most";
        EXPECT_LE(activityRequests, 1) << c.name;
        EXPECT_FALSE(Env()->ExceptionCheck()) << c.name;
    }
}

TEST_F(JniVibratorTest, AThreadTheVmDoesNotKnowIsAttachedForTheCallOnly) {
    auto bridge = Bridge();
    // Starts as the opposite of the expected result, so JNI_EDETACHED must come from the thread
    // itself.
    jint afterwards = JNI_OK;
    std::thread gameThread([&] {
        bridge->Vibrate(100);  // the first request: the lookup happens on this thread
        bridge->Cancel();
        JNIEnv* env = nullptr;
        // GetEnv reports whether this thread is attached and does not attach it, so asking leaves
        // the answer unchanged.
        afterwards = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    });
    // The result is read after the join, when the thread can no longer write it.
    gameThread.join();
    EXPECT_EQ(afterwards, JNI_EDETACHED) << "the bridge leaves no thread attached behind it";

    // A thread that attached itself stays attached.
    std::thread javaThread([&] {
        JNIEnv* env = nullptr;
        // An assertion in a lambda leaves only the lambda, not the test.
        ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        bridge->Vibrate(800);
        afterwards = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        // The thread attached itself, so it must also detach itself before it ends.
        vm->DetachCurrentThread();
    });
    javaThread.join();
    EXPECT_EQ(afterwards, JNI_OK);
    EXPECT_EQ(Calls(), "vibrate(long 100)\ncancel()\nvibrate(long 800)");
    EXPECT_TRUE(log.entries.empty());
}

// The platform may hand over a local reference that dies with the call that got
// it: the bridge keeps its own global references, and lets go of them at the end.
TEST_F(JniVibratorTest, HoldsTheActivityAndServiceUntilItIsDestroyed) {
    JNIEnv* env = Env();
    // Weak references do not keep an object alive, so they show whether anything else still does.
    jweak activityWeak = nullptr;
    jweak serviceWeak = nullptr;
    auto bridge = std::make_unique<JniVibrator>(
        vm,
        [&](JNIEnv* callEnv) -> jobject {
            jobject service = NewGlobal(kVibratorClass, "()V");
            jobject global = NewGlobal(kActivityClass, kActivityConstructor, service);
            // Stands in for the platform's short-lived reference. With both globals deleted below,
            // this local alone keeps the activity alive, and the activity its service.
            jobject local = callEnv->NewLocalRef(global);
            activityWeak = callEnv->NewWeakGlobalRef(local);
            serviceWeak = callEnv->NewWeakGlobalRef(service);
            callEnv->DeleteGlobalRef(global);
            callEnv->DeleteGlobalRef(service);
            return local;
        },
        log);
    bridge->Vibrate(100);
    // Without references of the bridge's own, both objects would be free to go here.
    CollectGarbage();
    // A weak reference compares equal to null once its object has been collected.
    EXPECT_FALSE(env->IsSameObject(activityWeak, nullptr)) << "the activity is held";
    EXPECT_FALSE(env->IsSameObject(serviceWeak, nullptr)) << "the service is held";
    bridge->Vibrate(800);
    EXPECT_TRUE(log.entries.empty());

    // This thread stays attached, so a local reference forgotten on it would also keep the objects
    // alive and fail the checks below.
    bridge.reset();
    CollectGarbage();
    EXPECT_TRUE(env->IsSameObject(activityWeak, nullptr)) << "the activity is let go";
    EXPECT_TRUE(env->IsSameObject(serviceWeak, nullptr)) << "the service is let go";
    // The weak references need deleting too, even though their objects are gone.
    env->DeleteWeakGlobalRef(activityWeak);
    env->DeleteWeakGlobalRef(serviceWeak);
}

}  // namespace
}  // namespace fb::test
