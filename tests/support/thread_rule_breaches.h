#pragma once
// Records the thread rules broken while it lives (connection/thread_rule.h),
// from any thread, in place of the default handler, which aborts. One
// recorder at a time.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "connection/thread_rule.h"

namespace zt {

class ThreadRuleBreaches {
public:
    ThreadRuleBreaches() {
        take();
        previous_ = Zuno::setThreadRuleBreach(&record);
    }
    ~ThreadRuleBreaches() { Zuno::setThreadRuleBreach(previous_); }
    ThreadRuleBreaches(const ThreadRuleBreaches&) = delete;
    ThreadRuleBreaches& operator=(const ThreadRuleBreaches&) = delete;

    // "<function> | <rule>" of each breach since the last take, in order.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex());
        return std::exchange(seen(), {});
    }

private:
    static void record(const char* function, const char* rule) {
        std::lock_guard<std::mutex> lock(mutex());
        seen().push_back(std::string(function) + " | " + rule);
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& seen() {
        static std::vector<std::string> breaches;
        return breaches;
    }

    Zuno::ThreadRuleBreach previous_ = nullptr;
};

} // namespace zt
