/*
 * Builds and takes apart the bytes that tests use: hexadecimal text to bytes and back, frames
 * assembled by hand with their own CRC, and the protocol number, content and serial read back at
 * the positions Zuno::FrameHeader computes. contentOf and serialOf first pass the frame through
 * whole(), so a frame shorter than its header claims yields nothing or 0. protocolOf only needs
 * five bytes, so it still reads a frame that has been cut short. The two sample contents come from
 * kSampleFrames through the same bytes and contentOf path. The file helpers abort on failure,
 * while offerGolden writes only when its environment variable is set.
 */
#include "support/test_util.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "protocol/crc.h"
#include "protocol/frame_header.h"
#include "support/sample_frames.h"

namespace zt {

// Blanks are dropped before digits are paired, so a pair may straddle one: "1 2" gives the single
// byte 0x12, not two bytes.
std::vector<uint8_t> bytes(const std::string& hex) {
    std::string digits;
    for (char c : hex)
        if (c != ' ' && c != '\n' && c != '\t') digits.push_back(c);
    auto value = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        std::fprintf(stderr, "bad hex digit '%c' in test data: %s\n", c, hex.c_str());
        std::abort();
    };
    // An odd digit count leaves a half byte, so the program aborts rather than pad it.
    if (digits.size() % 2) {
        std::fprintf(stderr, "odd hex text in test data: %s\n", hex.c_str());
        std::abort();
    }
    std::vector<uint8_t> out;
    for (size_t i = 0; i < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(value(digits[i]) << 4 | value(digits[i + 1])));
    return out;
}

namespace {

// Whether `frame` holds every byte its header says it has.
bool whole(const std::vector<uint8_t>& frame) {
    // Too short to hold the header fields, so there is nothing to read the sizes from.
    if (frame.size() < Zuno::kFrameHeadBytes)
        return false;
    const Zuno::FrameHeader head = Zuno::FrameHeader::read(frame);
    // Bytes beyond frameSize() are allowed, so a frame followed by more data still counts as
    // whole.
    return head.holdsOverhead() && head.frameSize() <= frame.size();
}

} // namespace

uint8_t protocolOf(const std::vector<uint8_t>& frame) {
    // Unlike contentOf and serialOf, this skips whole(), so a truncated frame still reports its
    // protocol number.
    if (frame.size() < 5) return 0;
    return frame[Zuno::FrameHeader::read(frame).protocolPos()];
}

std::vector<uint8_t> contentOf(const std::vector<uint8_t>& frame) {
    if (!whole(frame)) return {};
    const Zuno::FrameHeader head = Zuno::FrameHeader::read(frame);
    return std::vector<uint8_t>(frame.begin() + static_cast<std::ptrdiff_t>(head.contentPos()),
                                frame.begin() + static_cast<std::ptrdiff_t>(head.serialPos()));
}

uint16_t serialOf(const std::vector<uint8_t>& frame) {
    if (!whole(frame)) return 0;
    return Zuno::wordAt(frame, Zuno::FrameHeader::read(frame).serialPos());
}

std::vector<uint8_t> sampleGpsContent() { return contentOf(bytes(kSampleFrames[0])); }

std::vector<uint8_t> sampleLbsContent() { return contentOf(bytes(kSampleFrames[3])); }

std::vector<uint8_t> frameAround(uint8_t protocolNumber, const std::vector<uint8_t>& content, uint16_t seq,
                                 bool longFrame) {
    // The length field counts the protocol number, the content, the two serial bytes and the two
    // CRC bytes, and nothing else: a 3-byte content gives 1 + 3 + 2 + 2 = 8. The start bytes, the
    // length field itself and the stop bytes are not counted.
    const size_t length = 1 + content.size() + 2 + 2;
    std::vector<uint8_t> f;
    if (longFrame)
        f = {0x79, 0x79, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    else
        f = {0x78, 0x78, static_cast<uint8_t>(length)};
    f.push_back(protocolNumber);
    f.insert(f.end(), content.begin(), content.end());
    f.push_back(static_cast<uint8_t>(seq >> 8));
    f.push_back(static_cast<uint8_t>(seq & 0xFF));
    // The CRC is taken from offset 2 with f.size() - 2 bytes, which is everything after the two
    // start bytes pushed so far. That includes the length field and the serial, and for a long
    // frame both length bytes.
    const uint16_t crc = Zuno::crcItu(f, 2, f.size() - 2);
    f.push_back(static_cast<uint8_t>(crc >> 8));
    f.push_back(static_cast<uint8_t>(crc & 0xFF));
    f.push_back(0x0D);
    f.push_back(0x0A);
    return f;
}

// For example {0x0D, 0x0A} gives "0D 0A"; an empty vector gives an empty string.
std::string hex(const std::vector<uint8_t>& data) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i) s.push_back(' ');
        s.push_back(d[data[i] >> 4]);
        s.push_back(d[data[i] & 15]);
    }
    return s;
}

std::string readTestFile(const std::string& relativePath) {
    // The base directory comes from the ZUNO_TEST_DATA_DIR macro; binary mode keeps every byte as
    // it is in the file.
    const std::string path = std::string(ZUNO_TEST_DATA_DIR) + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read test file %s\n", path.c_str());
        std::abort();
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void offerGolden(const std::string& relativePath, const std::string& text) {
    // When the variable is unset, no file is written at all.
    if (!std::getenv("ZUNO_WRITE_GOLDEN")) return;
    std::string flat = relativePath;
    for (char& c : flat)
        if (c == '/') c = '_';
    // Slashes become underscores and "new_" is prefixed, relative to the working directory:
    // "golden/a.txt" becomes "new_golden_a.txt".
    std::ofstream out("new_" + flat, std::ios::binary);
    out << text;
}

} // namespace zt
