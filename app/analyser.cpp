#include "app/analyser.h"

#include <functional>

#include "protocol/helpers.h"
#include "protocol/message_classes.h"

namespace Zuno {

namespace {

// The checks both parsers share; fills `error` and returns null on the first
// that fails.
std::unique_ptr<std::vector<uint8_t>> frameBytes(const std::string& hex, ZunoException& error) {
    if (hex.empty() || hex.size() % 2 != 0) {
        error = analyserError(kErrHexString);
        return nullptr;
    }
    auto bytes = hexToBytes(hex);
    if (!bytes || bytes->size() < kMinTypedFrame) {
        error = analyserError(kErrDataLength);
        return nullptr;
    }
    if (!FrameHeader::read(*bytes).knownStart()) {
        error = analyserError(kErrHeader);
        return nullptr;
    }
    return bytes;
}

bool endsWithStop(const std::vector<uint8_t>& b) { return wordAt(b, b.size() - 2) == kStop; }

enum class Parsed {
    Message,      // decoded
    DecodeFailed, // a class was found but its decode refused the frame
    Other,        // no frame, or no class for its protocol number
};

// parseMessage, telling a frame without class apart from the other refusals.
Parsed parse(const std::string& hex, ZunoException& error, std::unique_ptr<ZunoMSG>& out) {
    auto bytes = frameBytes(hex, error);
    if (!bytes)
        return Parsed::Other;
    const std::vector<uint8_t>& b = *bytes;
    if (!endsWithStop(b)) {
        error = analyserError(kErrStopBytes);
        return Parsed::Other;
    }
    // The length field is not compared with the number of bytes.
    const FrameHeader head = FrameHeader::read(b);
    auto msg = makeTypedMessage(b[head.protocolPos()], head.length());
    if (!msg) {
        error = analyserError(kErrUnknownProtocol);
        return Parsed::Other;
    }
    const int result = msg->decode(b);
    if (result != 0) {
        error = analyserError(result);
        return Parsed::DecodeFailed;
    }
    out = std::move(msg);
    return Parsed::Message;
}

} // namespace

std::string prepareLine(const QString& line) {
    QString text = line.trimmed();
    return stripHexSeparators(text).toStdString();
}

std::vector<std::string> prepareLines(const QStringList& lines) {
    std::vector<std::string> out;
    for (const QString& line : lines) {
        std::string hex = prepareLine(line);
        if (!hex.empty())
            out.push_back(std::move(hex));
    }
    return out;
}

std::unique_ptr<ZunoMSG> parseMessage(const std::string& hex, ZunoException& error) {
    std::unique_ptr<ZunoMSG> msg;
    parse(hex, error, msg);
    return msg;
}

std::unique_ptr<std::vector<uint8_t>> parseFrame(const std::string& hex, ZunoException& error) {
    auto bytes = frameBytes(hex, error);
    if (!bytes)
        return nullptr;
    if (!endsWithStop(*bytes)) {
        error = analyserError(kErrStopBit);
        return nullptr;
    }
    return bytes;
}

std::string parseBlock(const std::string& line) {
    ZunoException error;
    std::unique_ptr<ZunoMSG> msg = parseMessage(line, error);
    ReportBlock block;
    block.frame("", line);
    if (msg)
        block.text(msg->toString());
    else
        block.error(error);
    return block.close().take();
}

TypedSending prepareTypedSending(const std::string& line) {
    TypedSending out;
    ReportBlock block;
    block.text("").frame(">> ", line);

    ZunoException error;
    std::unique_ptr<ZunoMSG> msg;
    const Parsed parsed = parse(line, error, msg);
    if (parsed == Parsed::Message) {
        block.text(msg->toString());
        // Encoded once, here: a message the codec cannot write is reported
        // instead of going out, and the frame is what the client writes.
        const int result = encodeToSend(*msg, out.frame);
        if (result == 0)
            out.message = std::move(msg);
        else
            block.error(result);
    } else if (parsed == Parsed::DecodeFailed) {
        block.error(error);
    } else {
        // No class for its protocol number, or no frame at all: the frame
        // check of a raw frame tells which.
        error = ZunoException();
        auto raw = parseFrame(line, error);
        const int check = raw ? checkRawFrame(*raw) : 0;
        if (!raw)
            block.error(error);
        else if (check != 0)
            block.error(check);
        else
            out.raw = std::move(raw);
    }
    out.block = block.close().take();
    return out;
}

} // namespace Zuno
