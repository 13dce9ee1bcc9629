/*
 * Formats bytes and UTF-16 units as upper-case hexadecimal, parses hexadecimal back into bytes,
 * replaces substrings, trims text and converts between UTF-16 and UTF-8. Every hex writer goes
 * through putByte, which emits the high nibble and then the low nibble from kDigits. Both UTF-16
 * readers end in encodeUtf8, which joins surrogate pairs into four-byte sequences and hands every
 * other unit to putUnit; utf16ToUtf8 only decides whether the units are byte-swapped. No function
 * keeps state between calls.
 */
#include "protocol/helpers.h"

#include <QString>

namespace Zuno {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The high nibble comes first: 0x7E gives "7E".
void putByte(std::string& out, uint8_t b) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
}

// Any other character, a separator left in the text included, counts as 0.
uint8_t digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    return 0;
}

// One UTF-16 unit (0 to 0xFFFF) as one to three UTF-8 bytes; for example, 0x4E2D gives E4 B8 AD.
void putUnit(std::string& out, uint32_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// Exchanges the two bytes of a unit: 0xFFFE becomes 0xFEFF.
uint16_t swapped(char16_t u) {
    const uint16_t v = static_cast<uint16_t>(u);
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}

// Encodes units [from, end) of `text`, optionally byte-swapping each.
std::string encodeUtf8(const std::u16string& text, size_t from, bool swap) {
    std::string out;
    // Three bytes per unit is the most a single unit needs; a surrogate pair needs four for two
    // units.
    out.reserve(text.size() * 3);
    const size_t n = text.size();
    for (size_t i = from; i < n; ++i) {
        const uint32_t u = swap ? swapped(text[i]) : static_cast<uint16_t>(text[i]);
        // A high surrogate is joined only with a following low surrogate. For example, 0xD83D
        // 0xDE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600, written F0 9F 98 80.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            const uint32_t v = swap ? swapped(text[i + 1]) : static_cast<uint16_t>(text[i + 1]);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                const uint32_t c = 0x10000 + (((u - 0xD800) << 10) | (v - 0xDC00));
                out.push_back(static_cast<char>(0xF0 | (c >> 18)));
                out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
                ++i;
                continue;
            }
        }
        // A lone surrogate is written as its own three-byte form.
        putUnit(out, u);
    }
    return out;
}

} // namespace

std::string toHex(const std::u16string& text, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i) out += separator;
        const uint16_t u = static_cast<uint16_t>(text[i]);
        // Each unit becomes two bytes, high first, with the separator between them as well as
        // between units: u"A" with " " gives "00 41".
        putByte(out, static_cast<uint8_t>(u >> 8));
        out += separator;
        putByte(out, static_cast<uint8_t>(u & 0xFF));
    }
    return out;
}

std::string toHex(const std::string& bytes, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += separator;
        putByte(out, static_cast<uint8_t>(bytes[i]));
    }
    return out;
}

std::string toHex(const std::vector<uint8_t>& data, size_t offset, size_t length,
                  const std::string& separator) {
    if (length == 0 || data.empty() || offset > data.size() || length > data.size() - offset) return {};
    std::string out;
    out.reserve(length * (2 + separator.size()));
    for (size_t i = 0; i < length; ++i) {
        if (i) out += separator;
        putByte(out, data[offset + i]);
    }
    return out;
}

std::unique_ptr<std::vector<uint8_t>> hexToBytes(const std::string& hex) {
    if (hex.empty()) return nullptr;
    auto bytes = std::make_unique<std::vector<uint8_t>>();
    bytes->reserve(hexByteCount(hex));
    size_t i = 0;
    // An odd count makes the first digit a byte of its own: "ABC" gives 0x0A, 0xBC.
    if (hex.size() % 2 == 1) {
        bytes->push_back(digitValue(hex[0]));
        i = 1;
    }
    for (; i + 1 < hex.size(); i += 2)
        bytes->push_back(static_cast<uint8_t>((digitValue(hex[i]) << 4) | digitValue(hex[i + 1])));
    return bytes;
}

std::string& replaceAllFromStart(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    if (to.find(from) != std::string::npos) return replaceAll(text, from, to);
    // Searching from the start again also replaces an occurrence that a replacement forms with the
    // text before it: "aaa" with "aa" to "a" gives "a", where replaceAll gives "aa".
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from))
        text.replace(pos, from.size(), to);
    return text;
}

std::string& replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The next search starts after the written `to`, so the replacement itself is never searched
    // again.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

std::string trim(std::string text) {
    // Cutting at the NUL first drops everything after it, blanks included.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    static const char* const kBlank = " \n\r\t";
    const size_t first = text.find_first_not_of(kBlank);
    // Text made only of blanks gives "".
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

std::string utf16ToUtf8(const std::u16string& text) {
    if (text.empty()) return {};
    // The swapped first unit becomes 0xFEFF and is written to the output as EF BB BF, whereas
    // utf16ToUtf8Native drops it.
    if (static_cast<uint16_t>(text[0]) == 0xFFFE) return encodeUtf8(text, 0, true);
    return utf16ToUtf8Native(text);
}

std::string utf16ToUtf8Native(const std::u16string& text) {
    if (text.empty()) return {};
    const size_t from = static_cast<uint16_t>(text[0]) == 0xFEFF ? 1 : 0;
    return encodeUtf8(text, from, false);
}

std::u16string utf8ToUtf16(const std::string& text, bool withBom, bool* ok) {
    std::u16string out;
    // The BOM is added even when the input is empty.
    if (withBom) out.push_back(char16_t(0xFEFF));
    if (text.empty()) {
        if (ok) *ok = true;
        return out;
    }
    bool good = true;
    const size_t n = text.size();
    size_t i = 0;
    // The three BOM bytes are skipped only when at least one more byte follows; on their own they
    // decode as U+FEFF.
    if (n >= 4 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
        static_cast<uint8_t>(text[2]) == 0xBF)
        i = 3;
    auto byteAt = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(text[k])); };
    while (i < n) {
        const uint32_t b = byteAt(i);
        size_t need;
        // Lead bytes 0x80 to 0xBF are continuation bytes out of place: each is skipped alone and
        // clears good. The bytes after a valid lead byte are not checked, only masked to their low
        // six bits.
        if (b < 0x80) need = 1;
        else if ((b & 0xF0) == 0xC0 || (b & 0xF0) == 0xD0) need = 2;
        else if ((b & 0xF0) == 0xE0) need = 3;
        else if ((b & 0xF0) == 0xF0) need = 4;
        else { good = false; ++i; continue; }
        // Decoding stops here, and the units produced so far are still returned.
        if (need > n - i) { good = false; break; } // cut short by the end of the input
        switch (need) {
        case 1:
            out.push_back(static_cast<char16_t>(b));
            break;
        case 2:
            out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (byteAt(i + 1) & 0x3F)));
            break;
        case 3:
            out.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((byteAt(i + 1) & 0x3F) << 6) |
                                                (byteAt(i + 2) & 0x3F)));
            break;
        default: {
            const uint32_t c = ((b & 0x07) << 18) | ((byteAt(i + 1) & 0x3F) << 12) |
                               ((byteAt(i + 2) & 0x3F) << 6) | (byteAt(i + 3) & 0x3F);
            // A four-byte value below 0x10000 stays one unit; any other is split into a pair, so
            // 0x1F600 gives 0xD83D 0xDE00.
            if (c < 0x10000) {
                out.push_back(static_cast<char16_t>(c));
            } else {
                out.push_back(static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 | ((c - 0x10000) & 0x3FF)));
            }
        }
        }
        i += need;
    }
    if (ok) *ok = good;
    return out;
}

QString& stripHexSeparators(QString& text) {
    if (text.isEmpty()) return text;
    // Each remove deletes every occurrence, and the prefixes match case-sensitively, so "0x" and
    // "0X" need a call each.
    text.remove(QStringLiteral(" "));
    text.remove(QStringLiteral(","));
    text.remove(QStringLiteral("0x"), Qt::CaseSensitive);
    text.remove(QStringLiteral("0X"), Qt::CaseSensitive);
    return text;
}

} // namespace Zuno
