/*
 * Builds the bike location report 0x32 and bike alarm report 0x33 with one template. It reads the
 * model into a BikeReportFields value and GPS and WiFi working values, converts the GPS and WiFi
 * parts into that value and copies it into a new message. The two reports differ only in the label
 * that feeds the type byte, its start value and the member it lands in.
 */
#include "builders/bike.h"

#include "builders/field_rules.h"
#include "builders/value_blocks.h"
#include "protocol/bike.h"
#include "protocol/model_labels.h"

namespace {

using namespace Zuno;

// The two reports read the same labels but for the type byte. The section
// lengths are taken as the model gives them: they choose what the encoder
// sends, and nothing here checks them.
template <class M>
std::shared_ptr<ZunoMSG> makeBikeReport(const LabelValueMap& fields, const char* typeLabel, uint8_t typeStart,
                                        uint8_t M::*typeField) {
    BikeReportFields f;
    GpsValues gps;
    WifiSlots wifi;
    // The type keeps typeStart when the model lacks the label: 0xFF for 0x32, 0 for 0x33.
    uint8_t type = typeStart;

    using namespace modelLabel;
    LabelTable labels = {rule::number8(kGpsLength, f.gpsSize)};
    addGpsLabels(labels, gps, SatelliteRule::WholeByte, true);
    labels.push_back(rule::number8(kMainCellLength, f.lbsMasterSize));
    labels.push_back(rule::number16(kMcc, f.MCC));
    labels.push_back(rule::number16(kMnc, f.MNC));
    // The main cell takes index 0 of the indexed labels; neighbour cell i takes index i + 1.
    labels.push_back(rule::number16(indexed(kLac, 0).c_str(), f.LAC));
    labels.push_back(rule::cellId(indexed(kCellId, 0).c_str(), f.CellID));
    labels.push_back(rule::number8(indexed(kRssi, 0).c_str(), f.RSSI));
    labels.push_back(rule::number8(kNeighbourCellsLength, f.lbsSlaveSize));
    // One LAC, cell id and RSSI label triple is added for each entry of f.lists, so the number of
    // neighbour cells read is that list's size.
    for (size_t i = 0; i < f.lists.size(); ++i) {
        CellRecord& cell = f.lists[i];
        labels.push_back(rule::number16(indexed(kLac, i + 1).c_str(), cell.LAC));
        labels.push_back(rule::cellId(indexed(kCellId, i + 1).c_str(), cell.CellID));
        labels.push_back(rule::number8(indexed(kRssi, i + 1).c_str(), cell.RSSI));
    }
    addWifiLabels(labels, wifi);
    labels.push_back(rule::number8(typeLabel, type));
    labels.push_back(rule::number8(kExtensionLength, f.extSize));
    labels.push_back(rule::number16(kFlagWord, f.bluetoothFlag));
    labels.push_back(rule::number8(kBikeRealTime, f.bluetoothStatus));
    labels.push_back(rule::cellId(kUserId, f.userID));
    labels.push_back(rule::number16(kMileage, f.distance));

    if (!readFields(fields, labels) || !requireFields(labels)) return nullptr;

    // The GPS date-time goes into the member named by the pointer, here BikeReportFields::time.
    copyGps(f, gps, &BikeReportFields::time);
    f.wifiArray = wifiListOf(wifi);
    auto m = std::make_shared<M>();
    // M derives from BikeReportFields, so the whole shared part is assigned in one step; the type
    // byte, outside it, is set next.
    static_cast<BikeReportFields&>(*m) = f;
    (*m).*typeField = type;
    return m;
}

} // namespace

namespace MessageBuilder {

std::shared_ptr<ZunoMSG> makeBikeLoc32(const LabelValueMap& fields) {
    return makeBikeReport<ZunoBikeLoc32>(fields, modelLabel::kUploadMode, 0xFF, &ZunoBikeLoc32::postModel);
}

std::shared_ptr<ZunoMSG> makeBikeAlert33(const LabelValueMap& fields) {
    return makeBikeReport<ZunoBikeAlert33>(fields, modelLabel::kAlarmType, 0, &ZunoBikeAlert33::alertType);
}

} // namespace MessageBuilder
