#pragma once
// The coroutine types under one name for every standard library we build with. Emscripten's libc++ (3.1.6)
// has only the Coroutines TS header, whose types its clang accepts under C++20 too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
