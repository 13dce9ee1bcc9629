#include "builders/login_builders.h"

#include <string>
#include <vector>

#include "builders/field_rules.h"
#include "protocol/login.h"
#include "protocol/model_labels.h"
#include "protocol/time_sync.h"

namespace {

using namespace Zuno;

// The starting value that stands for a time zone the model does not give.
constexpr uint16_t kTimeZoneUnset = 0x0FFF;

// 0x13 and 0x23 differ only in the width and label of the voltage and in its
// starting value: `voltageLabel` reads `voltage` and requires it.
template <class M, class Voltage>
std::shared_ptr<ZunoMSG> makePing(const LabelValueMap& fields, FieldLabel voltageLabel, const Voltage& voltage) {
    using namespace modelLabel;
    uint8_t content = 0;
    uint8_t signal = kLevelUnset;
    uint16_t language = 0;
    const LabelTable labels = {rule::terminalInfo(kTerminalInfo, content), std::move(voltageLabel),
                               rule::number8(kGsmSignal, signal, Need::Required),
                               rule::number16(kLanguage, language, Need::Required)};
    if (!readFields(fields, labels) || !requireFields(labels)) return nullptr;
    auto msg = std::make_shared<M>();
    msg->content = terminalContentOf(content);
    msg->powerLevel = voltage;
    msg->signalLevel = signal;
    msg->languageOrExt = language;
    return msg;
}

} // namespace

namespace MessageBuilder {

std::shared_ptr<ZunoMSG> makeLogin(const LabelValueMap& fields) {
    std::string imei;
    uint16_t type = kDeviceTypeUnknown;
    uint16_t timeZone = kTimeZoneUnset;
    uint8_t language = 0;
    using namespace modelLabel;
    const LabelTable labels = {rule::text(kImei, imei, Need::Required),
                               rule::number16(kDeviceType, type, Need::Required),
                               rule::number16(kTimeZone, timeZone, Need::Required),
                               rule::number8(kLanguage, language, Need::Required)};
    if (!readFields(fields, labels) || !requireFields(labels)) return nullptr;
    auto msg = std::make_shared<ZunoLogin>();
    msg->imei = imei;
    msg->type = type;
    msg->TimeZoneAndLanguage = TimeZoneLanguage{};
    msg->TimeZoneAndLanguage.timeZone = timeZone & kTimeZoneMask;
    msg->TimeZoneAndLanguage.language = language & kLoginLanguageMask;
    // A model the encoder would refuse (an IMEI that is not 15 or 16
    // hexadecimal digits, a blank in it, language bits 0) is refused here,
    // when the flow loads, not at Connect, where nothing would be sent.
    std::vector<uint8_t> frame;
    const int refused = encodeToSend(*msg, frame);
    if (refused != 0) {
        refuseField(refused == kErrLoginNoLanguage ? kLanguage : kImei, FieldFault::Unreadable);
        return nullptr;
    }
    return msg;
}

std::shared_ptr<ZunoMSG> makePing13(const LabelValueMap& fields) {
    uint8_t level = kLevelUnset;
    return makePing<ZunoPing13>(fields, rule::number8(modelLabel::kVoltageLevel, level, Need::Required), level);
}

std::shared_ptr<ZunoMSG> makePing23(const LabelValueMap& fields) {
    uint16_t voltage = 0;
    return makePing<ZunoPing23>(fields, rule::number16(modelLabel::kVoltage, voltage, Need::Required), voltage);
}

std::shared_ptr<ZunoMSG> makeSyncTime1F(const LabelValueMap& fields) {
    uint64_t time = 0;
    uint16_t language = 0;
    const LabelTable labels = {rule::dateTime(modelLabel::kDateTime, time),
                               rule::number16(modelLabel::kLanguage, language, Need::Required)};
    if (!readFields(fields, labels) || !requireFields(labels)) return nullptr;
    auto msg = std::make_shared<ZunoSyncTime1F>();
    msg->time = time;
    msg->languageOrExt = language;
    return msg;
}

} // namespace MessageBuilder
