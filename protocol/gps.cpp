/*
 * Encodes and decodes the content of the GPS location packets 0x10, 0x12, 0x22 (with 0xA0 through
 * its MNC rule), 0x24 and the replies that carry no content, each by handing a lambda to
 * encodeFrame or decodeFrame. Every layout starts with the same fix, date-time then GPS block, and
 * then adds the language word, the cell block, the upload tail or altitude. Each decoder first
 * uses requireContent to check that its fixed layout fits before the serial, then reads in the
 * order its encoder writes, so each encode/decode pair must change together. The fix is 18 bytes;
 * the contents are 20 (0x10), 26 (0x12), 29 (0x22, 30 with a two-byte MNC) and 31 (0x24), and the
 * last two may add four bytes of mileage.
 */
#include "protocol/gps.h"

#include "protocol/layout.h"

namespace Zuno {

namespace {

constexpr size_t kFixBytes = kDateTimeBytes + kGpsBlockBytes; // date-time and GPS block
constexpr size_t kMccOffset = kFixBytes;                      // MCC right after the fix
// The fix plus the two-byte language word: 18 + 2 = 20.
constexpr size_t kContent10 = kFixBytes + 2;
// The fix plus a cell block with a one-byte MNC: MCC 2, MNC 1, LAC 2, cell id 3, so 18 + 8 = 26.
constexpr size_t kContent12 = kFixBytes + 8;
constexpr size_t kUploadBytes = 3;  // ACC, upload mode, upload status
constexpr size_t kContent22 = kContent12 + kUploadBytes;
constexpr size_t kAltitudeBytes = 2;
// The 29 bytes of 0x22 plus altitude: 31.
constexpr size_t kContent24 = kContent22 + kAltitudeBytes;

// ACC, upload mode, upload status and, when not 0, the mileage.
template <class M>
void encodeUploadTail(ByteWriter& w, const M& m) {
    w.u8(m.ACC);
    w.u8(m.postModel);
    w.u8(m.postStatus);
    // A mileage of 0 is not written at all, so the frame is four bytes shorter and decodes back to
    // 0.
    if (m.duration != 0) w.u32(m.duration);
}

// The mileage is present when the length field exceeds the layout without
// it; a length field that announces it must also leave room for all four
// bytes, else the content is too short (kErrContentShort).
template <class M>
int decodeUploadTail(ByteReader& r, M& m, size_t contentWithoutMileage) {
    m.ACC = r.u8();
    m.postModel = r.u8();
    m.postStatus = r.u8();
    // Reset first so that a frame without mileage does not keep a value left in this object by an
    // earlier decode.
    m.duration = 0;
    // Without mileage the length field is content + 5. For a 0x22 content of 29, a length of 34
    // means no mileage and 38 announces it; 35 to 37 also take the mileage path and fail
    // requireContent.
    if (m.len <= contentWithoutMileage + kLengthOverhead) return 0;
    if (!requireContent(r, kMileageBytes)) return kErrContentShort;
    m.duration = r.u32();
    return 0;
}

template <class M>
void encodeFix(ByteWriter& w, const M& m) {
    encodeDateTime(w, m.gpsTime);
    encodeGpsBlock(w, m);
}

template <class M>
void decodeFix(ByteReader& r, M& m) {
    // Read in the same order encodeFix writes: date-time, then the GPS block.
    m.gpsTime = decodeDateTime(r);
    decodeGpsBlock(r, m);
}

} // namespace

// 0x10

int ZunoGpsLoc10::encode(std::vector<uint8_t>& out) {
    return encodeFrame(out, [this](ByteWriter& w) {
        encodeFix(w, *this);
        w.u16(language);
        return 0;
    });
}

int ZunoGpsLoc10::decode(const std::vector<uint8_t>& frame) {
    return decodeFrame(frame, [this](ByteReader& r) {
        // Checked before any read, so a length field too small for the layout returns
        // kErrContentShort and no field is filled from CRC or stop bytes.
        if (!requireContent(r, kContent10)) return kErrContentShort;
        decodeFix(r, *this);
        language = r.u16();
        return 0;
    });
}

std::unique_ptr<ZunoMSG> ZunoGpsLoc10::clone() const { return std::make_unique<ZunoGpsLoc10>(*this); }

// 0x12

int ZunoGpsLoc12::encode(std::vector<uint8_t>& out) {
    return encodeFrame(out, [this](ByteWriter& w) {
        encodeFix(w, *this);
        encodeCellBlock(w, *this, MncWidth::OneByte);
        return 0;
    });
}

int ZunoGpsLoc12::decode(const std::vector<uint8_t>& frame) {
    return decodeFrame(frame, [this](ByteReader& r) {
        if (!requireContent(r, kContent12)) return kErrContentShort;
        decodeFix(r, *this);
        decodeCellBlock(r, *this, MncWidth::OneByte);
        return 0;
    });
}

std::unique_ptr<ZunoMSG> ZunoGpsLoc12::clone() const { return std::make_unique<ZunoGpsLoc12>(*this); }

// 0x22, and through it 0x2D and 0xA0

int ZunoGpsLoc22::encodeWith(std::vector<uint8_t>& out, MncWidth rule) {
    return encodeFrame(out, [this, rule](ByteWriter& w) {
        encodeFix(w, *this);
        encodeCellBlock(w, *this, rule);
        encodeUploadTail(w, *this);
        return 0;
    });
}

int ZunoGpsLoc22::decodeWith(const std::vector<uint8_t>& frame, MncWidth rule) {
    return decodeFrame(frame, [this, rule](ByteReader& r) {
        // The MNC width depends on the MCC inside the frame, so wideMncAt is asked about offset
        // kMccOffset (18) before anything is read. A wide MNC makes the layout 30 bytes, and this
        // same size is what decodeUploadTail compares the length field against.
        const size_t content = kContent22 + (wideMncAt(r, kMccOffset, rule) ? 1 : 0);
        if (!requireContent(r, content)) return kErrContentShort;
        decodeFix(r, *this);
        decodeCellBlock(r, *this, rule);
        return decodeUploadTail(r, *this, content);
    });
}

// 0x22 always uses a one-byte MNC; 0xA0 calls the same pair with ByMcc.
int ZunoGpsLoc22::encode(std::vector<uint8_t>& out) { return encodeWith(out, MncWidth::OneByte); }

int ZunoGpsLoc22::decode(const std::vector<uint8_t>& frame) { return decodeWith(frame, MncWidth::OneByte); }

std::unique_ptr<ZunoMSG> ZunoGpsLoc22::clone() const { return std::make_unique<ZunoGpsLoc22>(*this); }

std::unique_ptr<ZunoMSG> ZunoGpsLoc2D::clone() const { return std::make_unique<ZunoGpsLoc2D>(*this); }

int ZunoGpsLocA0::encode(std::vector<uint8_t>& out) { return encodeWith(out, MncWidth::ByMcc); }

int ZunoGpsLocA0::decode(const std::vector<uint8_t>& frame) { return decodeWith(frame, MncWidth::ByMcc); }

std::unique_ptr<ZunoMSG> ZunoGpsLocA0::clone() const { return std::make_unique<ZunoGpsLocA0>(*this); }

// 0x24

int ZunoGpsLoc24::encode(std::vector<uint8_t>& out) {
    return encodeFrame(out, [this](ByteWriter& w) {
        encodeFix(w, *this);
        // Altitude sits between the fix and the cell block, the same place decode reads it from.
        w.u16(altitude);
        encodeCellBlock(w, *this, MncWidth::OneByte);
        encodeUploadTail(w, *this);
        return 0;
    });
}

int ZunoGpsLoc24::decode(const std::vector<uint8_t>& frame) {
    return decodeFrame(frame, [this](ByteReader& r) {
        if (!requireContent(r, kContent24)) return kErrContentShort;
        decodeFix(r, *this);
        altitude = r.u16();
        decodeCellBlock(r, *this, MncWidth::OneByte);
        return decodeUploadTail(r, *this, kContent24);
    });
}

std::unique_ptr<ZunoMSG> ZunoGpsLoc24::clone() const { return std::make_unique<ZunoGpsLoc24>(*this); }

// Replies without content

int ZunoGpsLocResp::encode(std::vector<uint8_t>& out) { return encodeFrame(out, nullptr); }

int ZunoGpsLocResp::decode(const std::vector<uint8_t>& frame) { return decodeFrame(frame, nullptr); }

std::unique_ptr<ZunoMSG> ZunoGpsLocResp::clone() const { return std::make_unique<ZunoGpsLocResp>(*this); }

int ZunoGpsLoc70::encode(std::vector<uint8_t>& out) { return encodeFrame(out, nullptr); }

int ZunoGpsLoc70::decode(const std::vector<uint8_t>& frame) { return decodeFrame(frame, nullptr); }

std::unique_ptr<ZunoMSG> ZunoGpsLoc70::clone() const { return std::make_unique<ZunoGpsLoc70>(*this); }

} // namespace Zuno
