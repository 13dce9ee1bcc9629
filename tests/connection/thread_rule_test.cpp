// Spans the rule (connection/thread_rule.*) and its users: named after the rule.
// The thread rule and the client's entry points that keep it: each runs on
// the thread running the client's io_context, and a call from any other is
// caught where the rules are checked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "connection/protocol_client.h"
#include "connection/thread_rule.h"
#include "support/test_platform.h"
#include "support/thread_rule_breaches.h"

namespace {

constexpr const char* kIoRule = "the thread running its io_context";

struct EntryCase {
    const char* function; // as the breach names it
    std::function<void(ProtocolClient&)> call;
};

std::vector<EntryCase> entryPoints() {
    return {
        {"ProtocolClient::close()", [](ProtocolClient& c) { c.close(); }},
        {"ProtocolClient::decode_frame(",
         [](ProtocolClient& c) {
             auto pack = std::make_shared<MoPack>();
             pack->protocol = 0x01;
             pack->length = 5;
             pack->data = std::make_unique<std::vector<uint8_t>>(zt::makeReply(0x01, 1));
             int result = -1;
             EXPECT_NE(c.decode_frame(pack, &result), nullptr);
             EXPECT_EQ(result, 0);
         }},
        {"ProtocolClient::start_login_timer()", [](ProtocolClient& c) { c.start_login_timer(); }},
        {"ProtocolClient::start_ms_timer(", [](ProtocolClient& c) { c.start_ms_timer(std::chrono::minutes(1)); }},
        {"ProtocolClient::end_reason()", [](ProtocolClient& c) { (void)c.end_reason(); }},
    };
}

// Each entry point called on a thread that does not run the client's
// io_context is caught, once, naming itself and its thread; the same call
// inside the io_context's run is not.
TEST(ThreadRule, ClientEntryPointsRunOnTheIoThreadOnly) {
    if (!Zuno::kThreadRulesChecked) GTEST_SKIP() << "thread rules are not checked in this build";
    for (const EntryCase& e : entryPoints()) {
        SCOPED_TRACE(e.function);
        zt::ThreadRuleBreaches breaches;
        {
            asio::io_context io;
            ProtocolClient client(io, 4, std::chrono::minutes(1));
            e.call(client);
            const std::vector<std::string> seen = breaches.take();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_NE(seen[0].find(e.function), std::string::npos) << seen[0];
            EXPECT_NE(seen[0].find(std::string(" | ") + kIoRule), std::string::npos) << seen[0];
        }
        {
            asio::io_context io;
            ProtocolClient client(io, 4, std::chrono::minutes(1));
            // Closed after the call, so that no timer keeps the run going.
            asio::post(io, [&] {
                e.call(client);
                client.close();
            });
            std::thread runner([&] { io.run(); });
            runner.join();
            EXPECT_EQ(breaches.take(), std::vector<std::string>{});
        }
        // Run by a thread that runs another io_context: still the wrong one.
        {
            asio::io_context io;
            asio::io_context other;
            ProtocolClient client(io, 4, std::chrono::minutes(1));
            asio::post(other, [&] { e.call(client); });
            other.run();
            EXPECT_EQ(breaches.take().size(), 1u);
        }
    }
}

// Without a handler of one's own a breach ends the program, naming the
// function and the thread it needs.
TEST(ThreadRuleDeathTest, BreachAbortsNamingFunctionAndThread) {
    if (!Zuno::kThreadRulesChecked) GTEST_SKIP() << "thread rules are not checked in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            asio::io_context io;
            ProtocolClient client(io, 4, std::chrono::minutes(1));
            client.close();
        },
        "thread rule broken: void ProtocolClient::close\\(\\) must run on the thread running its io_context");
}

// The recorder stands in for the default only while it lives.
TEST(ThreadRuleDeathTest, RecorderStandsInForTheDefaultWhileItLives) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<std::string> outer;
    {
        zt::ThreadRuleBreaches breaches;
        Zuno::threadRuleBroken("f()", "the thread of f");
        outer = breaches.take();
    }
    EXPECT_EQ(outer, std::vector<std::string>{"f() | the thread of f"});
    EXPECT_DEATH(Zuno::threadRuleBroken("g()", "the thread of g"), "thread rule broken: g\\(\\) must run on the thread of g");
}

} // namespace
