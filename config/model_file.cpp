/*
 * Sets the "value" of chosen components of a parsed model and serializes the whole model in
 * conf/'s written form.
 */
#include "config/model_file.h"

#include "config/config_file.h"

namespace Zuno {

bool rewriteModelValues(ModelDocument model, const std::map<size_t, std::string>& values, std::string& out) {
    if (!model.object)
        return false;
    // Only a "components" array takes the values; otherwise they are dropped and the model is
    // serialized without them.
    if (model.list == ModelComponents::Array) {
        picojson::array& list = model.root.get<picojson::object>()[modelKey::kComponents].get<picojson::array>();
        for (const auto& entry : values) {
            if (entry.first >= list.size() || !list[entry.first].is<picojson::object>())
                continue;
            list[entry.first].get<picojson::object>()[modelKey::kValue] = picojson::value(entry.second);
        }
    }
    out = serializeConfig(model.root);
    return true;
}

} // namespace Zuno
