// Reading a message model text: its header and what each component holds.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/model_document.h"

using Zuno::Held;
using Zuno::ModelComponents;
using Zuno::ValueType;

// Each row gives a text, whether a header is read from it, the cmd it yields and the header reason
// text. A cmd that is a string counts even when empty; a cmd or protocol that is not a string, or
// a text that is not an object, gives no header.
TEST(ModelDocument, HeaderWhenCmdAndProtocolAreStrings) {
    const struct {
        const char* text;
        bool headed;
        const char* cmd;
        const char* why;
    } rows[] = {
        {R"({"cmd": "LOGIN", "protocol": "base", "components": []})", true, "LOGIN", ""},
        {R"({"cmd": "", "protocol": "p"})", true, "", ""}, // an empty string is one
        {R"({"cmd": 1, "protocol": "p"})", false, "", "\"cmd\" 不是字符串"},
        {R"({"cmd": "A"})", false, "", "\"protocol\" 不是字符串"},
        {"[1]", false, "", "不是JSON对象"},
        // No value: nothing to say of a header (the reason is the text's).
        {"", false, "", ""},
        {R"({"cmd": "A", "protocol": 1e999})", false, "", ""},
    };
    // 1e999 lies beyond the range of a double. Like the empty text, it gives neither a header nor
    // a header reason, because the reason then belongs to the text as a whole.
    for (const auto& row : rows) {
        const Zuno::ModelDocument doc = Zuno::readModelDocument(row.text);
        EXPECT_EQ(doc.headed, row.headed) << row.text;
        EXPECT_EQ(doc.header.cmd, row.cmd) << row.text;
        EXPECT_EQ(doc.headerProblem, row.why) << row.text;
    }
    // Text after the closing brace does not stop the header from being read: the protocol still
    // comes out as "p".
    EXPECT_EQ(Zuno::readModelDocument(R"({"cmd": "A", "protocol": "p"} trailing)").header.protocol, "p");
}

// A text that is no object, whether empty or an array, reports its list as Missing. The count
// takes every element of the array, objects or not, so [1, {}, []] gives 3.
TEST(ModelDocument, ComponentsListMissingNotAnArrayOrRead) {
    const struct {
        const char* text;
        bool object;
        ModelComponents list;
        size_t count;
    } rows[] = {
        {"", false, ModelComponents::Missing, 0},
        {"[]", false, ModelComponents::Missing, 0},
        {R"({"cmd": "C", "protocol": "P"})", true, ModelComponents::Missing, 0},
        {R"({"components": {"label": "A"}})", true, ModelComponents::NotArray, 0},
        {R"({"components": "x"})", true, ModelComponents::NotArray, 0},
        {R"({"components": []})", true, ModelComponents::Array, 0},
        {R"({"components": [1, {}, []]})", true, ModelComponents::Array, 3},
    };
    for (const auto& row : rows) {
        const Zuno::ModelDocument doc = Zuno::readModelDocument(row.text);
        EXPECT_EQ(doc.object, row.object) << row.text;
        EXPECT_EQ(doc.list, row.list) << row.text;
        EXPECT_EQ(doc.componentCount(), row.count) << row.text;
    }
}

// Each key of a component is typed in one place: absent, of its type, or of
// another; an element that is no object has none of them.
TEST(ModelDocument, EachComponentKeyAsHeld) {
    // Ten elements, one per case: well-typed keys, ill-typed keys, a real, an integer past 64
    // bits, null, a bare string, and four data sources.
    const Zuno::ModelDocument doc = Zuno::readModelDocument(R"({"components": [
        {"label": "A", "component": "textEdit", "readOnly": true, "value": "a"},
        {"label": 7, "component": ["x"], "readOnly": "false", "value": 12},
        {"value": -1.5},
        {"value": 99999999999999999999},
        {"value": null},
        "stray",
        {"label": "L", "dataSource": {"inner": true, "data": [{"key": "k", "val": 3}, {"key": "f", "val": 1.5},
                                                              {"val": 4}, 5, {"key": "big", "val": 4294967299}]}},
        {"dataSource": {"inner": false, "data": [{"key": "k", "val": 3}]}},
        {"dataSource": {"data": []}},
        {"dataSource": [1]}]})");
    ASSERT_EQ(doc.componentCount(), 10u);
    std::vector<Zuno::ModelComponent> c;
    // The loop runs to 10, one past the last element, so that c[10] shows what component() gives
    // for an index beyond the list.
    for (size_t i = 0; i <= 10; ++i)
        c.push_back(doc.component(i));
    const Zuno::ModelComponent& a = c[0];
    EXPECT_TRUE(a.object);
    EXPECT_EQ(a.label, Held::Typed);
    EXPECT_EQ(a.labelText, "A");
    EXPECT_EQ(a.component, Held::Typed);
    EXPECT_EQ(a.componentText, "textEdit");
    EXPECT_EQ(a.readOnly, Held::Typed);
    EXPECT_TRUE(a.readOnlyFlag);
    EXPECT_EQ(a.value.type, ValueType::Text);
    EXPECT_EQ(a.value.text, "a");
    EXPECT_FALSE(a.dataSource);

    // A label of 7, a component of ["x"] and a readOnly of the string "false" are each IllTyped.
    // The value takes any type, so 12 reads as an Integer rather than as ill-typed.
    const Zuno::ModelComponent& ill = c[1];
    EXPECT_EQ(ill.label, Held::IllTyped);
    EXPECT_EQ(ill.component, Held::IllTyped);
    EXPECT_EQ(ill.readOnly, Held::IllTyped);
    EXPECT_EQ(ill.value.type, ValueType::Integer);
    EXPECT_EQ(ill.value.integer, 12);
    EXPECT_EQ(c[2].label, Held::Absent);
    EXPECT_EQ(c[2].value.type, ValueType::Real);
    EXPECT_EQ(c[2].value.real, -1.5);
    EXPECT_EQ(c[3].value.type, ValueType::Real); // past 64 bits
    EXPECT_TRUE(c[3].value.isNumber());
    EXPECT_EQ(c[4].value.type, ValueType::Other);
    EXPECT_FALSE(c[4].value.isNumber());
    EXPECT_EQ(c[0].value.isNumber(), false);

    // The bare string "stray" is no object, so its keys read Absent. members() gives null for it,
    // as it does for index 10, while the object at index 1 gives its member map.
    const Zuno::ModelComponent& stray = c[5];
    EXPECT_FALSE(stray.object);
    EXPECT_EQ(stray.label, Held::Absent);
    EXPECT_EQ(stray.value.type, ValueType::Absent);
    EXPECT_EQ(doc.members(5), nullptr);
    ASSERT_NE(doc.members(1), nullptr);
    EXPECT_EQ(doc.members(1)->count("readOnly"), 1u);
    EXPECT_EQ(doc.members(10), nullptr);
    EXPECT_FALSE(c[10].object); // past the list

    // An inner list keeps the items with a string "key" and an integer "val".
    const auto& inner = c[6].dataSource;
    // Of the five data items, "f" has a real val, the third has no key and 5 is no object, so two
    // remain. The val 4294967299 lies above 32 bits and is kept whole.
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->inner);
    ASSERT_EQ(inner->items.size(), 2u);
    EXPECT_EQ(inner->items[0].key, "k");
    EXPECT_EQ(inner->items[0].val, 3);
    EXPECT_EQ(inner->items[1].key, "big");
    EXPECT_EQ(inner->items[1].val, 4294967299);
    // Another list reads no items; a source without a boolean "inner" is none.
    ASSERT_TRUE(c[7].dataSource);
    // Its one item is well formed, yet no item is kept because inner is false. c[9]'s source is an
    // array, not an object, so it yields no data source either.
    EXPECT_FALSE(c[7].dataSource->inner);
    EXPECT_TRUE(c[7].dataSource->items.empty());
    EXPECT_FALSE(c[8].dataSource);
    EXPECT_FALSE(c[9].dataSource);
}
