/*
 * Loads a send flow by reading the flow file, finding each step's model by exact cmd match,
 * building its message through the caller's builder, and keeping only the built steps as
 * SendTasks. Login steps are tracked on their own, so a flow whose login steps all failed reports
 * its first failure. loginMessage later picks the first built login message from that list.
 */
#include "connection/send_flow.h"

#include <algorithm>

#include <QDebug>

#include "protocol/login.h"

namespace Zuno {

FlowLoad loadSendFlow(const QString& flowPath, const QString& modelDir, const ExplainedBuilderFn& build) {
    FlowLoad load;
    bool loginStep = false;
    bool loginBuilt = false;
    // Records only the first login failure; later ones are dropped.
    const auto loginFailed = [&](const QString& file, std::string reason) {
        if (!load.loginFailure)
            load.loginFailure = LoginFailure{file, std::move(reason)};
    };
    FlowFile flow = readFlowFile(flowPath);
    load.status = flow.status;
    if (flow.status != ConfigStatus::Ok)
        return load;

    const QList<ConfigFile> models = scanConfigFiles(modelDir);
    for (const ProtocolTask& step : flow.steps) {
        const uint8_t protocol = protocolNumber(step.cmd);
        if (protocol == kNoKeyword)
            continue;
        const bool login = isLoginProtocol(protocol);
        loginStep = loginStep || login;
        const auto model = std::find_if(models.begin(), models.end(), [&](const ConfigFile& m) {
            return m.record.cmd.toUtf8().toStdString() == step.cmd;
        });
        if (model == models.end()) {
            if (login)
                loginFailed(QString(), "没有 cmd 为 \"" + step.cmd + "\" 的模型文件");
            continue;
        }
        // With no builder, every step gets an empty outcome and is skipped, and a login step
        // reports the generic reason.
        BuildOutcome built = build ? build(protocol, model->text) : BuildOutcome();
        std::shared_ptr<ZunoMSG> message = std::move(built.message);
        if (!message) {
            qDebug() << step.cmd.c_str() << model->record.fileName << "load error!";
            if (login)
                loginFailed(model->record.fileName, built.error.empty() ? "无法生成" : built.error);
            continue;
        }
        loginBuilt = loginBuilt || login;
        SendTask task;
        task.task = step;
        task.message = std::move(message);
        load.tasks.push_back(std::move(task));
        qDebug() << step.cmd.c_str() << model->record.fileName << "loaded!";
    }
    // Example: the first login step lacks a model and the second builds, so loginBuilt clears the
    // recorded failure.
    if (!loginStep || loginBuilt)
        load.loginFailure.reset();
    return load;
}

// Scans in flow order and skips tasks without a message.
std::shared_ptr<ZunoMSG> loginMessage(const std::list<SendTask>& tasks) {
    for (const SendTask& task : tasks)
        if (task.message && isLoginProtocol(task.message->command))
            return task.message;
    return nullptr;
}

} // namespace Zuno
