#pragma once
// The one reading of a message model text (conf/model/, conf/cmd/): its
// header and its components, each key typed once. The builders take their
// label/value pairs from it, the catalogue a file's header (of a flow too:
// the header is the same), the model editor its form, and config/'s writer
// the document it rewrites. What the values mean is each reader's own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/json_text.h"

namespace Zuno {

// The keys of a model text, each named once for its reader and its writer.
namespace modelKey {
inline constexpr char kCmd[] = "cmd";
inline constexpr char kProtocol[] = "protocol";
inline constexpr char kComponents[] = "components";
inline constexpr char kLabel[] = "label";
inline constexpr char kComponent[] = "component";
inline constexpr char kReadOnly[] = "readOnly";
inline constexpr char kValue[] = "value";
inline constexpr char kDataSource[] = "dataSource";
inline constexpr char kInner[] = "inner";
inline constexpr char kData[] = "data";
inline constexpr char kKey[] = "key";
inline constexpr char kVal[] = "val";
} // namespace modelKey

// The two keys by which the catalogue lists a file: "cmd" and "protocol".
struct ModelHeader {
    std::string cmd;
    std::string protocol;
};

// The header of a configuration file's JSON value. False, with `header`
// empty, when the value is no object or "cmd" or "protocol" is missing or
// not a string (an empty string is a string); `why`, when given, then says
// why, for the user ("不是JSON对象", "\"cmd\" 不是字符串").
bool modelHeaderOf(const picojson::value& root, ModelHeader& header, std::string* why = nullptr);

// How a member of a component is held: absent, of the JSON type its key
// takes, or present with another type.
enum class Held { Absent, Typed, IllTyped };

// How the member `key` of `members` is held, with its value in `out` when it
// is a T (for a reader's own keys of a component, ModelDocument::members).
template <class T>
Held heldMember(const picojson::object& members, const char* key, T& out) {
    const auto it = members.find(key);
    if (it == members.end())
        return Held::Absent;
    if (!it->second.is<T>())
        return Held::IllTyped;
    out = it->second.get<T>();
    return Held::Typed;
}

// The JSON type of a component's "value".
enum class ValueType {
    Absent,
    Text,    // a string: `text`
    Integer, // a number written without fraction or exponent that 64 bits hold: `integer`
    Real,    // any other number: `real`
    Other,   // null, true, false, an array or an object
};

struct ModelValue {
    ValueType type = ValueType::Absent;
    std::string text;
    int64_t integer = 0;
    double real = 0;
    bool isNumber() const { return type == ValueType::Integer || type == ValueType::Real; }
};

// One item of an inner list: an element of "data" with a string "key" and
// an integer "val"; elements of another shape are left out.
struct ModelChoice {
    std::string key;
    int64_t val = 0;
};

// A "dataSource" that an object with a boolean "inner" gives; the items of
// its "data" array when it is an inner list.
struct ModelDataSource {
    bool inner = false;
    std::vector<ModelChoice> items;
};

// One element of "components". Of an element that is no object nothing is
// read: `object` is false and every key is absent.
struct ModelComponent {
    bool object = false;
    Held label = Held::Absent; // a string
    std::string labelText;
    Held component = Held::Absent; // a string: the editor kind's name
    std::string componentText;
    Held readOnly = Held::Absent; // true or false
    bool readOnlyFlag = false;
    ModelValue value;
    std::optional<ModelDataSource> dataSource; // absent, or of another shape: none
};

// What "components" is in the document.
enum class ModelComponents { Missing, NotArray, Array };

struct ModelDocument {
    JsonRead read;        // the text's first value; what follows it is ignored
    picojson::value root; // that value (null when there is none), for a rewrite
    bool headed = false;  // "cmd" and "protocol" are strings: `header`
    ModelHeader header;
    std::string headerProblem; // why there is no header, for the user, when there is a value
    bool object = false;  // the value is an object; nothing below is set otherwise
    ModelComponents list = ModelComponents::Missing;

    // How many elements "components" has (0 unless it is an array), and
    // what the one at `index` holds, read when asked: a reader that wants
    // only the header reads no component.
    std::size_t componentCount() const;
    ModelComponent component(std::size_t index) const;
    // The members of the component at `index`, for a reader's own keys
    // (the editor's "placeholder", "max", ...); null for an element that is
    // no object or an index past the list.
    const picojson::object* members(std::size_t index) const;
};

// The document of a model text. Never throws; a text that gives no JSON
// value gives a document with `read` saying why and nothing else set.
ModelDocument readModelDocument(const std::string& text);

} // namespace Zuno
