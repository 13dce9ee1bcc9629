/*
 * Shared steps of the config editor dialogs: setting up the message line, filling the entry list,
 * clearing and hiding the field grid during a rebuild, and building the read and save messages.
 * checkForSave and showReadProblem test a read file in the same order (read failure, encoding,
 * then parse kind); checkForSave also refuses a rewrite that would lose text. finishSave writes
 * the rewritten text and reports the outcome. addMessage joins new texts to what the line already
 * says.
 */
#include "dialogs/editor_steps.h"

#include <utility>

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QWidget>

#include "config/base_folder.h"
#include "config/config_file.h"
#include "protocol/json_text.h"
#include "widgets/drawn_name.h"

namespace Zuno {

void setUpMessageLine(QLabel* message) {
    // Names from files are shown as they are, never as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // Keeps room for one line even while the label is empty, so the layout does not jump when a
    // message appears.
    message->setMinimumHeight(message->fontMetrics().height() + 2 * message->margin());
}

namespace {

// Rows of the texts as drawn, with a tool tip each where it is not empty.
class EntryListModel : public QStringListModel {
public:
    EntryListModel(const QStringList& rows, QStringList tips, QObject* owner)
        : QStringListModel(rows, owner), tips_(std::move(tips)) {}

    // Only the tool tip role is replaced; display and edit roles come from the string list.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::ToolTipRole)
            return QStringListModel::data(index, role);
        // value() gives an empty string for rows without a tip, and an empty tip returns no tool
        // tip.
        const QString tip = tips_.value(index.row());
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }

private:
    QStringList tips_;
};

} // namespace

QStringListModel* fillEntryList(QListView* view, const QStringList& names, const QStringList& fileNames,
                                QObject* owner) {
    QStringList rows;
    QStringList tips;
    for (int i = 0; i < names.size(); ++i) {
        // A name without a matching file name gets an empty text after the tab.
        rows << drawn::name(names[i]) + "\t" + fileNames.value(i);
        tips << drawn::nameTip(names[i]);
    }
    // `owner` is the model's parent; the view does not take ownership of it.
    auto* model = new EntryListModel(rows, tips, owner);
    view->setModel(model);
    // Selects the first row so a current entry exists at once.
    if (!rows.isEmpty())
        view->setCurrentIndex(model->index(0));
    return model;
}

int entryRow(const QModelIndex& index, int count) {
    // An invalid index, or a row outside 0 to count-1, gives -1.
    const int row = index.isValid() ? index.row() : -1;
    return row >= 0 && row < count ? row : -1;
}

void clearGrid(QGridLayout* grid) {
    // Every item out first: a widget deleted while the grid holds others
    // makes the grid look for it among them all.
    QList<QWidget*> widgets;
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widgets.append(widget);
        delete item;
    }
    for (QWidget* widget : widgets) {
        widget->hide();
        delete widget;
    }
}

// Hides the fields while the form is rebuilt; the destructor shows them again only when they were
// visible before.
FormRebuild::FormRebuild(QWidget* fields) : fields_(fields), wasHidden_(fields->isHidden()) { fields_->hide(); }

FormRebuild::~FormRebuild() {
    if (!wasHidden_)
        fields_->show();
}

namespace {

// An empty reason adds nothing, not empty parentheses.
QString withReason(QString text, const QString& reason) {
    if (!reason.isEmpty())
        text += " (" + reason + ")";
    return text;
}

// A file whose bytes are not all UTF-8 is read with replacements for them,
// which a rewrite from its text would keep.
const QString kNotUtf8 = QStringLiteral("文件不是UTF-8编码");

} // namespace

QString readErrorMessage(const QString& cmd, const QString& path) {
    return QStringLiteral("读取配置\"") + drawn::name(cmd) + QStringLiteral("\"错误, 文件:") + path;
}

QString readDoneMessage(const QString& cmd, const QString& path) {
    return QStringLiteral("读取配置\"") + drawn::name(cmd) + QStringLiteral("\"完成, 文件:") + path;
}

void addMessage(QLabel* message, const QString& text, bool first) {
    const QString held = message->text();
    // With `first` the new text goes in front: a held "A" and new "B" give "B; A", otherwise "A;
    // B".
    message->setText(held.isEmpty() ? text : first ? text + "; " + held : held + "; " + text);
}

QString savedMessage(const QString& cmd, const QString& path) {
    return QStringLiteral("保存配置\"") + drawn::name(cmd) + QStringLiteral("\"完成, 文件:") + path;
}

QString saveFailedMessage(const QString& cmd, const QString& path, const QString& reason) {
    return withReason(QStringLiteral("保存配置\"") + drawn::name(cmd) + QStringLiteral("\"失败, 文件:") + path, reason);
}

QString readFailedMessage(const ProtocolDataModel& entry, const QString& reason) {
    return withReason(readErrorMessage(entry.cmd, configPathForMessage(entry.absoluteFilePath)), reason);
}

bool checkForSave(const ProtocolDataModel& entry, const ConfigText& file, const JsonRead& read, QLabel* message) {
    const QString path = configPathForMessage(entry.absoluteFilePath);
    // Order matters: a failed read, a non-UTF-8 file and a lossy rewrite each stop the save before
    // the depth check.
    if (!file.result.ok()) {
        message->setText(readFailedMessage(entry, file.result.reason));
        return false;
    }
    if (!file.utf8) {
        message->setText(saveFailedMessage(entry.cmd, path, kNotUtf8));
        return false;
    }
    // A non-empty loss names what rewriting from the parsed text would drop, and blocks the save.
    const QString loss = file.rewriteLoss(read);
    if (!loss.isEmpty()) {
        message->setText(saveFailedMessage(entry.cmd, path, loss));
        return false;
    }
    // Refused for more than its syntax, which the editors' own message says.
    if (read.kind == JsonRead::TooDeep) {
        message->setText(readFailedMessage(entry, file.problem(read)));
        return false;
    }
    return true;
}

void showReadProblem(const ProtocolDataModel& entry, const ConfigText& file, const JsonRead& read, QLabel* message) {
    if (!file.result.ok()) {
        message->setText(readFailedMessage(entry, file.result.reason));
        return;
    }
    if (!file.utf8) {
        message->setText(readFailedMessage(entry, kNotUtf8));
        return;
    }
    if (read.kind == JsonRead::TooDeep) {
        message->setText(readFailedMessage(entry, file.problem(read)));
    } else if (read.kind == JsonRead::ValueThenText) {
        // The form shows the value; what the form said of it stays.
        addMessage(message,
                   withReason(readDoneMessage(entry.cmd, configPathForMessage(entry.absoluteFilePath)),
                              ignoredTextNote(read)),
                   true);
    }
}

void showMissingFolder(QLabel* message, const QStringList& folders) {
    // The conf folder is checked first, and only the first missing folder is reported.
    for (const QString& folder : QStringList{kConfFolder} + folders) {
        const QString path = basePath(folder);
        if (QFileInfo(path).isDir())
            continue;
        addMessage(message, QStringLiteral("文件夹不存在: ") + configPathForMessage(path), true);
        return;
    }
}

bool finishSave(const ProtocolDataModel& entry, bool rewritten, const std::string& written, QLabel* message,
                bool* saved) {
    const QString path = configPathForMessage(entry.absoluteFilePath);
    // Cleared up front so an early return leaves it false.
    if (saved)
        *saved = false;
    if (!rewritten) {
        message->setText(readErrorMessage(entry.cmd, path));
        return false;
    }
    const ConfigResult result = writeConfigFile(entry.absoluteFilePath, written);
    if (result.ok())
        message->setText(savedMessage(entry.cmd, path));
    else
        message->setText(saveFailedMessage(entry.cmd, path, result.reason));
    if (saved)
        *saved = result.ok();
    // True whenever a rewrite was made, even if writing failed; `saved` tells whether the write
    // succeeded.
    return true;
}

} // namespace Zuno
