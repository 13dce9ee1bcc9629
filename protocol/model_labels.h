#pragma once
// The labels of a message model's components that the program reads by
// name, each named once, in UTF-8 as the model files hold them and compared
// byte for byte. The builders read a model's values by them: a builder's
// table tests a model's key against them as prefixes ("LAC" takes the key
// "LAC0", "电压" the key "电压等级"), so a table's order is part of its
// meaning. The model editor picks the editor of a field by a few of them
// (kTerminalInfo, kAlarmLanguage, kDeviceType, kAlarmType, kTransferModule).

#include <cstddef>
#include <string>

namespace Zuno::modelLabel {

// The GPS fix.
inline constexpr char kDateTime[] = "日期时间";
inline constexpr char kSatellites[] = "卫星数";
inline constexpr char kLatitude[] = "纬度";
inline constexpr char kLongitude[] = "经度";
inline constexpr char kSpeed[] = "速度";
inline constexpr char kCourseStatus[] = "航向/状态";
inline constexpr char kAltitude[] = "海拔";

// The cells; "LAC", "小区ID" and "RSSI" also lead the numbered labels of a
// cell list ("LAC0" ... "LAC6", see indexed).
inline constexpr char kMcc[] = "MCC";
inline constexpr char kMnc[] = "MNC";
inline constexpr char kLac[] = "LAC";
inline constexpr char kCellId[] = "小区ID";
inline constexpr char kRssi[] = "RSSI";
inline constexpr char kTimingAdvance[] = "时间提前量";

// The WiFi access points, numbered 0 to 2.
inline constexpr char kWifiMac[] = "WiFiMAC地址";
inline constexpr char kWifiStrength[] = "Wifi强度";

// The location reports' extended fields.
inline constexpr char kAcc[] = "ACC";
inline constexpr char kUploadMode[] = "数据上报";
inline constexpr char kGpsRealTime[] = "GPS实时/补传";
inline constexpr char kMileage[] = "里程";
inline constexpr char kLanguage[] = "语言";

// The terminal's state.
inline constexpr char kVoltageLevel[] = "电压等级";
inline constexpr char kVoltage[] = "电压";
inline constexpr char kGsmSignal[] = "GSM信号";
// The terminal information byte (TerminalContent).
inline constexpr char kTerminalInfo[] = "终端信息";

// The alarms. kAlarmLanguage holds the alarm/language word (AlertAndLang),
// also in the address requests and the 0x80 reply; kAlarmType a code of the
// alarm table, also in the bike alarm.
inline constexpr char kAlarmLanguage[] = "告警语言";
inline constexpr char kAlarmType[] = "告警类型";
inline constexpr char kFenceNumber[] = "围栏编号";
inline constexpr char kGpsPresent[] = "GPS存在";
inline constexpr char kHasAlarmValue[] = "有告警值";
inline constexpr char kAlarmValue[] = "告警值";

// The address requests.
inline constexpr char kPhone[] = "电话号码";

// The login; kDeviceType holds a code of the device type table.
inline constexpr char kImei[] = "IMEI";
inline constexpr char kDeviceType[] = "设备类型";
inline constexpr char kTimeZone[] = "时区";

// The bike reports' section lengths and extension.
inline constexpr char kGpsLength[] = "GPS长度";
inline constexpr char kMainCellLength[] = "主基站长度";
inline constexpr char kNeighbourCellsLength[] = "从基站长度";
inline constexpr char kExtensionLength[] = "扩展长度";
inline constexpr char kFlagWord[] = "标志位";
inline constexpr char kBikeRealTime[] = "实时/补传";
inline constexpr char kUserId[] = "UserID";

// The command replies.
inline constexpr char kServerFlag[] = "服务器标志";
inline constexpr char kReplyText[] = "回复指令";
inline constexpr char kCoding[] = "字符编码";
inline constexpr char kLanguageIncluded[] = "包含语言";

// The information transfer module: no builder reads it, and the model
// editor opens no popup for it.
inline constexpr char kTransferModule[] = "传输模块";

// A numbered label of a list: `label` followed by the decimal `index`.
inline std::string indexed(const char* label, size_t index) { return label + std::to_string(index); }

} // namespace Zuno::modelLabel
