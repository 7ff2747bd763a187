#pragma once
// The coroutine types under one name on every toolchain: the standard header
// where the library has it, the older experimental one where it does not (the
// browser build's library predates <coroutine>; its compiler accepts both).
#if __has_include(<coroutine>)
#include <coroutine>
namespace fb::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace fb::coro
#else
#include <experimental/coroutine>
namespace fb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace fb::coro
#endif
