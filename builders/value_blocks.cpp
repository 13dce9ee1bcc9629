/*
 * Appends the labels of the shared blocks to a builder's table. Each rule keeps a reference to a
 * field of `v` or `slots`, so those structs must live until readFields and requireFields have run
 * on the table.
 */
#include "builders/value_blocks.h"

namespace Zuno {

void addGpsLabels(LabelTable& labels, GpsValues& v, SatelliteRule rule, bool withSpeed, Need satellitesNeed) {
    using namespace modelLabel;
    labels.push_back(rule::dateTime(kDateTime, v.time, Need::Required));
    // With the satellites rule, "9" becomes (9 - 0x40) & 0xFF = 0xC9: length 12 in the high nibble
    // and 9 satellites in the low nibble.
    labels.push_back(rule == SatelliteRule::WithGpsLength ? rule::satellites(kSatellites, v.satellites, satellitesNeed)
                                                          : rule::number8(kSatellites, v.satellites, satellitesNeed));
    labels.push_back(rule::coordinate(kLatitude, v.latitude));
    labels.push_back(rule::coordinate(kLongitude, v.longitude));
    if (withSpeed) labels.push_back(rule::number8(kSpeed, v.speed));
    labels.push_back(rule::courseStatus(kCourseStatus, v.course));
}

void addCellReportLabels(LabelTable& labels, CellReportValues& v, bool withTimeOffset) {
    using namespace modelLabel;
    labels.push_back(rule::dateTime(kDateTime, v.time, Need::Required));
    labels.push_back(rule::number16(kMcc, v.MCC, Need::Required));
    labels.push_back(rule::number16(kMnc, v.MNC));
    // Each entry of `lists` gets its own LAC, cell id and RSSI labels, suffixed with the entry's
    // index.
    for (size_t i = 0; i < v.lists.size(); ++i) {
        // The serving cell, cell 0, is required.
        const Need need = i == 0 ? Need::Required : Need::Optional;
        CellRecord& cell = v.lists[i];
        labels.push_back(rule::number16(indexed(kLac, i).c_str(), cell.LAC, need));
        labels.push_back(rule::cellId(indexed(kCellId, i).c_str(), cell.CellID, need));
        labels.push_back(rule::number8(indexed(kRssi, i).c_str(), cell.RSSI, need));
    }
    if (withTimeOffset) labels.push_back(rule::number8(kTimingAdvance, v.timeOffset));
}

void addWifiLabels(LabelTable& labels, WifiSlots& slots) {
    using namespace modelLabel;
    // Three slots, matching the fixed arrays of WifiSlots.
    for (size_t i = 0; i < 3; ++i) {
        labels.push_back(rule::macAddress(indexed(kWifiMac, i).c_str(), slots.MAC[i]));
        labels.push_back(rule::number8(indexed(kWifiStrength, i).c_str(), slots.RSSI[i]));
    }
}

WifiList wifiListOf(const WifiSlots& slots) {
    WifiList list;
    for (size_t i = 0; i < 3; ++i) {
        // A MAC of 0 marks an unused slot. A blank or absent MAC label leaves it at 0, so its
        // strength is dropped.
        if (slots.MAC[i] != 0) list.emplace_back(slots.MAC[i], slots.RSSI[i]);
    }
    return list;
}

} // namespace Zuno
