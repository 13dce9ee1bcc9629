/*
 * Declares one stream writer per module class, plus the packet's. Overload resolution picks each
 * by the static type of its argument, so a module streamed through a base reference gets the base
 * block without its own fields.
 */
#pragma once
// "MSG" block of the information-transfer packet and the text blocks of its
// modules.

#include <ostream>

#include "protocol/trans_info.h"

namespace Zuno {

// Writes the packet's header, the name and type of its module when it has one, and its trailer.
std::ostream& operator<<(std::ostream& os, const ZunoTransInfo94& m);

// The base module's block: braces and the name line only.
std::ostream& operator<<(std::ostream& os, const ZunoPPGenarelModule& m);
std::ostream& operator<<(std::ostream& os, const ModulePowerVolt& m);
std::ostream& operator<<(std::ostream& os, const ModuleDoorStat& m);
std::ostream& operator<<(std::ostream& os, const ModuleShakeCount& m);
std::ostream& operator<<(std::ostream& os, const ModuleCountCarlorie& m);
std::ostream& operator<<(std::ostream& os, const ModuleEnvInfo& m);
std::ostream& operator<<(std::ostream& os, const ModuleBTData2& m);
std::ostream& operator<<(std::ostream& os, const ModuleGuideMachine& m);
std::ostream& operator<<(std::ostream& os, const ModuleAdminPostFlag& m);
std::ostream& operator<<(std::ostream& os, const ModuleSafeAreaFlag& m);
std::ostream& operator<<(std::ostream& os, const ModuleTerminalStat& m);
std::ostream& operator<<(std::ostream& os, const ModuleCheckPara& m);
std::ostream& operator<<(std::ostream& os, const ModuleVin& m);
std::ostream& operator<<(std::ostream& os, const ModuleUUID& m);
std::ostream& operator<<(std::ostream& os, const ModuleRFID& m);
std::ostream& operator<<(std::ostream& os, const ModuleICCID& m);

} // namespace Zuno
