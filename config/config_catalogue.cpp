#include "config/config_catalogue.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "config/config_file.h"
#include "protocol/model_document.h"

namespace {

void scanInto(const QString& dir, QSet<QString>& walked, QList<ConfigFile>& out) {
    QDir folder(dir);
    if (!folder.exists())
        return;
    // A folder already walked (reached again through a link) is not walked
    // twice: this is what keeps a link cycle from recursing forever.
    const QString canonical = QFileInfo(folder.absolutePath()).canonicalFilePath();
    if (canonical.isEmpty() || walked.contains(canonical))
        return;
    walked.insert(canonical);

    // System entries too: a FIFO or a link that leads nowhere under a
    // ".json" name is skipped with a record of why, not passed over unseen.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::System, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name == "." || name == "..")
            continue;
        if (entry.isDir()) {
            scanInto(entry.filePath(), walked, out);
            continue;
        }
        if (!name.endsWith(".json", Qt::CaseSensitive))
            continue;
        const QString path = entry.absoluteFilePath();
        std::string text;
        const QPair<QString, QString> header = readConfigHeader(path, &text);
        if (header.first.isEmpty() || header.second.isEmpty())
            continue;
        out.append({{path, entry.filePath(), name, header.first, header.second}, std::move(text)});
    }
}

} // namespace

QList<ConfigFile> scanConfigFiles(const QString& dir) {
    QList<ConfigFile> out;
    QSet<QString> walked;
    scanInto(dir, walked, out);
    return out;
}

QList<ProtocolDataModel> scanConfigDir(const QString& dir) {
    QList<ProtocolDataModel> records;
    for (const ConfigFile& file : scanConfigFiles(dir))
        records.append(file.record);
    return records;
}

QPair<QString, QString> readConfigHeader(const QString& path, std::string* text) {
    Zuno::ConfigText file = Zuno::readConfigText(path);
    // What follows the file's JSON value is ignored.
    const Zuno::ModelDocument model = Zuno::readModelDocument(file.text);
    if (file.result.ok() && model.read && model.headed) {
        if (text)
            *text = std::move(file.text);
        return {QString::fromStdString(model.header.cmd), QString::fromStdString(model.header.protocol)};
    }
    Zuno::logConfigProblem(path, !file.result.ok() || !model.read
                                     ? file.problem(model.read)
                                     : file.shapeProblem(QString::fromStdString(model.headerProblem)));
    return {};
}

void Zuno::sortFlows(QList<ProtocolDataModel>& flows) {
    std::stable_sort(flows.begin(), flows.end(),
                     [](const ProtocolDataModel& a, const ProtocolDataModel& b) { return a.cmd > b.cmd; });
}

void Zuno::sortModels(QList<ProtocolDataModel>& models) {
    std::stable_sort(models.begin(), models.end(),
                     [](const ProtocolDataModel& a, const ProtocolDataModel& b) { return a.cmd < b.cmd; });
}
