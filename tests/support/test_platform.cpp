/*
 * Plays a platform server on loopback for the network tests, with all of its socket work on one
 * thread running io_. Each accepted connection becomes current_. Its reads are split into whole
 * frames by their header, recorded with the raw bytes under mutex_, and answered by the responder
 * registered for each frame's protocol. Test-thread calls such as send, sendSplit, closeConnection
 * and flood post Actions to the io thread, where pump runs them one at a time per connection.
 * Actions made before any connection wait for the first one. Counters and records are read under
 * mutex_, and the waits poll them through waitNotified, woken by notify().
 */
#include "support/test_platform.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <utility>

#include "protocol/frame_header.h"
#include "support/io_step.h"
#include "support/test_util.h"

namespace zt {

// ------------------------------------------------------------ frame helpers

Bytes makeFrame(uint8_t protocol, const Bytes& content, uint16_t serial, bool longFrame) {
    return frameAround(protocol, content, serial, longFrame);
}

Bytes makeReply(uint8_t protocol, uint16_t serial) { return makeFrame(protocol, {}, serial); }

Bytes withBadCrc(Bytes frame) {
    // Flips every bit of the byte just before the last two, so that byte surely changes. In the
    // reply 78 78 05 01 00 01 D9 DC 0D 0A that byte is DC. A frame of fewer than four bytes comes
    // back unchanged.
    if (frame.size() >= 4) frame[frame.size() - 3] ^= 0xFF;
    return frame;
}

Bytes withBadStop(Bytes frame) {
    // The last byte becomes 0x0B, so a frame ending 0D 0A ends 0D 0B instead. A frame of fewer
    // than two bytes is unchanged.
    if (frame.size() >= 2) frame[frame.size() - 1] = 0x0B;
    return frame;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

bool waitNotified(std::mutex& mutex, std::condition_variable& changed, const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is checked without the lock, since conditions such as connections() take the
    // same mutex and it is not recursive. Waits last at most 20 ms, so a notify sent between the
    // check and the wait delays the result by no more than that.
    for (;;) {
        if (condition()) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(20)));
    }
}

// ------------------------------------------------------------ platform

struct TestPlatform::Connection {
    // Touched only on the io thread. inbox keeps the bytes of a frame not yet complete, and
    // actions holds the queued writes and closes. writing is true while a write, flood or pause is
    // under way, and closed stops every later step.
    explicit Connection(asio::io_context& io) : socket(io), pause(io) {}
    asio::ip::tcp::socket socket;
    asio::steady_timer pause;
    std::array<uint8_t, 4096> buffer{};
    Bytes inbox;
    std::deque<Action> actions;
    bool writing = false;
    bool reading = false; // a read is under way
    bool closed = false;
};

TestPlatform::TestPlatform(std::chrono::milliseconds lifetime)
    : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)), lifetime_(io_) {
    port_ = acceptor_.local_endpoint().port();
    // These protocols are answered from the start by an empty-content frame that carries the same
    // protocol number and serial.
    for (uint8_t p : {0x01, 0x13, 0x23, 0x26, 0x2D, 0x2E, 0x32, 0x33}) responders_[p] = &TestPlatform::standardReply;
    lifetime_.expires_after(lifetime);
    // When the lifetime ends, the listener and the current connection are closed; a cancelled
    // timer brings an error and does nothing.
    lifetime_.async_wait([this](const std::error_code& ec) {
        if (ec) return;
        std::error_code ignored;
        acceptor_.close(ignored);
        if (current_) finish(current_);
    });
    // The accept is armed before the thread starts, so run() has work and does not return at once.
    accept();
    thread_ = std::thread([this] { io_.run(); });
}

TestPlatform::~TestPlatform() {
    // Teardown is posted so that current_ and the sockets are touched only on the io thread;
    // stop() then ends run(), and join waits for it.
    asio::post(io_, [this] {
        std::error_code ignored;
        acceptor_.close(ignored);
        lifetime_.cancel();
        if (current_) finish(current_);
        io_.stop();
    });
    thread_.join();
}

asio::ip::tcp::endpoint TestPlatform::endpoint() const {
    return {asio::ip::address_v4::loopback(), port_};
}

asio::ip::tcp::resolver::results_type TestPlatform::resolve(asio::io_context& io) const {
    asio::ip::tcp::resolver resolver(io);
    // The numeric flags make resolve parse the address and port without asking any name server.
    return resolver.resolve(asio::ip::tcp::v4(), "127.0.0.1", std::to_string(port_),
                            asio::ip::resolver_base::numeric_host | asio::ip::resolver_base::numeric_service);
}

Bytes TestPlatform::standardReply(const Bytes& frame) { return makeReply(protocolOf(frame), serialOf(frame)); }

void TestPlatform::answer(uint8_t protocol, Responder responder) {
    // The io thread reads the map in onBytes, hence the lock. A null responder (silence) lets
    // matching frames be recorded with nothing sent back.
    std::lock_guard<std::mutex> lock(mutex_);
    responders_[protocol] = std::move(responder);
}

void TestPlatform::silence(uint8_t protocol) { answer(protocol, nullptr); }

void TestPlatform::send(Bytes bytes) { push(Action{Action::Write, std::move(bytes), false}); }

void TestPlatform::sendSplit(Bytes bytes, std::vector<std::size_t> cuts) {
    // Cuts mark where pieces end, and the size is added as the last cut. Cuts not above the
    // previous one, or past the end, are skipped. For 10 bytes and cuts {3, 7} the pieces are 0-3,
    // 3-7 and 7-10; with {7, 3} they are 0-7 and 7-10. Every piece but the first waits before its
    // write.
    std::size_t from = 0;
    cuts.push_back(bytes.size());
    for (std::size_t cut : cuts) {
        if (cut <= from || cut > bytes.size()) continue;
        push(Action{Action::Write, Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                         bytes.begin() + static_cast<std::ptrdiff_t>(cut)),
                    from != 0});
        from = cut;
    }
}

void TestPlatform::closeConnection() { push(Action{Action::Close, {}, false}); }

void TestPlatform::sendTruncated(const Bytes& frame, std::size_t keep) {
    // keep is clamped to the frame's size. The close is queued after the write, so it runs only
    // once the bytes are out.
    send(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(std::min(keep, frame.size()))));
    closeConnection();
}

void TestPlatform::flood(Bytes pattern) {
    // The stop flag is cleared before queuing, so a flood started after an earlier stopFlood runs.
    floodStop_ = false;
    push(Action{Action::Flood, std::move(pattern), false});
}

void TestPlatform::stopFlood() { floodStop_ = true; }

void TestPlatform::sendBuffer(int bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    sendBuffer_ = bytes;
}

uint64_t TestPlatform::floodWrites() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return floodWrites_;
}

void TestPlatform::floodStep(const std::shared_ptr<Connection>& c, const std::shared_ptr<Bytes>& pattern) {
    // Writes the same pattern back to back, counting each completed write, until stopFlood or the
    // close. Stopping frees the writing slot and moves on to the queued actions.
    if (floodStop_ || c->closed) {
        c->writing = false;
        pump(c);
        return;
    }
    asio::async_write(c->socket, asio::buffer(*pattern), [this, c, pattern](const std::error_code& ec, std::size_t) {
        if (ec) {
            c->writing = false;
            finish(c);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++floodWrites_;
        }
        floodStep(c, pattern);
    });
}

void TestPlatform::stopReading() {
    // Takes effect at the next startRead; a read already under way still completes.
    std::lock_guard<std::mutex> lock(mutex_);
    reading_ = false;
}

void TestPlatform::resumeReading() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        reading_ = true;
    }
    // Posted to the io thread, which alone touches the connection. A read is started only if none
    // is pending, so two never run at once.
    asio::post(io_, [this] {
        if (current_ && !current_->closed && !current_->reading) startRead(current_);
    });
}

bool TestPlatform::receiveBuffer(int bytes) {
    // Returns false when the step has not run within kNetWait. Only connections accepted
    // afterwards take the new size.
    return runOnIo(
        io_,
        [this, bytes] {
            // Accepted sockets take the listener's size, and with it the
            // window they offer the peer.
            std::error_code ignored;
            acceptor_.set_option(asio::socket_base::receive_buffer_size(bytes), ignored);
        },
        kNetWait);
}

void TestPlatform::closeOnAccept(bool on) {
    // While on, each accepted connection is counted and closed at once, so it counts in both
    // connections() and closedConnections().
    std::lock_guard<std::mutex> lock(mutex_);
    closeOnAccept_ = on;
}

bool TestPlatform::refuse() {
    return runOnIo(
        io_,
        [this] {
            std::error_code ignored;
            acceptor_.close(ignored);
        },
        kNetWait);
}

Bytes TestPlatform::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<Bytes> TestPlatform::frames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

int TestPlatform::connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

int TestPlatform::closedConnections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}

bool TestPlatform::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const {
    return waitNotified(mutex_, changed_, condition, timeout);
}

bool TestPlatform::waitForConnections(int n, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return connections() >= n; }, timeout);
}

bool TestPlatform::waitForFrames(std::size_t n, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return frames().size() >= n; }, timeout);
}

bool TestPlatform::waitForClosed(int n, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return closedConnections() >= n; }, timeout);
}

void TestPlatform::notify() { changed_.notify_all(); }

void TestPlatform::accept() {
    auto c = std::make_shared<Connection>(io_);
    acceptor_.async_accept(c->socket, [this, c](const std::error_code& ec) {
        if (ec) return; // the acceptor was closed
        bool closeNow = false;
        int sendBuffer = 0;
        {
            // These settings are read under the lock because the test thread sets them.
            std::lock_guard<std::mutex> lock(mutex_);
            ++connections_;
            closeNow = closeOnAccept_;
            sendBuffer = sendBuffer_;
        }
        notify();
        std::error_code ignored;
        // No delay is set, so each queued piece leaves as soon as it is written.
        c->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        if (sendBuffer > 0)
            c->socket.set_option(asio::socket_base::send_buffer_size(sendBuffer), ignored);
        if (closeNow) {
            finish(c);
        } else {
            // The new connection takes current_, and actions queued while no connection existed
            // move to it in their order.
            current_ = c;
            for (Action& a : waiting_) c->actions.push_back(std::move(a));
            waiting_.clear();
            startRead(c);
            pump(c);
        }
        // Re-armed after each accept that completes without error, so later reconnects are
        // accepted too.
        accept();
    });
}

void TestPlatform::startRead(const std::shared_ptr<Connection>& c) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With reading stopped, no read is pending, so incoming bytes stay in the socket's buffer.
        if (!reading_) return;
    }
    c->reading = true;
    c->socket.async_read_some(asio::buffer(c->buffer), [this, c](const std::error_code& ec, std::size_t n) {
        c->reading = false;
        // Bytes are handled before the error, so data that arrives along with the peer's close is
        // still recorded.
        if (n) onBytes(c, c->buffer.data(), n);
        if (ec) {
            finish(c);
            return;
        }
        if (!c->closed) startRead(c);
    });
}

void TestPlatform::onBytes(const std::shared_ptr<Connection>& c, const uint8_t* data, std::size_t n) {
    c->inbox.insert(c->inbox.end(), data, data + n);
    std::vector<Bytes> complete;
    std::size_t pos = 0;
    Bytes& in = c->inbox;
    // Scans while a full header remains. A byte that does not start a frame is skipped, and a
    // frame not yet whole waits for more bytes. With one stray byte, a 10-byte frame and 3 bytes
    // of the next, the stray byte is skipped, the frame taken, and the 3 bytes kept for later.
    while (in.size() - pos >= Zuno::kFrameHeadBytes) {
        const Zuno::FrameHeader head = Zuno::FrameHeader::read(in.data() + pos);
        if (!head.knownStart()) {
            ++pos; // not a frame start: look again one byte on
            continue;
        }
        const std::size_t size = head.frameSize();
        if (in.size() - pos < size) break;
        complete.emplace_back(in.begin() + static_cast<std::ptrdiff_t>(pos),
                              in.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
    }
    in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(pos));

    std::vector<Responder> answers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // received_ keeps every byte as it came, stray ones included, while frames_ keeps only the
        // whole frames.
        received_.insert(received_.end(), data, data + n);
        for (const Bytes& f : complete) {
            frames_.push_back(f);
            auto it = responders_.find(protocolOf(f));
            answers.push_back(it == responders_.end() ? Responder() : it->second);
        }
    }
    notify();
    // Responders run after the lock is released, so a responder may call methods that take it. An
    // empty reply sends nothing.
    for (std::size_t i = 0; i < complete.size(); ++i) {
        if (!answers[i]) continue;
        Bytes reply = answers[i](complete[i]);
        if (!reply.empty()) c->actions.push_back(Action{Action::Write, std::move(reply), false});
    }
    pump(c);
}

void TestPlatform::push(Action a) {
    asio::post(io_, [this, a = std::move(a)]() mutable {
        // Runs on the io thread. An action goes to the open connection, waits in waiting_ when
        // none has been accepted yet, and is dropped when the current one is closed.
        if (current_ && !current_->closed) {
            current_->actions.push_back(std::move(a));
            pump(current_);
        } else if (!current_) {
            waiting_.push_back(std::move(a));
        }
    });
}

void TestPlatform::pump(const std::shared_ptr<Connection>& c) {
    // Runs one action at a time: writing holds the queue until the write, flood or pause ahead of
    // it ends.
    if (c->writing || c->closed || c->actions.empty()) return;
    Action a = std::move(c->actions.front());
    c->actions.pop_front();
    if (a.kind == Action::Close) {
        finish(c);
        return;
    }
    c->writing = true;
    if (a.kind == Action::Flood) {
        floodStep(c, std::make_shared<Bytes>(std::move(a.bytes)));
        return;
    }
    // The bytes are shared so they outlive the asynchronous write that reads them.
    auto bytes = std::make_shared<Bytes>(std::move(a.bytes));
    auto write = [this, c, bytes] {
        asio::async_write(c->socket, asio::buffer(*bytes), [this, c, bytes](const std::error_code& ec, std::size_t) {
            c->writing = false;
            if (ec) {
                finish(c);
                return;
            }
            pump(c);
        });
    };
    if (!a.pauseBefore) {
        write();
        return;
    }
    // A pause lets the piece before leave as a segment of its own.
    c->pause.expires_after(std::chrono::milliseconds(2));
    c->pause.async_wait([c, write](const std::error_code& ec) {
        // finish cancels the pause, which ends this wait with an error, and the piece is then not
        // sent.
        if (ec || c->closed) {
            c->writing = false;
            return;
        }
        write();
    });
}

void TestPlatform::finish(const std::shared_ptr<Connection>& c) {
    // Runs once per connection. The handlers of pending reads and writes then end with errors and
    // call it again, which returns here.
    if (c->closed) return;
    c->closed = true;
    std::error_code ignored;
    // Shutting down before closing sends the peer an end of stream.
    c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
    c->pause.cancel();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++closed_;
    }
    notify();
}

} // namespace zt
