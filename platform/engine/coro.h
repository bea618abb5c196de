#pragma once
// One spelling of the coroutine library types on both toolchains:
//   g++ / libstdc++ (-std=c++20)            : <coroutine>, namespace std
//   emscripten 3.1.6 / clang 14 / libc++ 14 : only <experimental/coroutine>
// Engine code uses Kelvane::co::coroutine_handle and friends, never std:: directly.
//
// None of our awaiters returns a handle from await_suspend: clang 14 lowers that (symmetric
// transfer) to a musttail call, which WebAssembly without the tail-call feature refuses.
// Resumes go through ResumeOutOfLine for the same reason.

#if __has_include(<coroutine>) && defined(__cpp_impl_coroutine) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace Kelvane::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Kelvane::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace Kelvane::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Kelvane::co
#else
#error "no coroutine support: needs -std=c++20 (g++ >= 11 or clang >= 14)"
#endif

namespace Kelvane::co {

// Never inlined: an inlined resume() right before a coroutine returns becomes a musttail
// call under clang 14, a hard error on wasm without tail calls.
[[gnu::noinline]] void ResumeOutOfLine(coroutine_handle<> handle);

}  // namespace Kelvane::co
