#pragma once
// Frame routines: C++20 coroutines started on a component. A routine runs at
// once up to its first wait, then the scene resumes it:
//   co_await NextFrame{};        in the routine pass of the next frame
//   co_await WaitSeconds{1.5f};  in the first routine pass at least 1.5 game seconds later
//   co_await EndOfFrame{};       in this frame's end-of-frame pass
//   co_await OtherRoutine();     when that routine (started on the same component) ends
// Game seconds stand still while the time scale is 0.
//
// Write routines as member functions returning Routine; arguments are copied
// into the coroutine frame, so pass values, not references to locals.
#include <exception>
#include <utility>
#include "engine/coroutine_support.h"

namespace fb {

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct EndOfFrame {};

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;
        coro::coroutine_handle<promise_type> child;  // set while waiting on a sub-routine
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Waiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Waiter await_transform(NextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
        Waiter await_transform(WaitSeconds w) {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        Waiter await_transform(EndOfFrame) {
            wait = WaitKind::EndOfFrame;
            return {};
        }
        Waiter await_transform(Routine&& sub) {
            wait = WaitKind::Child;
            child = sub.Release();
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

}  // namespace fb
