// Flow files: the one reader of their steps and the rewriting of "commands".
#include <gtest/gtest.h>

#include "config/flow_file.h"
#include "support/config_tree.h"
#include "support/hostile_files.h"

using namespace Zuno;

namespace {

// Gives each test a one-line way to build a step from its command, checked flag and delay, all
// through zt::flowStep.
ProtocolTask task(const char* cmd, bool checked, int16_t delay) { return zt::flowStep(cmd, checked, delay); }

// Of the eight entries, four are kept. The skipped ones are the 10.0 delay, the string "true", the
// step without "cmd" and the bare string. Each skipped entry leaves one record line, and the
// asserts find records naming step 3 and step 6, which fits positions counted from zero for the
// 10.0 delay and the bare string.
TEST(FlowFile, StepsOfTheWrongShapeAreSkippedWithARecord) {
    zt::ConfigTree t;
    t.write("f.json", R"({"cmd":"F","protocol":"p","commands":[
        {"cmd":"LOGIN","isChecked":true,"delay":0},
        {"cmd":"GPS12","isChecked":false,"delay":65537},
        {"cmd":"PING13","isChecked":true,"delay":40000},
        {"cmd":"PING23","isChecked":true,"delay":10.0},
        {"cmd":"GPS10","isChecked":"true","delay":1},
        {"isChecked":true,"delay":1},
        "GPS22",
        {"cmd":"LBS18","isChecked":true,"delay":-1}]})");
    zt::MessageCapture log;
    const FlowFile flow = readFlowFile(t.path("f.json"));
    ASSERT_EQ(flow.status, ConfigStatus::Ok);
    // The kept steps keep the file's order: LOGIN, GPS12, PING13, LBS18.
    ASSERT_EQ(flow.steps.size(), 4u);
    EXPECT_EQ(flow.steps[0].cmd, "LOGIN");
    EXPECT_EQ(flow.steps[1].cmd, "GPS12");
    EXPECT_FALSE(flow.steps[1].isChecked);
    EXPECT_EQ(flow.steps[1].delay, 1); // 2^16 + 1 cut to 16 bits
    // 40000 does not fit a signed 16-bit value, so it wraps to 40000 - 65536 = -25536.
    EXPECT_EQ(flow.steps[2].delay, static_cast<int16_t>(40000 - 65536));
    // A delay of -1 already fits 16 bits, so LBS18 is kept as written.
    EXPECT_EQ(flow.steps[3].cmd, "LBS18");
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(log.contains("step 3"));
    EXPECT_TRUE(log.contains("step 6"));
}

// A missing file, a folder and an empty file each get their own status. Everything else here reads
// as NotJson: broken text, a non-object, an unholdable number, a "commands" that is missing or no
// array, and 100000 nested objects.
TEST(FlowFile, WhatCannotBeLoaded) {
    zt::ConfigTree t;
    t.write("empty.json", "");
    t.write("broken.json", "{\"cmd\":");
    t.write("array.json", "[]");
    t.write("huge.json", R"({"commands":[{"cmd":"GPS12","isChecked":true,"delay":1e999}]})");
    t.write("nocommands.json", R"({"cmd":"F","protocol":"p"})");
    t.write("badcommands.json", R"({"cmd":"F","protocol":"p","commands":{}})");
    t.write("nosteps.json", R"({"cmd":"F","protocol":"p","commands":[]})");
    t.write("deep.json", QByteArray::fromStdString(R"({"cmd":"F","protocol":"p","commands":[],"x":)" +
                                                    zt::nestedObjects(100000) + "}"));
    t.mkdir("folder.json");
    // The folder exists but cannot be read as a file, so it is Unreadable rather than Missing.
    EXPECT_EQ(readFlowFile(t.path("missing.json")).status, ConfigStatus::Missing);
    EXPECT_EQ(readFlowFile(t.path("folder.json")).status, ConfigStatus::Unreadable);
    EXPECT_EQ(readFlowFile(t.path("empty.json")).status, ConfigStatus::Empty);
    for (const char* f : {"broken.json", "array.json", "huge.json", "nocommands.json", "badcommands.json", "deep.json"})
        EXPECT_EQ(readFlowFile(t.path(f)).status, ConfigStatus::NotJson) << f;
    // A NUL first cuts the object's opening line; the record names it.
    t.write("nul_first.json", QByteArray("\0{\n\"cmd\":\"F\",\n\"protocol\":\"p\",\"commands\":[]}", 43));
    zt::MessageCapture log;
    EXPECT_EQ(readFlowFile(t.path("nul_first.json")).status, ConfigStatus::NotJson);
    EXPECT_TRUE(log.contains("不是JSON对象; 第1行在NUL字节处被截断"));
    // An empty "commands" array is a valid flow with no steps, unlike a missing or non-array one.
    const auto none = readFlowFile(t.path("nosteps.json"));
    EXPECT_EQ(none.status, ConfigStatus::Ok);
    EXPECT_TRUE(none.steps.empty());
}

// A flow as a save reads it: its first JSON value and how the text gave it,
// whatever the value is; what follows the value is ignored.
TEST(FlowRewrite, DocumentIsTheFirstValueAndHowItWasRead) {
    // Each row pairs a text with the read kind it should give and its root written compactly. Keys
    // come out sorted because picojson objects are std::map.
    const struct {
        std::string text;
        JsonRead::Kind kind;
        const char* root; // the value written compactly; "null" for none
    } rows[] = {
        {R"({"cmd":"F","protocol":"P","commands":[]})", JsonRead::Value, R"({"cmd":"F","commands":[],"protocol":"P"})"},
        {"{\"cmd\":\"F\"}\n// note\n", JsonRead::ValueThenText, R"({"cmd":"F"})"},
        {"[1]", JsonRead::Value, "[1]"},
        {"", JsonRead::NotJson, "null"},
        {"{\"cmd\":", JsonRead::NotJson, "null"},
        {zt::nestedObjects(300), JsonRead::TooDeep, "null"},
    };
    // The text reader accepts any first value, even "[1]". Only the rewrite checks that it is a
    // flow.
    for (const auto& row : rows) {
        const FlowDocument document = readFlowDocument(row.text);
        // The message shows only 40 characters so the 300-deep row stays short on failure.
        EXPECT_EQ(document.read.kind, row.kind) << row.text.substr(0, 40);
        EXPECT_EQ(document.root.serialize(), row.root) << row.text.substr(0, 40);
    }
}

// The old "commands" (OLD) is dropped and LBS18 is left out because it is unchecked. The checked
// steps follow UTF-8 byte order: 'A' (0x41) < 'G' < 'L' < 'P' < the 0xE5 lead byte of 定位. "note",
// "extra" and the Chinese values pass through, with "/" escaped as "\/".
TEST(FlowRewrite, CheckedStepsInByteOrderEveryOtherKeyKept) {
    const std::string text = R"({"protocol":"标准协议","note":{"by":"a/b"},"cmd":"默认流程",
        "commands":[{"cmd":"OLD","isChecked":true,"delay":9}],"extra":[1,true,null]})";
    FlowSteps panel;
    panel["PING13"] = task("PING13", true, 180);
    panel["LBS18"] = task("LBS18", false, 60);
    panel["GPS12"] = task("GPS12", true, 30);
    panel["LOGIN"] = task("LOGIN", true, 0);
    panel["定位"] = task("定位", true, 5);
    panel["A/B"] = task("A/B", true, 1);
    std::string out;
    // The text is read into a document first, then rewritten with the panel's steps into out.
    ASSERT_TRUE(rewriteFlowCommands(readFlowDocument(text), panel, out));
    // The written form has two-space indents, sorted keys and a final line feed.
    EXPECT_EQ(out, R"({
  "cmd": "默认流程",
  "commands": [
    {
      "cmd": "A\/B",
      "delay": 1,
      "isChecked": true
    },
    {
      "cmd": "GPS12",
      "delay": 30,
      "isChecked": true
    },
    {
      "cmd": "LOGIN",
      "delay": 0,
      "isChecked": true
    },
    {
      "cmd": "PING13",
      "delay": 180,
      "isChecked": true
    },
    {
      "cmd": "定位",
      "delay": 5,
      "isChecked": true
    }
  ],
  "extra": [
    1,
    true,
    null
  ],
  "note": {
    "by": "a\/b"
  },
  "protocol": "标准协议"
}
)");
    // Read back, the slash is plain again.
    const FlowFile back = readFlowText(out, "flow.json");
    // The slash escape round-trips: the reader turns "A\/B" back into "A/B".
    ASSERT_EQ(back.status, ConfigStatus::Ok);
    EXPECT_EQ(back.steps.front().cmd, "A/B");
}

// Each key of a step is named once: a step as the writer writes it has
// those keys and reads back; without any one of them it is left out, and the
// record names that key.
TEST(FlowRewrite, WriterAndReaderShareEachKeysName) {
    // One step is written and its three keys are checked against flowKey's names. Removing any one
    // key must make the reader skip the step and name that key.
    FlowSteps panel;
    panel["GPS12"] = task("GPS12", true, 30);
    std::string out;
    ASSERT_TRUE(rewriteFlowCommands(readFlowDocument(R"({"cmd":"F","protocol":"P"})"), panel, out));
    const picojson::value written = readFlowDocument(out).root;
    // Reaches the first object of the flow's "commands" array by the same key constant the writer
    // uses. It needs a mutable value, so it works on copies.
    const auto stepOf = [](picojson::value& flow) -> picojson::object& {
        return flow.get<picojson::object>()[flowKey::kCommands].get<picojson::array>().at(0).get<picojson::object>();
    };
    picojson::value copy = written;
    // The written step has exactly the three keys, no more.
    EXPECT_EQ(stepOf(copy).size(), 3u);
    ASSERT_EQ(readFlowText(out, "f.json").steps.size(), 1u);
    for (const char* key : {flowKey::kCmd, flowKey::kIsChecked, flowKey::kDelay}) {
        picojson::value without = written;
        // Erasing returns 1 only if the writer used exactly this key name.
        EXPECT_EQ(stepOf(without).erase(key), 1u) << key;
        zt::MessageCapture log;
        const FlowFile back = readFlowText(without.serialize(), "f.json");
        EXPECT_EQ(back.status, ConfigStatus::Ok) << key;
        EXPECT_TRUE(back.steps.empty()) << key;
        EXPECT_TRUE(log.contains(std::string("\"") + key + "\" - skipped")) << key;
    }
}

// An empty panel still writes "commands", as [], between the sorted keys "cmd" and "protocol".
TEST(FlowRewrite, NothingCheckedGivesAnEmptyArray) {
    std::string out;
    ASSERT_TRUE(rewriteFlowCommands(readFlowDocument(R"({"cmd":"F","protocol":"P"})"), {}, out));
    EXPECT_EQ(out, "{\n  \"cmd\": \"F\",\n  \"commands\": [],\n  \"protocol\": \"P\"\n}\n");
}

// These texts are refused: no text, a cut text, a non-object, a missing or non-string "cmd", a
// non-string "protocol", and a number no double holds. A refusal leaves out as it was.
TEST(FlowRewrite, RefusesWhatIsNoFlow) {
    for (const char* text : {"", "{", "[]", R"({"protocol":"P"})", R"({"cmd":1,"protocol":"P"})",
                             R"({"cmd":"F","protocol":["P"]})", R"({"cmd":"F","protocol":"P","n":1e999})"}) {
        std::string out = "untouched";
        EXPECT_FALSE(rewriteFlowCommands(readFlowDocument(text), {}, out)) << text;
        EXPECT_EQ(out, "untouched") << text;
    }
}

} // namespace
