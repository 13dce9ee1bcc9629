/*
 * Reads protocol flow text into steps and rewrites a flow's "commands" array. readFlowFile reads
 * the file through readConfigText and passes its decoded text to readFlow, as readFlowText does
 * for text already in hand. readFlow parses with readFlowDocument, and readStep checks each
 * element of "commands", logging and skipping those of the wrong shape. rewriteFlowCommands
 * replaces "commands" in a parsed FlowDocument with the checked steps and serializes the whole
 * value in conf/'s written form.
 */
#include "config/flow_file.h"

#include <QDebug>

#include "config/config_file.h"
#include "protocol/model_document.h"

namespace Zuno {

namespace {

// A record's words for a step without `key` of the type `type`: has no
// string "cmd", say.
std::string hasNo(const char* type, const char* key) { return std::string("has no ") + type + " \"" + key + "\""; }

// The step at `index`, or false (logged) when it has not the step's shape.
bool readStep(const picojson::value& element, size_t index, const QString& name, ProtocolTask& step) {
    // Stays empty on success; a failing element names only the first key found wrong, checked in
    // the order cmd, isChecked, delay.
    std::string problem;
    if (!element.is<picojson::object>()) {
        problem = "is not an object";
    } else {
        const picojson::object& obj = element.get<picojson::object>();
        const auto cmd = obj.find(flowKey::kCmd);
        const auto checked = obj.find(flowKey::kIsChecked);
        const auto delay = obj.find(flowKey::kDelay);
        if (cmd == obj.end() || !cmd->second.is<std::string>())
            problem = hasNo("string", flowKey::kCmd);
        else if (checked == obj.end() || !checked->second.is<bool>())
            problem = hasNo("boolean", flowKey::kIsChecked);
        else if (delay == obj.end() || !delay->second.is<int64_t>())
            problem = hasNo("integer", flowKey::kDelay);
        else {
            step.cmd = cmd->second.get<std::string>();
            step.isChecked = checked->second.get<bool>();
            // Only the low 16 bits are kept, read as signed: 70000 becomes 4464 and 65535 becomes
            // -1, a delay that makes the task due at every tick.
            step.delay = static_cast<int16_t>(static_cast<uint16_t>(delay->second.get<int64_t>()));
            return true;
        }
    }
    qDebug() << name << "step" << index << problem.c_str() << "- skipped";
    return false;
}

} // namespace

namespace {

// The steps of a flow text; `file`, when given, is the file it was read
// from, for the reason it gives none.
FlowFile readFlow(const std::string& text, const QString& name, const ConfigText* file) {
    FlowFile flow;
    // An empty text keeps the default status Empty: nothing to load and nothing logged.
    if (text.empty())
        return flow;
    // NotJson until a "commands" array is found, so every early return below reports it.
    flow.status = ConfigStatus::NotJson;
    const FlowDocument document = readFlowDocument(text);
    flow.read = document.read;
    const JsonRead& read = flow.read;
    const picojson::value& root = document.root;
    if (!read) {
        // With a file, its own problem adds the line a NUL byte cut; text alone gives only the
        // parser's reason.
        logConfigProblem(name, file ? file->problem(read) : QString::fromStdString(jsonReadProblem(read)));
        return flow;
    }
    if (!root.is<picojson::object>()) {
        const QString notObject = QString::fromUtf8(kNotJsonObject);
        logConfigProblem(name, file ? file->shapeProblem(notObject) : notObject);
        return flow;
    }
    flow.object = true;
    const picojson::object& obj = root.get<picojson::object>();
    const auto commands = obj.find(flowKey::kCommands);
    // An object without "commands" stays NotJson with `object` set, and logs nothing.
    if (commands == obj.end())
        return flow;
    if (!commands->second.is<picojson::array>()) {
        qDebug() << name << (std::string("\"") + flowKey::kCommands + "\" is not an array").c_str();
        flow.illTyped = true;
        return flow;
    }
    flow.status = ConfigStatus::Ok;
    const picojson::array& array = commands->second.get<picojson::array>();
    for (size_t i = 0; i < array.size(); ++i) {
        ProtocolTask step;
        // A bad step is dropped but the flow stays Ok; illTyped tells the caller something was
        // left out.
        if (readStep(array[i], i, name, step))
            flow.steps.push_back(step);
        else
            flow.illTyped = true;
    }
    return flow;
}

} // namespace

FlowDocument readFlowDocument(const std::string& text) {
    FlowDocument document;
    document.read = parseJsonText(text, document.root);
    return document;
}

FlowFile readFlowText(const std::string& text, const QString& name) { return readFlow(text, name, nullptr); }

FlowFile readFlowFile(const QString& path) {
    const ConfigText file = readConfigText(path);
    // A file that cannot be read gives its status, with no steps and no log record.
    if (!file.result.ok()) {
        FlowFile flow;
        flow.status = file.result.status;
        return flow;
    }
    return readFlow(file.text, path, &file);
}

bool rewriteFlowCommands(FlowDocument document, const FlowSteps& steps, std::string& out) {
    picojson::value& root = document.root;
    ModelHeader header;
    // The header check must pass before root is taken as an object below.
    if (!modelHeaderOf(root, header))
        return false;
    picojson::object& flow = root.get<picojson::object>();
    // std::map orders its std::string keys by their bytes, unsigned.
    picojson::array commands;
    for (const auto& entry : steps) {
        // Unchecked steps are dropped from the file; each step written carries isChecked true.
        if (!entry.second.isChecked)
            continue;
        picojson::object step;
        step[flowKey::kCmd] = picojson::value(entry.first);
        step[flowKey::kIsChecked] = picojson::value(true);
        // The delay is widened from its signed 16 bits, so a step read as -1 is written back as
        // -1, not 65535.
        step[flowKey::kDelay] = picojson::value(static_cast<int64_t>(entry.second.delay));
        commands.emplace_back(step);
    }
    flow[flowKey::kCommands] = picojson::value(commands);
    out = serializeConfig(root);
    return true;
}

} // namespace Zuno
