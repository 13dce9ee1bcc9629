#pragma once
// Single lines out of a dump, for the tests of the dumps.

#include <string>

#include "protocol/message.h"

namespace zt {

// The line of `text` that holds `key`, from its indentation to its line end.
inline std::string lineOf(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return "(no line " + key + ")";
    const size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) + 1 - start);
}

// The dump without its "command" line, for classes that render alike.
inline std::string bodyOf(Zuno::ZunoMSG& m) {
    std::string text = m.toString();
    const std::string line = lineOf(text, "\"command\"");
    return text.erase(text.find(line), line.size());
}

} // namespace zt
