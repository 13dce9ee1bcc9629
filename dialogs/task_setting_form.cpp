/*
 * Lists the flow files and, for the row activated, builds a grid of check box and spin box pairs,
 * one per model of the flow's protocol group, preset from the file. Save reads the file again,
 * checks it can be rewritten without loss, gathers the panel's state by the widgets' object names
 * (keyword plus _ck or _sp) and hands it to rewriteFlowCommands. shownEntry ties the panel to the
 * flow it was built from; save and the read-back after it both use it, not the list's current row.
 */
#include "dialogs/task_setting_form.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringListModel>

#include "config/base_folder.h"
#include "config/config_file.h"
#include "config/flow_file.h"
#include "dialogs/data_setting_form.h"
#include "dialogs/editor_steps.h"
#include "dialogs/list_enter.h"
#include "dialogs/task_setting_flow.h"
#include "ui_task_setting_form.h"
#include "widgets/drawn_name.h"
#include "widgets/fit_size.h"

using namespace Zuno;

TaskSettingForm::TaskSettingForm(QWidget* parent)
    : QDialog(parent), ui(new Ui_TaskSettingForm), listModel(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    fitsize::fitToFont(this);
    keepEnterInList(ui->lvProtocol);
    setUpMessageLine(ui->lbMsg);

    // The order set here is the one list rows map to by index (entryRow), so entries and the list
    // must stay in step.
    entries = scanConfigDir(basePath(kFlowFolder));
    sortFlows(entries);

    QStringList names, files;
    for (const ProtocolDataModel& entry : entries) {
        names << entry.cmd;
        files << entry.fileName;
    }
    listModel = fillEntryList(ui->lvProtocol, names, files, this);
    fitsize::widenForRows(ui->lvProtocol);
    // Builds the first flow's form at once (an invalid index with no flows leaves it empty); runs
    // before showMissingFolder, whose text goes before what this leaves in the message line.
    on_lvProtocol_activated(ui->lvProtocol->currentIndex());
    // The flows, and the models whose steps a flow shows.
    showMissingFolder(ui->lbMsg, {kFlowFolder, kModelFolder});
    ui->lvProtocol->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TaskSettingForm::~TaskSettingForm() { delete ui; }

QLabel* TaskSettingForm::makeLabel(QWidget* parent, const QString& text) { return ::makeLabel(parent, text); }

QCheckBox* TaskSettingForm::makeCheckBox(QWidget* parent, const QString& text, bool checked) {
    auto* box = new QCheckBox(parent);
    box->setText(drawn::name(text));
    box->setToolTip(drawn::nameTip(text));
    box->setChecked(checked);
    box->setFixedSize(90, 20);
    fitsize::widenFor(box, box->text());
    fitsize::fitHeight(box);
    // Right to left puts the tick after the keyword's text.
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QSpinBox* TaskSettingForm::makeSpinBox(QWidget* parent, const QString& prefix, const int& value,
                                       const QString& suffix) {
    auto* box = new QSpinBox(parent);
    // Set before any range, so it is clamped to QSpinBox's default 0 to 99; buildFlow sets the
    // real range and then the value.
    box->setValue(value);
    box->setPrefix(prefix);
    box->setSuffix(suffix);
    box->setFixedSize(120, 20);
    fitsize::fitHeight(box);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}

void TaskSettingForm::clearForm() {
    clearGrid(ui->panel);
    // The next flow shows from its first step.
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void TaskSettingForm::on_lvProtocol_activated(const QModelIndex& index) {
    // Hides the form until this returns, early return included, so emptying and rebuilding lays
    // the grid out once.
    const FormRebuild rebuild(ui->scrollAreaWidgetContents);
    clearForm();
    // An index that is not one of the entries gives -1: the form stays empty and Save does
    // nothing.
    shownEntry = entryRow(index, entries.size());
    if (shownEntry < 0)
        return;
    const ProtocolDataModel& entry = entries[shownEntry];
    // Read once and given to both the flow reader and showReadProblem, so the message judges the
    // very text the form was built from.
    const ConfigText file = readConfigText(entry.absoluteFilePath);
    const FlowFile flow = readFlowText(file.text, entry.absoluteFilePath);
    buildFlow(flow);
    // After buildFlow, which empties the message line and may set a read error, so a read problem
    // is added to what it wrote.
    showReadProblem(entry, file, flow.read, ui->lbMsg);
}

void TaskSettingForm::buildFlow(const FlowFile& flow) {
    ui->lbMsg->setText(QString());
    // Scanned on each activation, so model files added since the dialog opened show as steps.
    const QList<ProtocolDataModel> models = scanConfigDir(basePath(kModelFolder));
    const ProtocolDataModel& entry = entries[shownEntry];
    // A flow that is no object gets no rows; an object with ill-typed parts is still shown, with
    // the read error.
    if (!flow.object || flow.illTyped)
        ui->lbMsg->setText(readErrorMessage(entry.cmd, configPathForMessage(entry.absoluteFilePath)));
    if (!flow.object)
        return;
    const FlowSteps steps = firstStepOfEachKeyword(flow.steps);
    const std::vector<FlowRow> rows = flowRows(models, entries[shownEntry].protocol, steps);
    // Two pairs per grid row: i = 3 sits in row 1, columns 2 and 3; i = 4 in row 2, columns 0 and
    // 1.
    int i = 0;
    for (const FlowRow& row : rows) {
        QCheckBox* check = makeCheckBox(ui->scrollAreaWidgetContents, row.cmd, false);
        // These names are how save and showSavedSteps find each pair again.
        check->setObjectName(row.cmd + "_ck");
        ui->panel->addWidget(check, i / 2, i % 2 == 0 ? 0 : 2);
        QSpinBox* spin =
            makeSpinBox(ui->scrollAreaWidgetContents, QStringLiteral("发送间隔:"), 1, QStringLiteral("秒"));
        spin->setObjectName(row.cmd + "_sp");
        spin->setRange(kFlowDelayMin, kFlowDelayMax);
        // Widened for the longest text it can show (prefix, 600, suffix), so the width does not
        // follow the value.
        fitsize::widenFor(spin, spin->prefix() + QString::number(kFlowDelayMax) + spin->suffix());
        ui->panel->addWidget(spin, i / 2, i % 2 == 0 ? 1 : 3);
        if (row.login) {
            spin->setRange(0, 0);
            check->setEnabled(false);
            spin->setEnabled(false);
        }
        // Set after the range, so 0 fits a login row's 0 to 0 and an ordinary delay is not held to
        // the old range.
        check->setChecked(row.checked);
        spin->setValue(row.delay);
        ++i;
    }
    // An empty label on the row after the last pair, its maximum size lifted so it can take the
    // grid's spare room.
    QLabel* filler = makeLabel(ui->scrollAreaWidgetContents, QString());
    filler->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    filler->setMinimumSize(80, 20);
    ui->panel->addWidget(filler, i / 2 + 1, 0);
    // Wider than 636 and taller than 400 when the steps need it, within the
    // screen, where the steps scroll.
    fitsize::fitToLayout(this, QSize(636, 400));
}

void TaskSettingForm::on_buttonBox_accepted() {
    if (shownEntry < 0)
        return;
    const ProtocolDataModel flow = entries[shownEntry];
    // Read again rather than kept from activation, so what checkForSave judges and the rewrite
    // keeps is what the file holds now.
    const ConfigText file = readConfigText(flow.absoluteFilePath);
    FlowDocument read = readFlowDocument(file.text);
    if (!checkForSave(flow, file, read.read, ui->lbMsg))
        return;

    // The panel's state, widgets in the order they were made, the later of
    // two pairs for one keyword winning.
    FlowSteps panel;
    // Maps an object name ending in `suffix` to its keyword's entry, creating it on first sight;
    // other names give null.
    const auto stepOf = [&panel](const QString& name, const QString& suffix) -> ProtocolTask* {
        if (!name.endsWith(suffix))
            return nullptr;
        const std::string cmd = name.left(name.size() - suffix.size()).toStdString();
        ProtocolTask& task = panel[cmd];
        task.cmd = cmd;
        return &task;
    };
    for (QCheckBox* check : findChildren<QCheckBox*>())
        if (ProtocolTask* task = stepOf(check->objectName(), "_ck"))
            task->isChecked = check->isChecked();
    // Runs after the check boxes, filling delay into the same entries by keyword.
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        if (ProtocolTask* task = stepOf(spin->objectName(), "_sp"))
            task->delay = static_cast<int16_t>(spin->value());

    std::string written;
    const bool rewritten = rewriteFlowCommands(std::move(read), panel, written);
    bool saved = false;
    // False means no new text: the message says why and no signal goes out.
    if (!finishSave(flow, rewritten, written, ui->lbMsg, &saved))
        return;
    // Only when the file holds the new text are the widgets reset to what it reads back as.
    if (saved)
        showSavedSteps(written);
    // Sent even when the write failed: finishSave still had a text to hand on.
    emit signalSendConfigChange(flow);
}

void TaskSettingForm::showSavedSteps(const std::string& written) {
    // Read back as a flow is read on opening: the save's text is the one
    // owner of what the file holds.
    const FlowSteps steps = firstStepOfEachKeyword(readFlowText(written, entries[shownEntry].absoluteFilePath).steps);
    const QString suffix = QStringLiteral("_ck");
    for (QCheckBox* check : findChildren<QCheckBox*>()) {
        if (!check->objectName().endsWith(suffix))
            continue;
        const QString cmd = check->objectName().chopped(suffix.size());
        const FlowRow row = flowRow(cmd, steps);
        // An unticked login is left out of the file, and flowRow would read that as ticked, so
        // login rows stay as shown.
        if (row.login)
            continue;
        check->setChecked(row.checked);
        for (QSpinBox* spin : findChildren<QSpinBox*>(cmd + "_sp"))
            spin->setValue(row.delay);
    }
}

void TaskSettingForm::on_buttonBox_rejected() { close(); }
