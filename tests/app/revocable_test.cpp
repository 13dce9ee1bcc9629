#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <QMessageLogger>

#include "app/message_log.h"
#include "app/revocable.h"
#include "support/config_tree.h"
#include "support/thread_rule_breaches.h"

namespace {

struct Target {
    int value = 7;
};

TEST(Revocable, HoldsReachTheObjectUntilRevoked) {
    Target t;
    Zuno::Revocable<Target> link(&t);
    {
        auto h = link.hold();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->value, 7);
    }
    // A hold on another thread ends before the revocation returns.
    std::thread other([&] {
        auto h = link.hold();
        (void)h;
    });
    other.join();
    link.revoke();
    EXPECT_FALSE(link.hold());
}

bool breachesAre(const std::vector<std::string>& seen, const std::vector<std::string>& functions) {
    if (seen.size() != functions.size())
        return false;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].find(functions[i]) == std::string::npos ||
            seen[i].find(std::string(" | ") + Zuno::kNoHoldInUse) == std::string::npos)
            return false;
    return true;
}

// Inside a hold nothing waits: no other hold is taken, no object revoked, no
// message logged. Each is caught where the rules are checked; the same step
// after the hold has ended is not.
TEST(Revocable, HoldsAreShort) {
    if (!Zuno::kThreadRulesChecked)
        GTEST_SKIP() << "thread rules are not checked in this build";
    zt::ConfigTree tree;
    Zuno::setLogFolder(tree.path("logs"));
    Zuno::setLogDate("20261210");
    ASSERT_TRUE(Zuno::makeDir(tree.path("logs")));
    Target a;
    Target b;
    Zuno::Revocable<Target> first(&a);
    Zuno::Revocable<Target> second(&b);
    zt::ThreadRuleBreaches breaches;
    {
        auto h = first.hold();
        {
            auto inner = second.hold();
            EXPECT_TRUE(inner);
        }
        second.revoke();
        Zuno::messageOutput(QtDebugMsg, QMessageLogContext(), QStringLiteral("inside a hold"));
    }
    const std::vector<std::string> seen = breaches.take();
    EXPECT_TRUE(breachesAre(seen, {"::hold()", "::revoke()", "messageOutput("})) << ::testing::PrintToString(seen);

    // A hold on one thread leaves the others free; after the hold, so is this one.
    {
        auto h = first.hold();
        std::thread other([&] {
            { auto inner = second.hold(); }
            Zuno::messageOutput(QtDebugMsg, QMessageLogContext(), QStringLiteral("another thread"));
        });
        other.join();
    }
    second.revoke();
    Zuno::messageOutput(QtDebugMsg, QMessageLogContext(), QStringLiteral("after the hold"));
    EXPECT_EQ(breaches.take(), std::vector<std::string>{});
    Zuno::closeLogFile();
}

} // namespace
