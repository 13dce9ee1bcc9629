/*
 * Builds the GPS alarm messages, the cell-only alarm 0xA5 and alarm 0x95 from a model's label
 * values. makeGpsAlarm puts the GPS labels, the cell and status labels of CellAlarmWork and the
 * extras that AlarmShape switches on into one table, reads the model through it, checks the
 * required labels and then copies the working values into a new message. Each table holds
 * references to locals, so it is used only inside the function that builds it. Reading must come
 * before requireFields, because a required label counts as given only once its value has changed
 * from the one it held when bound. A null result means a value was unreadable or a required one
 * was missing.
 */
#include "builders/alarm.h"

#include "builders/field_rules.h"
#include "builders/value_blocks.h"
#include "protocol/alarm.h"
#include "protocol/alarm_cell.h"
#include "protocol/model_labels.h"

namespace {

using namespace Zuno;

// What sets a GPS alarm class apart: its LBS length byte, the MNC width
// rule, the fence number and the mileage.
template <class M> struct AlarmShape;
// Only the classes specialised here can be built; any other M fails to compile, because the
// primary template is only declared.
template <> struct AlarmShape<ZunoAlert16> { static constexpr bool lbs = false, wide = false, fence = false, mileage = false; };
template <> struct AlarmShape<ZunoAlert26> { static constexpr bool lbs = true, wide = false, fence = false, mileage = true; };
template <> struct AlarmShape<ZunoAlert27> { static constexpr bool lbs = true, wide = false, fence = true, mileage = true; };
template <> struct AlarmShape<ZunoAlertA3> { static constexpr bool lbs = true, wide = true, fence = false, mileage = false; };
template <> struct AlarmShape<ZunoAlertA4> { static constexpr bool lbs = true, wide = true, fence = true, mileage = false; };

// Working values of the cell, status and alarm labels that the GPS alarms
// and 0xA5 share.
struct CellAlarmWork {
    uint16_t MCC = 0, MNC = 0, LAC = 0;
    uint32_t CellID = 0;
    uint8_t content = 0;
    // These two start at kLevelUnset instead of 0, so a model without the voltage or signal label
    // leaves that value in the message.
    uint8_t powerLevel = kLevelUnset;
    uint8_t signalLevel = kLevelUnset;
    uint8_t alert = 0, language = 0;

    // "MNC" keeps 16 bits where MCC bit 15 may announce a two-byte MNC; MCC,
    // LAC and cell id are required.
    void addLabels(LabelTable& labels, bool wideMnc) {
        using namespace modelLabel;
        // A required value counts as given only if it differs from the 0 it starts with, so a
        // model that gives MCC as 0 is refused as missing.
        labels.push_back(rule::number16(kMcc, MCC, Need::Required));
        // Without the wide rule only the low byte is kept: "300" gives 300 with number16 but 44
        // with lowByte.
        labels.push_back(wideMnc ? rule::number16(kMnc, MNC) : rule::lowByte(kMnc, MNC));
        labels.push_back(rule::number16(kLac, LAC, Need::Required));
        labels.push_back(rule::cellId(kCellId, CellID, Need::Required));
        labels.push_back(rule::terminalInfo(kTerminalInfo, content));
        labels.push_back(rule::number8(kVoltageLevel, powerLevel));
        labels.push_back(rule::number8(kGsmSignal, signalLevel));
        labels.push_back(rule::alarmLanguage(kAlarmLanguage, alert, language));
    }

    template <class M>
    void copyTo(M& m) const {
        m.MCC = MCC;
        m.MNC = MNC;
        m.LAC = LAC;
        m.CellID = CellID;
        m.content = terminalContentOf(content);
        m.powerLevel = powerLevel;
        m.signalLevel = signalLevel;
        m.AlertAndLang.alert = alert;
        m.AlertAndLang.language = language;
    }
};

template <class M>
std::shared_ptr<ZunoMSG> makeGpsAlarm(const LabelValueMap& fields) {
    using Shape = AlarmShape<M>;
    GpsValues gps;
    CellAlarmWork cell;
    uint8_t fenceID = 0;
    uint32_t distance = 0;

    LabelTable labels;
    // The GPS labels come first; the cell labels follow in the same table, so one read fills both.
    addGpsLabels(labels, gps, SatelliteRule::WithGpsLength, true, Need::Required);
    cell.addLabels(labels, Shape::wide);
    // The shape flags are constants, so a class without a fence or mileage never gets that label
    // and ignores it in the model.
    if (Shape::fence) labels.push_back(rule::number8(modelLabel::kFenceNumber, fenceID));
    if (Shape::mileage) labels.push_back(rule::number32(modelLabel::kMileage, distance));
    // The short circuit skips the required check once a value fails to read.
    if (!readFields(fields, labels) || !requireFields(labels)) return nullptr;

    auto m = std::make_shared<M>();
    copyGps(*m, gps);
    cell.copyTo(*m);
    // For 0x26 and 0x27 the shape is not wide, so the length is always 9; only 0xA3 and 0xA4 can
    // get 10, decided from the MCC just read.
    if constexpr (Shape::lbs) {
        // The value the encoder writes: the cell part on the wire, 10 bytes
        // only with a two-byte MNC.
        m->lbsLength = (Shape::wide && wideMnc(cell.MCC, MncWidth::ByMcc)) ? 10 : 9;
    }
    if constexpr (Shape::fence) m->fenceID = fenceID;
    if constexpr (Shape::mileage) m->distance = distance;
    return m;
}

} // namespace

namespace MessageBuilder {

std::shared_ptr<ZunoMSG> makeAlert16(const LabelValueMap& fields) { return makeGpsAlarm<ZunoAlert16>(fields); }
std::shared_ptr<ZunoMSG> makeAlert26(const LabelValueMap& fields) { return makeGpsAlarm<ZunoAlert26>(fields); }
std::shared_ptr<ZunoMSG> makeAlert27(const LabelValueMap& fields) { return makeGpsAlarm<ZunoAlert27>(fields); }
std::shared_ptr<ZunoMSG> makeAlertA3(const LabelValueMap& fields) { return makeGpsAlarm<ZunoAlertA3>(fields); }
std::shared_ptr<ZunoMSG> makeAlertA4(const LabelValueMap& fields) { return makeGpsAlarm<ZunoAlertA4>(fields); }

// Reads only the cell and status labels, always with the 16-bit MNC rule and with MCC, LAC and
// cell id required; it has no GPS part.
std::shared_ptr<ZunoMSG> makeAlertA5(const LabelValueMap& fields) {
    CellAlarmWork cell;
    LabelTable labels;
    cell.addLabels(labels, true);
    if (!readFields(fields, labels) || !requireFields(labels)) return nullptr;
    auto m = std::make_shared<ZunoAlertA5>();
    cell.copyTo(*m);
    return m;
}

// Every model gives a message; the two flags choose the layout, and the
// fields of an absent part are 0 whatever the model held for them.
std::shared_ptr<ZunoMSG> makeAlert95(const LabelValueMap& fields) {
    uint64_t gpsTime = 0;
    uint8_t hasGps = 0, alert = 0, hasValue = 0;
    uint32_t latitude = 0, longitude = 0;
    uint16_t status = 0, value = 0;
    using namespace modelLabel;
    // None of these labels is required, so requireFields is not called.
    const LabelTable labels = {rule::dateTime(kDateTime, gpsTime),         rule::flag(kGpsPresent, hasGps),
                               rule::coordinate(kLatitude, latitude),      rule::coordinate(kLongitude, longitude),
                               rule::courseStatus(kCourseStatus, status),  rule::number8(kAlarmType, alert),
                               rule::flag(kHasAlarmValue, hasValue),       rule::number16(kAlarmValue, value)};
    // The only failure is a present, non-empty value that does not parse.
    if (!readFields(fields, labels)) return nullptr;
    auto m = std::make_shared<ZunoAlert95>();
    m->gpsTime = gpsTime;
    m->Alert = alert;
    m->hasGps = hasGps;
    // The flag rule gives 1 only when the value's low byte is 1: "257" turns the GPS part on, "2"
    // leaves it off.
    if (hasGps) {
        m->latitude = latitude;
        m->longitude = longitude;
        m->directStatus = directionAndStatOf(status);
    }
    m->hasValue = hasValue;
    if (hasValue) m->Value = value;
    return m;
}

} // namespace MessageBuilder
