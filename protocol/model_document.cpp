/*
 * Reads a model text once into a ModelDocument: the parsed JSON value, its header, and whether
 * "components" is an array. Components are not copied when the text is read. componentCount,
 * component and members look into the stored array on each call. Each key is read with heldMember,
 * so a key that is absent and a key of the wrong JSON type stay apart.
 */
#include "protocol/model_document.h"

namespace Zuno {

bool modelHeaderOf(const picojson::value& root, ModelHeader& header, std::string* why) {
    // The header is reset first, so a false return leaves it empty.
    header = ModelHeader();
    std::string problem;
    if (!root.is<picojson::object>())
        problem = kNotJsonObject;
    // Once a problem is recorded, nothing more is checked: a value that is no object reports only
    // that, and a bad "cmd" is reported before "protocol".
    for (const char* key : {modelKey::kCmd, modelKey::kProtocol})
        if (problem.empty() && !root.get(key).is<std::string>())
            problem = std::string("\"") + key + "\" 不是字符串";
    if (!problem.empty()) {
        if (why)
            *why = problem;
        return false;
    }
    header.cmd = root.get(modelKey::kCmd).get<std::string>();
    header.protocol = root.get(modelKey::kProtocol).get<std::string>();
    return true;
}

namespace {

using Object = picojson::object;

ModelValue valueOf(const Object& obj) {
    ModelValue value;
    const auto it = obj.find(modelKey::kValue);
    if (it == obj.end())
        return value;
    const picojson::value* v = &it->second;
    if (v->is<std::string>()) {
        value.type = ValueType::Text;
        value.text = v->get<std::string>();
    } else if (v->is<int64_t>()) {
        value.type = ValueType::Integer;
        value.integer = v->get<int64_t>();
    } else if (v->is<double>()) {
        value.type = ValueType::Real;
        value.real = v->get<double>();
    } else {
        value.type = ValueType::Other;
    }
    return value;
}

std::optional<ModelDataSource> dataSourceOf(const Object& obj) {
    const auto it = obj.find(modelKey::kDataSource);
    if (it == obj.end() || !it->second.is<Object>())
        return std::nullopt;
    const Object& source = it->second.get<Object>();
    ModelDataSource out;
    // An absent or non-boolean "inner" makes the whole dataSource count as none.
    if (heldMember(source, modelKey::kInner, out.inner) != Held::Typed)
        return std::nullopt;
    const auto data = source.find(modelKey::kData);
    // With inner false, or with no "data" array, the source is kept but has no items.
    if (!out.inner || data == source.end() || !data->second.is<picojson::array>())
        return out;
    for (const picojson::value& element : data->second.get<picojson::array>()) {
        if (!element.is<Object>())
            continue;
        ModelChoice item;
        // An element whose "val" is no integer (1.5, say) or whose "key" is no string is dropped,
        // even if the other member was already copied into item.
        if (heldMember(element.get<Object>(), modelKey::kKey, item.key) == Held::Typed &&
            heldMember(element.get<Object>(), modelKey::kVal, item.val) == Held::Typed)
            out.items.push_back(std::move(item));
    }
    return out;
}

ModelComponent componentOf(const picojson::value& element) {
    ModelComponent c;
    if (!element.is<Object>())
        return c;
    const Object& obj = element.get<Object>();
    c.object = true;
    c.label = heldMember(obj, modelKey::kLabel, c.labelText);
    c.component = heldMember(obj, modelKey::kComponent, c.componentText);
    c.readOnly = heldMember(obj, modelKey::kReadOnly, c.readOnlyFlag);
    c.value = valueOf(obj);
    c.dataSource = dataSourceOf(obj);
    return c;
}

} // namespace

namespace {

const picojson::array* elementsOf(const ModelDocument& doc) {
    // The array is fetched only when readModelDocument recorded "components" as an array, so
    // get<array>() is only asked of an array.
    return doc.list == ModelComponents::Array ? &doc.root.get(modelKey::kComponents).get<picojson::array>() : nullptr;
}

} // namespace

std::size_t ModelDocument::componentCount() const {
    const picojson::array* elements = elementsOf(*this);
    return elements ? elements->size() : 0;
}

ModelComponent ModelDocument::component(std::size_t index) const {
    const picojson::array* elements = elementsOf(*this);
    // An index past the list, or a document with no array, gives a default component whose object
    // is false.
    return elements && index < elements->size() ? componentOf((*elements)[index]) : ModelComponent();
}

const picojson::object* ModelDocument::members(std::size_t index) const {
    const picojson::array* elements = elementsOf(*this);
    return elements && index < elements->size() && (*elements)[index].is<Object>() ? &(*elements)[index].get<Object>()
                                                                                     : nullptr;
}

ModelDocument readModelDocument(const std::string& text) {
    ModelDocument doc;
    doc.read = parseJsonText(text, doc.root);
    if (!doc.read)
        return doc;
    // The header is tried even for a value that is no object, so headerProblem explains that case
    // too.
    doc.headed = modelHeaderOf(doc.root, doc.header, &doc.headerProblem);
    if (!doc.root.is<Object>())
        return doc;
    doc.object = true;
    const Object& members = doc.root.get<Object>();
    const auto components = members.find(modelKey::kComponents);
    // A missing "components" leaves list as Missing; a member of another type becomes NotArray,
    // for which componentCount returns 0.
    if (components != members.end())
        doc.list = components->second.is<picojson::array>() ? ModelComponents::Array : ModelComponents::NotArray;
    return doc;
}

} // namespace Zuno
