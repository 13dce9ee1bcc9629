/*
 * Builds the GPS position family from a model's label/value map. makePosition derives the extra
 * label groups from the message class, and readPosition assembles the label table in test order,
 * reads it and checks the required fields. The working values are then copied into a new message
 * of that class. The cell group goes to ZunoGpsLoc12 and the classes derived from it. The extended
 * group goes to ZunoGpsLoc22, its derived classes and ZunoGpsLoc24.
 */
#include "builders/position.h"

#include <type_traits>

#include "builders/value_blocks.h"
#include "protocol/gps.h"
#include "protocol/model_labels.h"

namespace {

using namespace Zuno;

// Which labels a member of the family tests, beyond the GPS block.
struct Members {
    bool altitude = false;   // "海拔"
    bool cell = false;       // "MCC", "MNC", "LAC", "小区ID"
    bool extended = false;   // "ACC", "数据上报", "GPS实时/补传", "里程"
    bool language = false;   // "语言"
    bool lowByteMnc = false; // "MNC" keeps only its low byte
};

struct PositionValues {
    GpsValues gps;
    uint16_t altitude = 0;
    uint16_t MCC = 0;
    uint16_t MNC = 0;
    uint16_t LAC = 0;
    uint32_t CellID = 0;
    uint8_t ACC = 0;
    // Starts as kUploadUnset, so a model without this optional label sends that value rather than
    // 0.
    uint8_t postModel = kUploadUnset;
    uint8_t postStatus = kUploadUnset;
    uint32_t duration = 0;
    uint16_t language = 0;
};

// Reads the map with the family's labels in their test order and checks the
// required fields of the member.
bool readPosition(const LabelValueMap& fields, const Members& m, PositionValues& v) {
    using namespace modelLabel;
    LabelTable labels;
    // The GPS block comes first, with speed, a required date-time, and satellites required and
    // read with the GPS length in the high nibble.
    addGpsLabels(labels, v.gps, SatelliteRule::WithGpsLength, true, Need::Required);
    if (m.altitude) labels.push_back(rule::number16(kAltitude, v.altitude));
    if (m.cell) {
        labels.push_back(rule::number16(kMcc, v.MCC, Need::Required));
        // Only the A0 class masks MNC: with lowByte "300" becomes 300 & 0xFF = 44. Every other
        // class keeps all 16 bits. MNC is optional in both cases, while MCC, LAC and cell id are
        // required.
        labels.push_back(m.lowByteMnc ? rule::lowByte(kMnc, v.MNC) : rule::number16(kMnc, v.MNC));
        labels.push_back(rule::number16(kLac, v.LAC, Need::Required));
        labels.push_back(rule::cellId(kCellId, v.CellID, Need::Required));
    }
    if (m.extended) {
        labels.push_back(rule::number8(kAcc, v.ACC));
        labels.push_back(rule::number8(kUploadMode, v.postModel));
        labels.push_back(rule::number8(kGpsRealTime, v.postStatus));
        labels.push_back(rule::number32(kMileage, v.duration));
    }
    if (m.language) labels.push_back(rule::number16(kLanguage, v.language, Need::Required));
    // Conversions run before the required check, and && stops at the first failure. A model with
    // an unreadable value is therefore refused as unreadable, even if a required field is also
    // missing.
    return readFields(fields, labels) && requireFields(labels);
}

// One member of the family: which labels it tests follows from its class.
template <class M>
std::shared_ptr<ZunoMSG> makePosition(const LabelValueMap& fields) {
    Members members;
    // is_base_of is also true when M is the base class itself, so ZunoGpsLoc12 gets the cell
    // labels too.
    members.cell = std::is_base_of<ZunoGpsLoc12, M>::value;
    members.extended = std::is_base_of<ZunoGpsLoc22, M>::value || std::is_same<ZunoGpsLoc24, M>::value;
    members.altitude = std::is_same<ZunoGpsLoc24, M>::value;
    members.language = std::is_same<ZunoGpsLoc10, M>::value;
    members.lowByteMnc = std::is_same<ZunoGpsLocA0, M>::value;
    PositionValues v;
    if (!readPosition(fields, members, v)) return nullptr;

    auto msg = std::make_shared<M>();
    copyGps(*msg, v.gps);
    // if constexpr keeps the assignments out of classes that lack these members; a plain if would
    // not compile for them.
    if constexpr (std::is_base_of<ZunoGpsLoc12, M>::value) {
        msg->MCC = v.MCC;
        msg->MNC = v.MNC;
        msg->LAC = v.LAC;
        msg->CellID = v.CellID;
    }
    if constexpr (std::is_base_of<ZunoGpsLoc22, M>::value || std::is_same<ZunoGpsLoc24, M>::value) {
        msg->ACC = v.ACC;
        msg->postModel = v.postModel;
        msg->postStatus = v.postStatus;
        msg->duration = v.duration;
    }
    // Altitude is copied only into ZunoGpsLoc24, the one class that tests its label.
    if constexpr (std::is_same<ZunoGpsLoc24, M>::value) msg->altitude = v.altitude;
    if constexpr (std::is_same<ZunoGpsLoc10, M>::value) msg->language = v.language;
    return msg;
}

} // namespace

namespace MessageBuilder {

std::shared_ptr<ZunoMSG> makeGpsLoc10(const LabelValueMap& f) { return makePosition<ZunoGpsLoc10>(f); }
std::shared_ptr<ZunoMSG> makeGpsLoc12(const LabelValueMap& f) { return makePosition<ZunoGpsLoc12>(f); }
std::shared_ptr<ZunoMSG> makeGpsLoc22(const LabelValueMap& f) { return makePosition<ZunoGpsLoc22>(f); }
std::shared_ptr<ZunoMSG> makeGpsLoc24(const LabelValueMap& f) { return makePosition<ZunoGpsLoc24>(f); }
std::shared_ptr<ZunoMSG> makeGpsLoc2D(const LabelValueMap& f) { return makePosition<ZunoGpsLoc2D>(f); }
std::shared_ptr<ZunoMSG> makeGpsLocA0(const LabelValueMap& f) { return makePosition<ZunoGpsLocA0>(f); }

} // namespace MessageBuilder
