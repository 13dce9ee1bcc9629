/*
 * Turns a model text into its label/value map. Each component is checked in order and its pair is
 * put in a scratch map, which replaces `fields` only when every component passes; on any failure
 * `fields` stays cleared.
 */
#include "builders/model_file.h"

#include "builders/field_rules.h"
#include "protocol/model_document.h"

namespace Zuno {

bool readModelFields(const std::string& text, LabelValueMap& fields) {
    fields.clear();
    const ModelDocument model = readModelDocument(text);
    if (model.list != ModelComponents::Array) return false;

    LabelValueMap collected;
    for (size_t i = 0; i < model.componentCount(); ++i) {
        ModelComponent component = model.component(i);
        // A component whose value is absent or not text names its label in the refusal.
        if (component.label != Held::Typed) return false;
        if (component.value.type != ValueType::Text) {
            refuseField(component.labelText,
                        component.value.type == ValueType::Absent ? FieldFault::Missing : FieldFault::NotText);
            return false;
        }
        // emplace never overwrites an existing key, so when a label repeats, the first component's
        // value is kept.
        collected.emplace(std::move(component.labelText), std::move(component.value.text));
    }
    fields.swap(collected);
    return true;
}

} // namespace Zuno
