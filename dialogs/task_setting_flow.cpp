#include "dialogs/task_setting_flow.h"

#include <algorithm>

namespace Zuno {

bool isLoginStep(const QString& cmd) {
    const QString name = cmd.trimmed().toUpper();
    return name.startsWith("LOGIN") || name.startsWith("CONNECT");
}

FlowSteps firstStepOfEachKeyword(const std::vector<ProtocolTask>& steps) {
    FlowSteps byKeyword;
    for (const ProtocolTask& step : steps)
        byKeyword.emplace(step.cmd, step);
    return byKeyword;
}

FlowRow flowRow(const QString& cmd, const FlowSteps& steps) {
    FlowRow row;
    row.cmd = cmd;
    row.login = isLoginStep(cmd);
    const auto step = steps.find(cmd.toStdString());
    if (row.login) {
        // Never sent by interval; ticked unless the file lists it unticked.
        row.checked = step == steps.end() || step->second.isChecked;
        row.delay = 0;
    } else if (step != steps.end()) {
        row.checked = step->second.isChecked;
        // The signed 16 bits, kept within the spin box's range as the
        // spin box keeps them: below 1 (negative included) shows 1.
        row.delay = std::clamp<int>(step->second.delay, kFlowDelayMin, kFlowDelayMax);
    }
    return row;
}

std::vector<FlowRow> flowRows(QList<ProtocolDataModel> models, const QString& protocol,
                              const FlowSteps& steps) {
    sortModels(models);
    std::vector<FlowRow> rows;
    for (const ProtocolDataModel& model : models)
        if (model.protocol == protocol)
            rows.push_back(flowRow(model.cmd, steps));
    return rows;
}

} // namespace Zuno
