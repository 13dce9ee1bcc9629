/*
 * Turns a model's text values into message fields through label rules. Each rule pairs a label
 * prefix with a function that parses a value into a bound variable and, for a required label, a
 * check that the variable has changed since binding. readFields applies the first matching rule to
 * each model entry; requireFields then checks the required rules, so the two run in that order on
 * the same table. Failures are noted in the innermost RefusalRecord of the current thread, which
 * keeps only the first one. Numbers are read as strtol reads decimals, with range checks, and
 * date-times as sscanf would read them.
 */
#include "builders/field_rules.h"

#include <utility>

#include "protocol/blocks.h"
#include "protocol/helpers.h"

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

namespace Zuno {

namespace {

// The same six characters that isspace accepts in the C locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and magnitude of a decimal integer as strtol reads it; the magnitude
// saturates just above 2^32 so that no digit string can overflow it.
bool readDecimal(const std::string& s, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // At least one digit must follow the optional sign, so "+" or "  " is refused.
    if (i >= s.size() || !isDigit(s[i])) return false;
    // Capping at 2^32 + 1 stays above every limit the callers check, so "99999999999" saturates
    // and is then refused as out of range.
    constexpr uint64_t kCap = (uint64_t{1} << 32) + 1;
    magnitude = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(s[i] - '0');
        if (magnitude > kCap) magnitude = kCap;
    }
    return true;
}

// sscanf's %d at s[i]: white space, optional sign, at least one digit. The
// value wraps modulo 2^32.
bool scanInt(const std::string& s, size_t& i, uint32_t& value) {
    size_t p = i;
    while (p < s.size() && isSpace(s[p])) ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    if (p >= s.size() || !isDigit(s[p])) return false;
    uint32_t v = 0;
    for (; p < s.size() && isDigit(s[p]); ++p) v = v * 10u + static_cast<uint32_t>(s[p] - '0');
    // Values wrap: "-1" gives 0xFFFFFFFF and "4294967297" gives 1.
    value = negative ? 0u - v : v;
    // The position moves only on success, so a failed read leaves the caller where it was.
    i = p;
    return true;
}

// A rule's row: `label` and `apply` for `field`; a required field is given
// once it no longer holds the value it holds now.
template <typename Field, typename Apply>
FieldLabel bound(const char* label, Field& field, Need need, Apply apply) {
    // An optional rule has no given check, so requireFields skips it.
    FieldLabel row{label, std::move(apply), nullptr};
    // The start value is copied at binding, so a required value that the model sets to that same
    // value still counts as missing; the bound field must outlive the row.
    if (need == Need::Required) row.given = [&field, start = field] { return field != start; };
    return row;
}

template <typename Field>
FieldLabel numberRule(const char* label, Field& field, uint32_t mask, Need need) {
    // The value is read as a signed 32-bit number and then masked: "70000" gives 4464 in 16 bits
    // and "-1" gives 255 in 8 bits.
    return bound(label, field, need, [&field, mask](const std::string& v) {
                int32_t n = 0;
                if (!parseInt32(v, n)) return false;
                field = static_cast<Field>(static_cast<uint32_t>(n) & mask);
                return true;
            });
}

} // namespace

// Packs year minus 2000, month, day, hour, minute and second into six bytes from bit 40 down to
// bit 0.
uint64_t stringToDateTime(const std::string& s) {
    // sscanf stops at the first NUL of the text.
    const std::string text = s.substr(0, s.find('\0'));
    uint32_t parts[6] = {0, 0, 0, 0, 0, 0};
    static const char kSeparators[6] = {'\0', '-', '-', ' ', ':', ':'};
    size_t i = 0;
    for (int k = 0; k < 6; ++k) {
        const char sep = kSeparators[k];
        if (sep == ' ') {
            while (i < text.size() && isSpace(text[i])) ++i;
        } else if (sep != '\0') {
            // Reading stops at the first missing separator or number, and the parts not read stay
            // 0; an unread year still gives the year byte 0x30, from (0 - 2000) & 0xFF.
            if (i >= text.size() || text[i] != sep) break;
            ++i;
        }
        if (!scanInt(text, i, parts[k])) break;
    }
    const uint64_t year = (parts[0] - 2000u) & 0xFFu;
    return year << 40 | uint64_t{parts[1] & 0xFFu} << 32 | uint64_t{parts[2] & 0xFFu} << 24 |
           uint64_t{parts[3] & 0xFFu} << 16 | uint64_t{parts[4] & 0xFFu} << 8 |
           uint64_t{parts[5] & 0xFFu};
}

// Accepts -2147483648 to 2147483647; text after the digits is ignored, so "12ab" gives 12.
bool parseInt32(const std::string& value, int32_t& n) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readDecimal(value, negative, magnitude)) return false;
    if (negative ? magnitude > 2147483648u : magnitude > 2147483647u) return false;
    n = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                 : static_cast<int32_t>(magnitude);
    return true;
}

// Negative values down to -2147483648 are accepted and wrap: "-1" gives 4294967295.
bool parseUInt32(const std::string& value, uint32_t& n) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readDecimal(value, negative, magnitude)) return false;
    if (negative ? magnitude > 2147483648u : magnitude > 4294967295u) return false;
    n = negative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude);
    return true;
}

namespace {
// Head of this thread's stack of open records.
thread_local RefusalRecord* openRecord = nullptr;
} // namespace

// Records nest: each one hides the one opened before it until it is destroyed, so they must close
// in reverse order of opening.
RefusalRecord::RefusalRecord() : outer(openRecord) { openRecord = this; }

RefusalRecord::~RefusalRecord() { openRecord = outer; }

void refuseField(const std::string& label, FieldFault fault) {
    // Only the first refusal is kept; with no open record the refusal is dropped.
    if (openRecord && !openRecord->first) openRecord->first = RefusedField{label, fault};
}

// Stops at the first required rule still unchanged and reports its label as missing.
bool requireFields(const LabelTable& labels) {
    for (const FieldLabel& label : labels) {
        if (!label.given || label.given()) continue;
        refuseField(label.label, FieldFault::Missing);
        return false;
    }
    return true;
}

// Entries are visited in the map's order, and each goes to the first rule whose label starts its
// name, so a shorter label listed earlier takes longer names too. An empty value matches but
// leaves the field as it was. A refusal names the model's full label, not the rule's.
bool readFields(const LabelValueMap& fields, const LabelTable& labels) {
    for (const auto& entry : fields) {
        if (entry.first.empty()) continue;
        for (const FieldLabel& label : labels) {
            if (!startsWith(entry.first, label.label)) continue;
            if (!entry.second.empty() && !label.apply(entry.second)) {
                refuseField(entry.first, FieldFault::Unreadable);
                return false;
            }
            break;
        }
    }
    return true;
}

namespace rule {

FieldLabel number8(const char* label, uint8_t& field, Need need) { return numberRule(label, field, 0xFF, need); }
FieldLabel number16(const char* label, uint16_t& field, Need need) { return numberRule(label, field, 0xFFFF, need); }
// Same mask as number8, but for a 16-bit field.
FieldLabel lowByte(const char* label, uint16_t& field, Need need) { return numberRule(label, field, 0xFF, need); }
FieldLabel terminalInfo(const char* label, uint8_t& byte, Need need) { return numberRule(label, byte, 0xFF, need); }
// Keeps the low 14 bits of the value.
FieldLabel courseStatus(const char* label, uint16_t& word, Need need) { return numberRule(label, word, 0x3FFF, need); }

FieldLabel number32(const char* label, uint32_t& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) { return parseUInt32(v, field); });
}

FieldLabel cellId(const char* label, uint32_t& field, Need need) { return number32(label, field, need); }

FieldLabel flag(const char* label, uint8_t& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                int32_t n = 0;
                if (!parseInt32(v, n)) return false;
                field = (static_cast<uint32_t>(n) & 0xFFu) == 1u ? 1 : 0;
                return true;
            });
}

FieldLabel dateTime(const char* label, uint64_t& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                // Never fails: unreadable text yields the packed value of whatever parts were
                // read.
                field = stringToDateTime(v);
                return true;
            });
}

FieldLabel satellites(const char* label, uint8_t& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                int32_t n = 0;
                if (!parseInt32(v, n)) return false;
                // The value is stored minus 0x40: "68" gives 4, "3" wraps to 0xC3.
                field = static_cast<uint8_t>((static_cast<uint32_t>(n) - 0x40u) & 0xFFu);
                return true;
            });
}

FieldLabel coordinate(const char* label, uint32_t& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                int32_t n = 0;
                if (!parseInt32(v, n)) return false;
                // The model gives millionths of a degree; the product is taken in 64 bits,
                // truncated toward zero, and a negative result wraps into the 32-bit field.
                const int64_t units = static_cast<int64_t>(n) * Zuno::kCoordinateUnitsPerDegree / 1000000;
                field = static_cast<uint32_t>(static_cast<uint64_t>(units));
                return true;
            });
}

FieldLabel alarmLanguage(const char* label, uint8_t& alarm, uint8_t& language) {
    // This rule has no given check, so it can never be required. High byte is the alarm, low byte
    // the language: "258" gives alarm 1 and language 2.
    return {label, [&alarm, &language](const std::string& v) {
                int32_t n = 0;
                if (!parseInt32(v, n)) return false;
                const uint32_t word = static_cast<uint32_t>(n);
                alarm = static_cast<uint8_t>((word >> 8) & 0xFFu);
                language = static_cast<uint8_t>(word & 0xFFu);
                return true;
            }, nullptr};
}

FieldLabel text(const char* label, std::string& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                field = v;
                return true;
            });
}

FieldLabel trimmedText(const char* label, std::string& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                field = trim(v);
                return true;
            });
}

FieldLabel utf16Text(const char* label, std::u16string& field, Need need) {
    return bound(label, field, need, [&field](const std::string& v) {
                field = utf8ToUtf16(trim(v), false, nullptr);
                return true;
            });
}

FieldLabel macAddress(const char* label, uint64_t& address, Need need) {
    return bound(label, address, need, [&address](const std::string& v) {
                std::string digits = v;
                replaceAllFromStart(digits, "-", "");
                const auto bytes = hexToBytes(digits);
                // Text that is not hex, or has no digits, leaves the address as it was and still
                // succeeds; more than six bytes is refused.
                if (!bytes || bytes->empty()) return true;
                if (bytes->size() > 6) return false;
                uint64_t mac = 0;
                // Bytes fill the 48-bit address from the top, so "AA-BB" gives 0xAABB00000000.
                for (size_t i = 0; i < bytes->size(); ++i)
                    mac |= uint64_t{(*bytes)[i]} << (8 * (5 - i));
                address = mac;
                return true;
            });
}

} // namespace rule

} // namespace Zuno
