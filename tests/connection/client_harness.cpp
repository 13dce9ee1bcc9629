/*
 * Runs a ProtocolClient on its own thread over an asio io_context and records what its callbacks
 * report, under one mutex, so a test thread can wait for and read that record. connect installs
 * the recording callbacks, each of which goes through note: note changes the record under the lock
 * and then wakes every waiter on the condition variable. The wait methods and the views read the
 * same record under the same lock. stop, which the destructor also calls, does the stop and close
 * on the io thread and then joins it. testMessageOf and sendingOf build the messages and write
 * items that the tests feed to the client.
 */
#include "connection/client_harness.h"

#include <utility>

#include "connection/flow_tick.h"
#include "connection/io_thread.h"
#include "connection/serials.h"
#include "protocol/message_classes.h"
#include "support/frame_fixture.h"
#include "support/io_step.h"

namespace zt {

ClientRun::ClientRun(std::chrono::milliseconds tick) : client(std::make_shared<ProtocolClient>(io, 4, tick)) {}

ClientRun::~ClientRun() { stop(); }

// Applies `change` under the lock, then notifies once the lock is released, so a woken waiter does
// not at once block on a mutex that is still held.
void ClientRun::note(const std::function<void()>& change) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        change();
    }
    changed_.notify_all();
}

void ClientRun::connect(const TestPlatform& platform, const std::function<void(ProtocolClient&)>& beforeRun) {
    // The handlers capture a raw pointer, not the shared_ptr: a copy of `client` stored in the
    // client's own callbacks would keep the client alive through itself.
    ProtocolClient* c = client.get();
    client->on_connected = [this, c](bool ok) {
        note([&] { connected_.push_back(ok); });
        // whenConnected runs outside note's lock, so it may call the client or anything that
        // records through note; std::mutex is not recursive, and calling it inside the lock would
        // deadlock.
        if (ok && whenConnected) whenConnected(*c);
    };
    client->on_closed = [this] {
        note([&] {
            ++closed_;
            // The end reason is read at the moment on_closed runs, so endSeen reports it as it
            // stood then, not as it stands when the test asks.
            end_ = client->end_reason();
        });
    };
    client->on_logged_in = [this] { note([&] { ++logins_; }); };
    client->on_tick = [this] { note([&] { ticks_.push_back(std::chrono::steady_clock::now()); }); };
    client->on_packet = [this, c](const std::error_code& ec, const MoPack& pack, std::unique_ptr<Zuno::ZunoMSG> msg) {
        Received r;
        r.ec = ec;
        r.frame = *pack.data;
        r.protocol = pack.protocol;
        r.length = pack.length;
        r.begin = pack.begin;
        // The state is read when on_packet runs, so a test can tell whether the login state was
        // set before the packet was delivered.
        r.stateSeen = c->state;
        r.msg = std::move(msg);
        note([&] {
            // The login count is taken under the same lock that on_logged_in's note takes, so it
            // counts exactly the logins recorded before this packet.
            r.loginsSeen = logins_;
            packets_.push_back(std::move(r));
        });
    };
    // Posted before the connect begins, so the io thread runs it before any
    // handler of the connect.
    if (beforeRun) asio::post(io, [c, beforeRun] { beforeRun(*c); });
    client->do_connect(platform.resolve(io));
    thread_ = std::thread([this] {
        Zuno::run_io_context(io);
        // run_io_context returns only when no work is left, so runEnded_ tells waitForRunEnd that
        // no read or timer is pending any more.
        note([&] { runEnded_ = true; });
    });
}

bool ClientRun::onIo(std::function<void(ProtocolClient&)> f) {
    return runOnIo(io, [c = client.get(), f = std::move(f)] { f(*c); }, kNetWait);
}

void ClientRun::stop() {
    if (thread_.joinable()) {
        ProtocolClient* c = client.get();
        // Both steps run on the io thread, so close never runs alongside one of the client's
        // handlers; the join then waits for run_io_context to return.
        asio::post(io, [this, c] {
            io.stop();
            c->close();
        });
        thread_.join();
    }
}

bool ClientRun::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const {
    return waitNotified(mutex_, changed_, condition, timeout);
}

bool ClientRun::waitForPackets(std::size_t n, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return packetCount() >= n; }, timeout);
}

bool ClientRun::waitForClosed(std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return closedCount() > 0; }, timeout);
}

bool ClientRun::waitForRunEnd(std::chrono::milliseconds timeout) const {
    return waitUntil(
        [&] {
            // This condition locks mutex_ itself, as packetCount and closedCount do in the other
            // waits; because std::mutex is not recursive, such a condition can only be tested
            // while the lock is released.
            std::lock_guard<std::mutex> lock(mutex_);
            return runEnded_;
        },
        timeout);
}

std::size_t ClientRun::packetCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return packets_.size();
}

std::vector<Received> ClientRun::takePackets() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Move-constructing the result leaves packets_ empty, so a later waitForPackets(n) counts only
    // the packets that arrive after this take.
    return std::move(packets_);
}

std::vector<bool> ClientRun::connectResults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connected_;
}

Zuno::ConnectionEnd ClientRun::endSeen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return end_;
}

int ClientRun::closedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}

int ClientRun::tickCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(ticks_.size());
}

std::vector<std::chrono::steady_clock::time_point> ClientRun::tickTimes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ticks_;
}

std::unique_ptr<Zuno::ZunoMSG> testMessageOf(uint8_t protocol, uint16_t length) {
    // Protocol 0x99 always maps to a BlobMessage whatever the length; every other protocol goes to
    // the platform's factory.
    if (protocol == 0x99) return std::make_unique<BlobMessage>();
    return Zuno::makeReceivedMessage(protocol, length);
}

WriteItem sendingOf(const Zuno::ZunoMSG& message, uint16_t serial, WriteItem::Done done) {
    // A fresh counter, advanced so that its next take() yields `serial`, gives the copy exactly
    // that number; the counter is then dropped.
    Zuno::SerialCounter serials;
    advanceTo(serials, serial);
    Zuno::Outgoing out = Zuno::prepareSending(message, serials);
    return WriteItem(std::move(out.message), std::move(done), std::move(out.frame));
}

} // namespace zt
