#include "connection/thread_rule.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Zuno {

namespace {

void abortOnBreach(const char* function, const char* rule) {
    // Straight to standard error: the breach may be the log's own.
    std::fprintf(stderr, "thread rule broken: %s must run on %s\n", function, rule);
    std::fflush(stderr);
    std::abort();
}

std::atomic<ThreadRuleBreach> breachHandler{&abortOnBreach};

} // namespace

ThreadRuleBreach setThreadRuleBreach(ThreadRuleBreach handler) {
    return breachHandler.exchange(handler ? handler : &abortOnBreach);
}

void threadRuleBroken(const char* function, const char* rule) { breachHandler.load()(function, rule); }

} // namespace Zuno
