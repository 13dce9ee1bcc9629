#pragma once
// Which thread may run a function, stated where the function starts and
// checked there:
//
//     ZUNO_EXPECT_THREAD(on_io_thread(), "the thread running its io_context");
//
// The check is made in builds configured with ZUNO_THREAD_CHECKS (a CMake
// option, on by default in the sanitizer and fuzz builds, where the tests
// run). Elsewhere the condition is compiled but never evaluated: the
// program's release build pays nothing for it.
//
// A broken rule names the function and the thread it needs on standard
// error and aborts, unless a handler of one's own is installed (tests do,
// to see a breach without ending).

namespace Zuno {

// Told of a broken rule, on the thread that broke it: the function's
// signature and the thread it needs. It must not log through Qt (the message
// handler has a rule of its own).
using ThreadRuleBreach = void (*)(const char* function, const char* rule);

// Installs `handler` (null: the default, which aborts) and returns the one
// it replaces.
ThreadRuleBreach setThreadRuleBreach(ThreadRuleBreach handler);

// What ZUNO_EXPECT_THREAD calls when its condition is false.
void threadRuleBroken(const char* function, const char* rule);

// Whether this build checks the rules.
#if defined(ZUNO_THREAD_CHECKS)
inline constexpr bool kThreadRulesChecked = true;
#else
inline constexpr bool kThreadRulesChecked = false;
#endif

} // namespace Zuno

#if defined(ZUNO_THREAD_CHECKS)
#define ZUNO_EXPECT_THREAD(onRightThread, rule) \
    ((onRightThread) ? static_cast<void>(0) : ::Zuno::threadRuleBroken(__PRETTY_FUNCTION__, rule))
#else
#define ZUNO_EXPECT_THREAD(onRightThread, rule) \
    static_cast<void>(sizeof(static_cast<bool>(onRightThread)) + sizeof(rule))
#endif
