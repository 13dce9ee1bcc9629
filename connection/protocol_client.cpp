/*
 * Drives one TCP connection on its io thread. handle_connect starts the tick timer and the read
 * loop: read a header, grow the same buffer to the frame's size, read the rest, decode it, hand it
 * through on_frame to the owner, read the next header. A write passes admit under accounting_ on
 * any thread, is posted to the io thread into one of two queues, and is written one at a time
 * through the strand, each completion releasing its bytes. close sets stopped_, which handlers
 * test first; close_for keeps the first reason the connection ended.
 */
#include "connection/protocol_client.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <utility>

#include "connection/guarded.h"
#include "connection/raw_frame.h"
#include "connection/thread_rule.h"
#include "protocol/helpers.h"
#include "protocol/login.h"
#include "protocol/message_classes.h"
#include "render/exception.h"

namespace {

// The least header_length can be: FrameHeader::read looks at these bytes, so the constructor
// raises a smaller value to this one.
constexpr std::size_t kHeaderAnalysed = Zuno::kFrameHeadBytes;

// Where the handlers, and what they alone may touch, run.
constexpr const char* kIoThread = "the thread running its io_context";

// The client's own read results, apart from the codec's.
enum class FrameRead { NoClass = 1 };

// Names the client's own read results; a code other than NoClass gets a generic text with its
// number, e.g. 2 gives "frame read result 2".
class FrameReadCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "frame read"; }
    std::string message(int code) const override {
        if (code == static_cast<int>(FrameRead::NoClass))
            return "no message class for the frame's protocol number and length";
        return "frame read result " + std::to_string(code);
    }
};

// True when there is no default category or it has debug enabled; handle_read_header uses it to
// skip building the hex of every frame when it would not be printed.
bool debugEnabled() {
    const QLoggingCategory* category = QLoggingCategory::defaultCategory();
    return category == nullptr || category->isDebugEnabled();
}

// The owner's callbacks run guarded: an exception from one is logged and
// the client's own loop (reading, writing, ticking) carries on as if the
// callback had returned.
using Zuno::guarded;

// The count is capped at data.size(): asking for 10 bytes of a 4-byte buffer prints 4.
std::string hexOf(const std::vector<uint8_t>& data, std::size_t count) {
    return Zuno::toHex(data, 0, std::min(count, data.size()), " ");
}

// What a queued entry counts against write_bound: the bytes it writes.
std::size_t bytesOf(const WriteItem& item) { return item.frame.size(); }
std::size_t bytesOf(const RawWriteItem& item) { return item.data->size(); }

} // namespace

// One static category object, so every call returns a code that compares equal to the others;
// on_frame relies on that == to recognise an unknown frame.
std::error_code unknown_frame_error() {
    static const FrameReadCategory category;
    return {static_cast<int>(FrameRead::NoClass), category};
}

// With a four-byte header mark, a headerLength of 2 becomes 4 and one of 6 stays 6.
ProtocolClient::ProtocolClient(asio::io_context& io, std::size_t headerLength, std::chrono::milliseconds tickInterval)
    : header_length(std::max(headerLength, kHeaderAnalysed)),
      tick_interval_ms(tickInterval),
      socket(io),
      io_(io) {}

ProtocolClient::~ProtocolClient() = default;

// ---------------------------------------------------------------- connect

void ProtocolClient::do_connect(const asio::ip::tcp::resolver::results_type& endpoints) {
    // Tries the endpoints in turn; only the final outcome reaches handle_connect, and the endpoint
    // reached is not kept.
    asio::async_connect(socket, endpoints,
                        [this](const std::error_code& ec, const asio::ip::tcp::endpoint&) { handle_connect(ec); });
}

void ProtocolClient::handle_connect(const std::error_code& ec) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_) {
        // Closed while connecting: whatever the outcome, the socket goes.
        do_close();
        return;
    }
    if (ec) {
        // A refused connect changes only end_'s kind; any other failure replaces end_ whole, with
        // the error's text as detail.
        if (ec == asio::error::connection_refused)
            end_.kind = Zuno::ConnectionEnd::Refused;
        else
            end_ = Zuno::ConnectionEnd{Zuno::ConnectionEnd::ConnectFailed, ec.message(), {}, {}};
        std::error_code ignored;
        socket.close(ignored);
        if (on_connected) guarded("on_connected", [&] { on_connected(false); });
        // Set before on_closed, so a later do_close, e.g. from close, does not report the end a
        // second time.
        closed_reported_ = true;
        if (on_closed) guarded("on_closed", [&] { on_closed(); });
        return;
    }
    // Atomic, so is_open on another thread sees the connection as open from here on.
    socket_open_ = true;
    // What the platform has sent and the terminal not yet read stays small,
    // so that the window never lags far behind a platform faster than it.
    std::error_code ignored;
    // A buffer size the system does not accept is ignored: the connection goes on with the
    // system's size.
    socket.set_option(asio::socket_base::receive_buffer_size(kReceiveBufferBytes), ignored);
    if (send_buffer_bytes > 0) socket.set_option(asio::socket_base::send_buffer_size(send_buffer_bytes), ignored);
    state = kConnected;
    // Made only after a connect: until then post_write finds no strand and starts nothing, and
    // close resets it so no write starts after.
    if (!strand) strand = std::make_shared<asio::io_context::strand>(io_);
    if (on_connected) guarded("on_connected", [&] { on_connected(true); });
    // on_connected may close the client; then neither the tick timer nor the read loop starts.
    if (stopped_) return;
    start_ms_timer(tick_interval_ms);
    do_read_header();
}

// ---------------------------------------------------------------- reading

void ProtocolClient::do_read_header() {
    // A fresh pack per frame, shared by both read handlers; its buffer starts at header_length
    // bytes and later grows to the whole frame with the header kept at its start.
    auto pack = std::make_shared<MoPack>();
    pack->data = std::make_unique<std::vector<uint8_t>>(header_length, 0);
    pack->callback = [this](const std::error_code& ec, const MoPack& p, std::unique_ptr<Zuno::ZunoMSG> msg) {
        on_frame(ec, p, std::move(msg));
    };
    asio::async_read(socket, asio::buffer(*pack->data),
                     [this, pack](const std::error_code& ec, std::size_t) { handle_read_header(ec, pack); });
}

void ProtocolClient::refuse_frame(const std::string& reason, const std::vector<uint8_t>& bytes, std::size_t count) {
    qDebug() << QString::fromStdString(reason) << QString::fromStdString(hexOf(bytes, count));
    close_for(Zuno::ConnectionEnd::BadFrame, hexOf(bytes, count));
}

void ProtocolClient::handle_read_header(const std::error_code& ec, const std::shared_ptr<MoPack>& pack) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_) return;
    if (ec) {
        qDebug() << ec.value();
        close_after(ec);
        return;
    }
    std::vector<uint8_t>& data = *pack->data;
    const Zuno::FrameHeader head = Zuno::FrameHeader::read(data);
    pack->begin = head.begin();
    if (!head.knownStart()) {
        // Nothing after unknown start bytes can be trusted to be a frame.
        refuse_frame("Header error", data, 2);
        return;
    }
    pack->length = head.length();
    // A short frame's protocol number came with the header; a long frame's
    // comes with the rest (handle_read_body).
    if (head.protocolPos() < header_length) pack->protocol = data[head.protocolPos()];
    const std::size_t frameSize = head.frameSize();
    // A frame smaller than what was already read would make do_read_body's size data.size() -
    // header_length wrap around, so it is refused with the length field's bad header.
    if (!head.holdsOverhead() || frameSize < header_length) {
        refuse_frame("Data length error", data, header_length);
        return;
    }
    // Grows in place: the header bytes stay, the rest is zero until the body read fills it.
    data.resize(frameSize, 0);
    if (debugEnabled()) qDebug() << QString::fromStdString(hexOf(data, data.size()));
    do_read_body(pack);
}

void ProtocolClient::do_read_body(const std::shared_ptr<MoPack>& pack) {
    std::vector<uint8_t>& data = *pack->data;
    // Reads exactly the bytes after the header; a frame of exactly header_length bytes gives an
    // empty read that completes at once.
    asio::async_read(socket, asio::buffer(data.data() + header_length, data.size() - header_length),
                     [this, pack](const std::error_code& ec, std::size_t) { handle_read_body(ec, pack); });
}

void ProtocolClient::handle_read_body(const std::error_code& ec, const std::shared_ptr<MoPack>& pack) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_) return;
    if (ec) {
        qDebug() << QString::fromStdString(ec.message());
        close_after(ec);
        return;
    }
    // Read again from the full frame: this finds a long frame's protocol byte past the header, and
    // for a short frame yields the same byte as before.
    pack->protocol = (*pack->data)[Zuno::FrameHeader::read(*pack->data).protocolPos()];
    int result = 0;
    std::unique_ptr<Zuno::ZunoMSG> msg = decode_frame(pack, &result);
    std::error_code frameResult;
    // A null message takes precedence as unknown; a decoded class with a nonzero result carries
    // the codec's error.
    if (!msg) {
        frameResult = unknown_frame_error();
    } else if (result != 0) {
        frameResult = Zuno::codecError(result);
    }
    pack->callback(frameResult, *pack, std::move(msg));
    // Reading resumes only after the callback has run, so frames reach the owner one at a time in
    // order; a close from within on_packet stops the loop here.
    if (!stopped_) do_read_header();
}

std::unique_ptr<Zuno::ZunoMSG> ProtocolClient::decode_frame(const std::shared_ptr<MoPack>& pack, int* result) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    std::unique_ptr<Zuno::ZunoMSG> msg = message_factory ? message_factory(pack->protocol, pack->length)
                                                         : Zuno::makeReceivedMessage(pack->protocol, pack->length);
    // decode runs only with both a message and a buffer; otherwise result is 0, so a missing class
    // is told by the null pointer, not by result.
    const int rc = msg && pack->data ? msg->decode(*pack->data) : 0;
    if (result) *result = rc;
    return msg;
}

void ProtocolClient::on_frame(const std::error_code& ec, const MoPack& pack, std::unique_ptr<Zuno::ZunoMSG> msg) {
    // An unknown frame is logged and dropped without reaching on_packet, and the connection stays
    // open.
    if (ec == unknown_frame_error()) {
        // No report block shows it: the log keeps its bytes.
        qDebug() << QString::fromStdString(ec.message()) << QString::fromStdString(hexOf(*pack.data, pack.data->size()));
        qDebug() << QString::fromUtf8("收到未知协议, 暂不关闭连接");
        return;
    }
    // A frame of a known class that does not decode is passed on with its
    // error; a login reply logs in all the same, whatever its checks say.
    if (ec) qDebug() << QString::fromStdString(ec.message()) << QString::fromStdString(hexOf(*pack.data, pack.data->size()));
    if (msg && Zuno::isLoginProtocol(msg->command)) {
        // The login reply: it logs the client in once.
        uint8_t connected = kConnected;
        // Only the first login reply finds kConnected and moves it to kLoggedIn; a second reply,
        // or one after close set kClosed, fails the exchange and skips on_logged_in.
        if (state.compare_exchange_strong(connected, kLoggedIn) && on_logged_in)
            guarded("on_logged_in", [&] { on_logged_in(); });
    }
    if (on_packet) guarded("on_packet", [&] { on_packet(ec, pack, std::move(msg)); });
}

// ---------------------------------------------------------------- writing

ProtocolClient::Offer ProtocolClient::admit(Lane& lane, uint8_t protocol, std::size_t bytes) {
    // Runs on the caller's thread; the lock makes the gate, the count and the bound one step
    // against other callers and release.
    std::lock_guard<std::mutex> lock(accounting_);
    const uint8_t now = state;
    // Before the login reply only a login passes, and only while nothing waits.
    if (now != kLoggedIn && !(now == kConnected && Zuno::isLoginProtocol(protocol) && lane.pending == 0))
        return Offer::Refused;
    // Written so nothing overflows. With a 4 MiB bound and 3.5 MiB waiting, a 1 MiB frame finds
    // 3.5 > 3 and is refused; a frame larger than the bound is always QueueFull.
    if (bytes > write_bound || waiting_bytes_ > write_bound - bytes) {
        ++unsent_;
        return Offer::QueueFull;
    }
    // Counted before the post, so an entry still on its way to the io thread already holds its
    // bytes against the bound.
    ++lane.pending;
    waiting_bytes_ += bytes;
    return Offer::Accepted;
}

void ProtocolClient::release(Lane& lane, std::size_t bytes) {
    bool drained = false;
    {
        std::lock_guard<std::mutex> lock(accounting_);
        --lane.pending;
        waiting_bytes_ -= bytes;
        // unsent_ resets only when both lanes are empty; on_unsent then runs outside the lock, so
        // it may call unsent() without blocking on accounting_.
        if (messages_.pending == 0 && raw_.pending == 0 && unsent_ != 0) {
            unsent_ = 0;
            drained = true;
        }
    }
    if (drained && on_unsent) guarded("on_unsent", [&] { on_unsent(); });
}

// Runs on the offering thread after admit released the lock; a protocol without a name is shown as
// 0x followed by its byte in hex.
void ProtocolClient::refuse_full(uint8_t protocol, const std::vector<uint8_t>& frame) {
    std::string name = Zuno::ZunoMSG::commandName(protocol);
    if (name.empty()) name = "0x" + Zuno::toHex(std::vector<uint8_t>{protocol}, 0, 1, "");
    qDebug() << QString::fromUtf8("平台未读取, 未发送:") << QString::fromStdString(name)
             << QString::fromStdString(hexOf(frame, frame.size()));
    if (on_unsent) guarded("on_unsent", [&] { on_unsent(); });
}

ProtocolClient::Offer ProtocolClient::offer(WriteItem item) {
    // A message that did not encode has no frame: nothing of it goes on the wire.
    if (!item.message || item.frame.empty()) return Offer::Refused;
    const Offer result = admit(messages_, item.message->command, item.frame.size());
    if (result == Offer::QueueFull) refuse_full(item.message->command, item.frame);
    if (result != Offer::Accepted) return result;
    // The queues are the io thread's alone, so the entry is moved into a handler posted there.
    asio::post(io_, [this, entry = std::move(item)]() mutable { enqueue(std::move(entry)); });
    return result;
}

ProtocolClient::Offer ProtocolClient::offer(RawWriteItem item) {
    if (!item.data || Zuno::checkRawFrame(*item.data) != 0) return Offer::Refused;
    const std::vector<uint8_t>& frame = *item.data;
    // The protocol number the gate checks is taken from the frame itself, at the position its
    // header gives.
    const uint8_t protocol = frame[Zuno::FrameHeader::read(frame).protocolPos()];
    const Offer result = admit(raw_, protocol, frame.size());
    if (result == Offer::QueueFull) refuse_full(protocol, frame);
    if (result != Offer::Accepted) return result;
    asio::post(io_, [this, entry = std::move(item)]() mutable { enqueue_raw(std::move(entry)); });
    return result;
}

bool ProtocolClient::send(WriteItem item) { return offer(std::move(item)) == Offer::Accepted; }

bool ProtocolClient::send(RawWriteItem item) { return offer(std::move(item)) == Offer::Accepted; }

bool ProtocolClient::is_open() const { return socket_open_; }

// True only inside a run of io_ on the calling thread.
bool ProtocolClient::on_io_thread() const { return io_.get_executor().running_in_this_thread(); }

std::size_t ProtocolClient::unsent() const {
    std::lock_guard<std::mutex> lock(accounting_);
    return unsent_;
}

template <class Item>
void ProtocolClient::queue_item(std::deque<Item>& queue, Lane& lane, Item item) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    // An entry arriving after close is dropped without its done, but release still takes its bytes
    // and count out of the lane.
    if (stopped_) {
        release(lane, bytesOf(item));
        return;
    }
    // A write starts only if both queues were empty before this push; otherwise one is in progress
    // and its completion posts the next.
    const bool idle = write_queue.empty() && raw_write_queue.empty();
    queue.push_back(std::move(item));
    if (idle) post_write();
}

void ProtocolClient::enqueue(WriteItem item) { queue_item(write_queue, messages_, std::move(item)); }

void ProtocolClient::enqueue_raw(RawWriteItem item) { queue_item(raw_write_queue, raw_, std::move(item)); }

void ProtocolClient::post_write() {
    // No strand before a connect or after close, so nothing is written then.
    if (stopped_ || !strand) return;
    asio::post(*strand, [this] { do_write(); });
}

void ProtocolClient::do_write() {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_) return;
    // Raw frames go first: a message waits while any raw frame is queued. Each entry stays at its
    // queue's front until complete_write, so its buffer lives through the write.
    if (!raw_write_queue.empty()) {
        const std::vector<uint8_t>& frame = *raw_write_queue.front().data;
        asio::async_write(socket, asio::buffer(frame),
                          [this](const std::error_code& ec, std::size_t) { handle_raw_write(ec); });
        return;
    }
    if (!write_queue.empty()) {
        // The frame stays in the entry until its write has completed.
        asio::async_write(socket, asio::buffer(write_queue.front().frame),
                          [this](const std::error_code& ec, std::size_t) { handle_write(ec); });
    }
}

template <class Item, class Payload>
void ProtocolClient::complete_write(std::deque<Item>& queue, Lane& lane, Payload Item::*payload,
                                    const std::error_code& ec) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (ec) {
        // The entry keeps its place; the connection ends.
        if (!stopped_) close_after(ec);
        return;
    }
    // Popped and released before done runs, so an offer made from done already finds the room
    // freed.
    Item item = std::move(queue.front());
    queue.pop_front();
    release(lane, bytesOf(item));
    // done gets success and, through the member pointer, the item's payload back: the message for
    // a WriteItem, the bytes for a RawWriteItem.
    if (item.done) guarded("done", [&] { item.done(std::error_code(), std::move(item.*payload)); });
    if (!stopped_ && !(write_queue.empty() && raw_write_queue.empty())) post_write();
}

void ProtocolClient::handle_write(const std::error_code& ec) {
    complete_write(write_queue, messages_, &WriteItem::message, ec);
}

void ProtocolClient::handle_raw_write(const std::error_code& ec) {
    complete_write(raw_write_queue, raw_, &RawWriteItem::data, ec);
}

// ---------------------------------------------------------------- timers

void ProtocolClient::start_ms_timer(std::chrono::milliseconds interval) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_) return;
    // Made once and reused for every tick.
    if (!ms_timer) ms_timer = std::make_shared<asio::steady_timer>(io_);
    ms_timer->expires_after(interval);
    ms_timer->async_wait([this, interval](const std::error_code& ec) { handle_ms_timer(ec, interval); });
}

void ProtocolClient::handle_ms_timer(const std::error_code& ec, std::chrono::milliseconds interval) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    // close resets the timer, and its cancelled wait arrives with an error that ends the chain;
    // otherwise ticks are spaced by interval plus the time on_tick takes.
    if (stopped_ || ec) return;
    if (on_tick) guarded("on_tick", [&] { on_tick(); });
    start_ms_timer(interval);
}

void ProtocolClient::start_login_timer() {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_) return;
    if (!login_timer) login_timer = std::make_shared<asio::steady_timer>(io_);
    login_timer->expires_after(login_timeout);
    login_timer->async_wait([this](const std::error_code& ec) { handle_login_timer(ec); });
}

void ProtocolClient::handle_login_timer(const std::error_code& ec) {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    if (stopped_ || ec) return;
    // Only a client not yet logged in times out; after login or close the expiry does nothing.
    if (state == kConnected) {
        qDebug() << QString::fromUtf8("登录超时");
        close_for(Zuno::ConnectionEnd::LoginTimeout);
    }
}

// ---------------------------------------------------------------- closing

void ProtocolClient::close() {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    // stopped_ is set first so that every handler still pending returns at once; resetting the
    // timers cancels their waits.
    stopped_ = true;
    state = kClosed;
    login_timer.reset();
    ms_timer.reset();
    strand.reset();
    // The socket closes in a posted do_close, so pending reads and writes end with errors that
    // their handlers ignore.
    if (socket.is_open()) asio::post(io_, [this] { do_close(); });
}

void ProtocolClient::close_for(Zuno::ConnectionEnd::Kind kind, std::string detail) {
    // Only the first end is kept: once stopped_ is set, a later close_for leaves end_ as it was. A
    // login timeout records login_timeout as its limit, any other kind 0.
    if (!stopped_)
        end_ = Zuno::ConnectionEnd{
            kind, std::move(detail),
            kind == Zuno::ConnectionEnd::LoginTimeout ? login_timeout : std::chrono::milliseconds(0), {}};
    close();
}

void ProtocolClient::close_after(const std::error_code& ec) {
    // The platform's orderly end of the stream; anything else is an error.
    if (ec == asio::error::eof)
        close_for(Zuno::ConnectionEnd::PeerClosed);
    else
        close_for(Zuno::ConnectionEnd::Failed, ec.message());
}

const Zuno::ConnectionEnd& ProtocolClient::end_reason() const {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    return end_;
}

void ProtocolClient::do_close() {
    ZUNO_EXPECT_THREAD(on_io_thread(), kIoThread);
    std::error_code ec;
    socket.close(ec);
    socket_open_ = false;
    if (ec) qDebug() << QStringLiteral("close") << QString::fromStdString(ec.message());
    // close may post this more than once, and the failed-connect path reports too;
    // closed_reported_ keeps on_closed to one call.
    if (closed_reported_) return;
    closed_reported_ = true;
    if (on_closed) guarded("on_closed", [&] { on_closed(); });
}
