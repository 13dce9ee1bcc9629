/*
 * Provides name servers for the resolver seams, so that lookups in tests never reach the system.
 * The asynchronous ones record "host service" in a mutex-guarded list that the test reads or
 * clears. They then answer through the io_context they are given, never inside the call itself.
 * HeldNameServer's blocking lookup records into its own shared state and parks its calling thread
 * on a condition variable. The thread stays parked until answer() advances a counter or the
 * destructor sets closing. Tests watch it through waitForAsked and mostAtOnce.
 */
#include "support/name_servers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace zt {

namespace {

// Every asynchronous server below records into this list; the mutex lets the worker thread add
// while the test thread reads or clears.
std::mutex lookupsMutex;
QStringList lookups;

void asked(const std::string& host, const std::string& service) {
    std::lock_guard<std::mutex> lock(lookupsMutex);
    lookups << QString::fromStdString(host + " " + service);
}

} // namespace

void silentNameServer(asio::io_context& io, const std::string& host, const std::string& service,
                      Zuno::ResolveDone done) {
    asked(host, service);
    // The timer is shared and held by its own handler, so it lives until it fires. A wait
    // cancelled when the worker ends brings an error and calls nothing; only a full day's wait
    // answers timed_out.
    auto wait = std::make_shared<asio::steady_timer>(io, std::chrono::hours(24));
    wait->async_wait([wait, done = std::move(done)](const std::error_code& ec) {
        if (!ec)
            done(asio::error::timed_out, {});
    });
}

void loopbackNameServer(asio::io_context& io, const std::string& host, const std::string& service,
                        Zuno::ResolveDone done) {
    asked(host, service);
    const asio::ip::tcp::endpoint loopback(asio::ip::address_v4::loopback(),
                                           static_cast<unsigned short>(std::stoul(service)));
    // Posted so that done runs later on the worker, never inside the caller's own call.
    asio::post(io, [done = std::move(done), host, service, loopback] {
        done({}, asio::ip::tcp::resolver::results_type::create(loopback, host, service));
    });
}

void unknownName(asio::io_context& io, const std::string& host, const std::string& service, Zuno::ResolveDone done) {
    asked(host, service);
    asio::post(io, [done = std::move(done)] { done(asio::error::host_not_found, {}); });
}

void timedOutNameServer(asio::io_context& io, const std::string& host, const std::string& service,
                        Zuno::ResolveDone done) {
    asked(host, service);
    asio::post(io, [done = std::move(done)] { done(asio::error::host_not_found_try_again, {}); });
}

QStringList lookupsAsked() {
    std::lock_guard<std::mutex> lock(lookupsMutex);
    return lookups;
}

void forgetLookups() {
    std::lock_guard<std::mutex> lock(lookupsMutex);
    lookups.clear();
}

// held counts the lookups blocked now, and most is its highest value so far. answers only grows,
// so a lookup can tell an answer given after it began from one given before.
struct HeldNameServer::State {
    std::mutex mutex;
    std::condition_variable changed;
    QStringList asked;
    int held = 0;
    int most = 0;
    uint64_t answers = 0; // answer() calls so far
    bool closing = false;
};

HeldNameServer::HeldNameServer() : state_(std::make_shared<State>()) {}

// Releases the held lookups without waiting for them to return; each one then answers timed_out.
HeldNameServer::~HeldNameServer() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->closing = true;
    }
    state_->changed.notify_all();
}

Zuno::BlockingLookup HeldNameServer::lookup() const {
    // The state is captured by shared pointer, so the lookup stays callable, and its blocked
    // threads stay valid, after the server is destroyed.
    return [state = state_](const std::string& host, const std::string& service, std::error_code& ec) {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->asked << QString::fromStdString(host + " " + service);
        state->most = std::max(state->most, ++state->held);
        state->changed.notify_all();
        // Each lookup waits for the counter to move past its own snapshot. One answer() therefore
        // frees every lookup blocked at that moment, while one begun later waits for the next. Two
        // lookups held at 0 both return when answer() makes it 1.
        const uint64_t answers = state->answers;
        state->changed.wait(lock, [&] { return state->answers != answers || state->closing; });
        --state->held;
        // An unchanged counter means only closing woke the lookup.
        if (state->answers == answers) {
            ec = asio::error::timed_out;
            return asio::ip::tcp::resolver::results_type();
        }
        const asio::ip::tcp::endpoint loopback(asio::ip::address_v4::loopback(),
                                               static_cast<unsigned short>(std::stoul(service)));
        return asio::ip::tcp::resolver::results_type::create(loopback, host, service);
    };
}

void HeldNameServer::answer() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        ++state_->answers;
    }
    state_->changed.notify_all();
}

QStringList HeldNameServer::asked() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->asked;
}

int HeldNameServer::mostAtOnce() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->most;
}

bool HeldNameServer::waitForAsked(int n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(state_->mutex);
    // The predicate is rechecked under the lock whenever a lookup notifies; the call returns false
    // once the timeout passes with fewer lookups asked.
    return state_->changed.wait_for(lock, timeout, [&] { return state_->asked.size() >= n; });
}

} // namespace zt
