// The rewrite of a model's values, in the indented form files are written in.

#include <string>

#include <gtest/gtest.h>

#include "config/model_file.h"

// A model's component values are set by position, and every other key is kept.
TEST(ModelWriting, IndentedFormKeepsEveryKey) {
    const std::string text =
        R"({"protocol":"p","cmd":"GPS12","extra":1,"components":[)"
        R"({"value":"1","readOnly":true,"label":"a/b","component":"numberEdit","max":7},)"
        R"({"label":"日期时间","component":"dateTimeEdit","readOnly":false},)"
        R"({"label":"untouched","value":"u"}]})";
    std::string out;
    // Index 0 gets "2" and index 1 gets the date. Index 9 is past the three components and changes
    // nothing.
    ASSERT_TRUE(Zuno::rewriteModelValues(Zuno::readModelDocument(text), {{0, "2"}, {1, "2020-03-01 08:05:09"}, {9, "x"}}, out));
    const std::string expected =
        "{\n"
        "  \"cmd\": \"GPS12\",\n"
        "  \"components\": [\n"
        "    {\n"
        "      \"component\": \"numberEdit\",\n"
        "      \"label\": \"a\\/b\",\n"
        "      \"max\": 7,\n"
        "      \"readOnly\": true,\n"
        "      \"value\": \"2\"\n"
        "    },\n"
        "    {\n"
        "      \"component\": \"dateTimeEdit\",\n"
        "      \"label\": \"日期时间\",\n"
        "      \"readOnly\": false,\n"
        "      \"value\": \"2020-03-01 08:05:09\"\n"
        "    },\n"
        "    {\n"
        "      \"label\": \"untouched\",\n"
        "      \"value\": \"u\"\n"
        "    }\n"
        "  ],\n"
        "  \"extra\": 1,\n"
        "  \"protocol\": \"p\"\n"
        "}\n";
    // Keys are sorted inside each component and at the top level, "/" is written as "\/", and the
    // text ends with a line feed.
    EXPECT_EQ(out, expected);

    // The written text reads back to the same values, "/" without its backslash.
    picojson::value back;
    ASSERT_TRUE(Zuno::parseJsonText(out, back));
    const picojson::array& components = back.get("components").get<picojson::array>();
    EXPECT_EQ(components[0].get("label").get<std::string>(), "a/b");
    EXPECT_EQ(components[0].get("value").get<std::string>(), "2");
    EXPECT_EQ(components[1].get("value").get<std::string>(), "2020-03-01 08:05:09");

    // A "components" that is no array is written as it was.
    ASSERT_TRUE(Zuno::rewriteModelValues(Zuno::readModelDocument(R"({"components":{"a":1}})"), {{0, "x"}}, out));
    EXPECT_EQ(out, "{\n  \"components\": {\n    \"a\": 1\n  }\n}\n");

    std::string untouched = "kept";
    // A non-object, an empty text and an unholdable number are each refused, and the output string
    // keeps "kept".
    for (const char* text : {"[]", "", "{\"components\": [], \"n\": 1e999}"})
        EXPECT_FALSE(Zuno::rewriteModelValues(Zuno::readModelDocument(text), {}, untouched)) << text;
    EXPECT_EQ(untouched, "kept");
}
