#pragma once
// Message model files (conf/model/, conf/cmd/) as files: the rewrite of a
// model's values, in the written form of conf/ (config_file.h). Their
// reading is protocol/'s readModelDocument; what the values mean belongs to
// the builders.

#include <cstddef>
#include <map>
#include <string>

#include "protocol/json_text.h"
#include "protocol/model_document.h"

namespace Zuno {

// The text of the model as read, with the "value" of the components at the
// given indexes (of the "components" array) set to the given strings, adding
// a "value" where a component had none; every other key and component is
// kept. Indexes past the array or of elements that are no objects are
// skipped. False, with `out` untouched, when the model's text gave no JSON
// object.
bool rewriteModelValues(ModelDocument model, const std::map<size_t, std::string>& values, std::string& out);

} // namespace Zuno
