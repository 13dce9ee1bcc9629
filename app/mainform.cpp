#include "app/mainform.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDebug>
#include <QStandardItemModel>
#include <QStringListModel>

#include "app/desktop_programs.h"
#include "app/message_boxes.h"
#include "app/message_log.h"
#include "app/status_bar.h"
#include "app/traffic_pane.h"
#include "builders/message_builder.h"
#include "config/base_folder.h"
#include "config/settings.h"
#include "connection/thread_rule.h"
#include "dialogs/data_setting_form.h"
#include "dialogs/task_setting_form.h"
#include "tools/about_form.h"
#include "tools/bin_form.h"
#include "tools/calc_form.h"
#include "tools/charset_form.h"
#include "ui_mainform.h"
#include "widgets/drawn_name.h"
#include "widgets/fit_size.h"
#include "widgets/quick_wrap.h"

namespace {

// The address box shows a host name this long whole (of letters as wide
// as "n", most of them).
constexpr int kHostNameChars = 30;

// How long closing the window waits for a connection's worker thread to end.
constexpr std::chrono::milliseconds kShutdownWait{5000};

} // namespace

void MainForm::registerSignalTypes() {
    qRegisterMetaType<CLIENT_STATUS>("CLIENT_STATUS");
    qRegisterMetaType<ProtocolDataModel>("ProtocolDataModel");
}

MainForm::MainForm(QWidget* parent) : QMainWindow(parent), ui(new Ui_MainForm) {
    registerSignalTypes();
    ui->setupUi(this);
    // The texts of the connection (frames of the flow and the replies, report
    // blocks) enter the panes only through these two signals, emitted on
    // this thread as the mailbox delivers them: the worker's and this
    // thread's alike wait there, in the order the log has them (the 解析 and
    // 发送 blocks go in directly, after all that waits there).
    connect(this, &MainForm::singalSendInboxMessage, this, &MainForm::singalReceiveInboxMessage);
    connect(this, &MainForm::singalSendoutboxMessage, this, &MainForm::singalReceiveOutboxMessage);
    setWindowTitle(tr("Zuno终端协议模拟器") + " V" + ZUNO_VERSION);
    // A frame typed or pasted as one run of digits wraps anywhere: at word
    // boundaries the longest one would hold the window for seconds.
    quickwrap::keepQuick(ui->teIn);

    // The connection state at the right end of the status bar, the notes
    // left of it, the bar's own messages to their left.
    statusParts = new Zuno::StatusBarParts(this);
    // The log handler runs on any thread: the news crosses to this one queued.
    Zuno::addLogStateListener(this, [this](bool writing, const QString& reason) {
        QMetaObject::invokeMethod(this, "showLogState", Qt::QueuedConnection, Q_ARG(bool, writing),
                                  Q_ARG(QString, reason));
    });
    QString logProblem;
    if (!Zuno::logWriting(&logProblem))
        showLogState(false, logProblem);

    loadConfig();

    connect(this, &MainForm::signalSendButtonEnable, this, &MainForm::singalReceiveButtonEnable);

    loadLogic();
    singalReceiveButtonEnable(status.load());
    // Connect runs the flow the panel shows: another choice loads at once.
    connect(ui->cbProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MainForm::reloadFlow);
    // The box shows the tool tip of the flow it shows.
    const auto showFlowTip = [this](int index) {
        ui->cbProtocol->setToolTip(ui->cbProtocol->itemData(index, Qt::ToolTipRole).toString());
    };
    connect(ui->cbProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this, showFlowTip);
    showFlowTip(ui->cbProtocol->currentIndex());

    fitsize::widenFor(ui->edtIp, QString(kHostNameChars, QLatin1Char('n')));
    fitsize::fitToFont(this);
}

MainForm::~MainForm() {
    Zuno::removeLogStateListener(this);
    // From here on no handler of a connection reaches the window (the one in
    // a hold ends first); what is left of the connection ends on its worker.
    link->revoke();
    endConnection();
    delete ui;
}

std::list<SendTask> MainForm::sendFlow() const {
    std::lock_guard<std::mutex> lock(sendTasksMutex);
    return sendTasks;
}

int MainForm::selectedFlow() const {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    const int index = ui->cbProtocol->currentIndex();
    return index >= 0 && index < protocols.size() ? index : -1;
}

// ---- settings and send flow ----

void MainForm::loadConfig() {
    // The box holds every port the settings reader takes, and no other.
    ui->edtPort->setRange(static_cast<int>(Zuno::kPortMin), static_cast<int>(Zuno::kPortMax));
    const QString path = Zuno::basePath(Zuno::kSettingsFile);
    // Read into the window's settings: a file that is not read leaves them
    // as they are, the program's defaults.
    QStringList replaced;
    const Zuno::ConfigResult read = Zuno::readSettings(path, settings, &replaced);
    switch (read.status) {
    case Zuno::ConfigStatus::Missing:
        // No flow list: the form's two placeholder items are no flows either.
        ui->cbProtocol->setModel(new QStringListModel(ui->cbProtocol));
        Zuno::MessageBoxes::warning(this, tr("错误"), tr("配置文件已损坏, 请重新安装程序!"),
                                    QMessageBox::Yes);
        return;
    case Zuno::ConfigStatus::Unreadable:
    case Zuno::ConfigStatus::Empty:
    case Zuno::ConfigStatus::NotJson:
    case Zuno::ConfigStatus::NotWritten: // (a read writes nothing)
        // The panel keeps its own values; the flows are listed as at any
        // start, the first one selected.
        qDebug() << path << "not read:" << read.reason;
        showConfState(Zuno::configPathForMessage(path) + tr(" 无法读取 (") + read.reason + tr("), 已使用默认设置"));
        listFlows();
        return;
    case Zuno::ConfigStatus::Ok:
        break;
    }
    // A member that cannot be used as written is named with the value used
    // instead, which the next save writes; text after the file's object is
    // named too (no save will then write the file).
    if (!replaced.isEmpty())
        showConfState(Zuno::configPathForMessage(path) + ": " + replaced.join("; "));

    listFlows();
    ui->edtIp->setText(QString::fromStdString(settings.ip));
    // Always within the box's 1 to 65535: the reader has brought a port
    // outside it to the nearer end, and named it above.
    ui->edtPort->setValue(static_cast<int>(settings.port));
    ui->teIn->setAcceptRichText(false);
}

void MainForm::listFlows() {
    protocols = scanConfigDir(Zuno::basePath(Zuno::kFlowFolder));
    Zuno::sortFlows(protocols);
    // A name is drawn cut past a few hundred characters, whole (as far as a
    // screen holds) in its tool tip; `protocols` keeps it whole.
    auto* names = new QStandardItemModel(ui->cbProtocol);
    for (const ProtocolDataModel& flow : protocols) {
        auto* item = new QStandardItem(drawn::name(flow.cmd));
        item->setToolTip(drawn::nameTip(flow.cmd));
        names->appendRow(item);
    }
    ui->cbProtocol->setModel(names);
    if (!protocols.isEmpty() && settings.protocolIndex >= 0 && settings.protocolIndex < protocols.size())
        ui->cbProtocol->setCurrentIndex(settings.protocolIndex);
    else
        settings.protocolIndex = 0;
}

bool MainForm::saveConfig() {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    settings.ip = ui->edtIp->text().toStdString();
    settings.port = static_cast<uint32_t>(ui->edtPort->value());
    settings.protocolIndex = ui->cbProtocol->currentIndex();
    const QString path = Zuno::basePath(Zuno::kSettingsFile);
    const Zuno::ConfigResult saved = Zuno::writeSettings(path, settings);
    if (saved.ok()) {
        showConfState(QString());
        return true;
    }
    qDebug() << path << "not saved:" << saved.reason;
    const QString file = Zuno::configPathForMessage(path);
    // Refused on the way, or because the save would drop what follows the
    // file's object: the file is as it was.
    if (saved.status == Zuno::ConfigStatus::NotWritten)
        showConfState(file + tr(" 保存失败 (") + saved.reason + ")");
    else // a file there that could not be read is not written over
        showConfState(file + tr(" 无法读取 (") + saved.reason + tr("), 保持原样未保存"));
    return false;
}

std::list<SendTask> MainForm::loadSelectedFlow() {
    const int index = selectedFlow();
    if (index < 0) {
        qDebug() << "no protocol flow selected, no send flow loaded";
        return {};
    }
    Zuno::FlowLoad load = Zuno::loadSendFlow(protocols.at(index).absoluteFilePath,
                                             Zuno::basePath(Zuno::kModelFolder), &buildMessageExplained);
    if (load.status == Zuno::ConfigStatus::NotJson)
        statusParts->showMessage(tr("待发送协议的流程逻辑文件未设置!"));
    // A login that cannot be built is told now, not first at Connect.
    const QString before = QString::fromStdString(loginProblem());
    flowLoginFailure = load.loginFailure;
    const QString problem = QString::fromStdString(loginProblem());
    if (!problem.isEmpty()) {
        qDebug() << problem;
        statusParts->showMessage(problem);
    } else if (!before.isEmpty() && statusParts->message() == before) {
        statusParts->clearMessage();
    }
    return std::move(load.tasks);
}

void MainForm::loadLogic() {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    std::list<SendTask> loaded = loadSelectedFlow();
    std::lock_guard<std::mutex> lock(sendTasksMutex);
    sendTasks.splice(sendTasks.end(), loaded);
}

std::string MainForm::loginProblem() const {
    if (!flowLoginFailure)
        return std::string();
    std::string text = tr("流程中的登录包无法生成").toStdString();
    if (!flowLoginFailure->modelFile.isEmpty())
        text += " (" + flowLoginFailure->modelFile.toStdString() + ")";
    return text + ": " + flowLoginFailure->reason;
}

void MainForm::signalReceiveConfigChange(const ProtocolDataModel& model) {
    qDebug() << "signalReceiveConfig " << model.absoluteFilePath;
    reloadFlow();
}

void MainForm::reloadFlow() {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    std::list<SendTask> loaded = loadSelectedFlow();
    std::list<SendTask> old;
    {
        std::lock_guard<std::mutex> lock(sendTasksMutex);
        old.swap(sendTasks);
        sendTasks.swap(loaded);
    }
    // The old entries release their messages here, outside the lock.
}

// ---- connection controls ----

void MainForm::singalReceiveButtonEnable(CLIENT_STATUS value) {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    status.store(value);
    showControls(value);
}

void MainForm::showControls(CLIENT_STATUS s) {
    const Zuno::ControlStates c = Zuno::controlsFor(s, ui->cbAuto->isChecked());
    ui->btnParse->setEnabled(c.parse);
    ui->btnConnect->setEnabled(c.connect);
    if (c.connectText)
        ui->btnConnect->setText(tr(c.connectText));
    ui->cbAuto->setEnabled(c.autoSend);
    ui->btnSend->setEnabled(c.send);
}

void MainForm::on_cbAuto_stateChanged(int state) {
    autoSend = state == Qt::Checked;
    showControls(status.load());
}

// ---- report panes ----

void MainForm::singalReceiveInboxMessage(const QString& text) {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    // A frame is appended as a line of its own: text typed or shown before it
    // may not end with a line feed, and the two would join into one line that
    // Parse and Send then take for one frame.
    Zuno::putIntoPane(ui->teIn, Zuno::PaneBatch::AtEnd, text);
}

void MainForm::singalReceiveOutboxMessage(const QString& text) {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    Zuno::putIntoPane(ui->tbOut, Zuno::PaneBatch::AtStart, text, reportLeftOut);
}

void MainForm::on_actionClearAll_triggered() {
    ui->teIn->setPlainText(QString());
    ui->tbOut->setPlainText(QString());
    reportLeftOut = Zuno::LeftOut();
}

void MainForm::on_actionClearLog_triggered() {
    const QString folder = Zuno::basePath(Zuno::kLogFolder);
    if (Zuno::dirExists(folder))
        Zuno::clearFolderContents(folder);
    statusParts->showMessage(folder + tr("目录下日志清理完成!"));
}

// ---- window ----

void MainForm::closeEvent(QCloseEvent* event) {
    // The connection ends first; the answer decides only whether the window
    // goes too. After No it stays open, disconnected.
    stop();
    const auto answer = Zuno::MessageBoxes::question(
        this, tr("警告"), tr("您确定要退出本程序,并已做好所有保存操作?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        waitForConnectionEnd(kShutdownWait);
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainForm::confirmStopForSettings() {
    if (!Zuno::settingsStopFirst(status.load()))
        return true;
    const auto answer = Zuno::MessageBoxes::question(
        this, tr("警告"), tr("服务器连接时不可进行配置, 您确定要停止连接?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    stop();
    return true;
}

namespace {

// What the model editor says of a saved model the builders refuse.
std::string buildProblem(const std::string& cmd, const std::string& modelText) {
    return buildMessageExplained(Zuno::protocolNumber(cmd), modelText).error;
}

} // namespace

void MainForm::showConfState(const QString& text) {
    statusParts->showNote(Zuno::StatusBarParts::Note::Conf, text);
}

void MainForm::showLogState(bool writing, const QString& reason) {
    ZUNO_EXPECT_THREAD(onGuiThread(), kGuiThread);
    const QString text = writing ? QString() : tr("日志无法写入 (") + reason + tr("), 仅输出到标准输出");
    statusParts->showNote(Zuno::StatusBarParts::Note::Log, text,
                          writing ? QString() : text + "\n" + Zuno::logFilePath());
}

void MainForm::on_actionProtocol_triggered() {
    if (!confirmStopForSettings())
        return;
    auto* form = new DataSettingForm(this, 1);
    form->setBuildCheck(&buildProblem);
    connect(form, &DataSettingForm::signalSendConfigChange, this, &MainForm::signalReceiveConfigChange);
    form->exec();
}

void MainForm::on_actionLogic_triggered() {
    if (!confirmStopForSettings())
        return;
    auto* form = new TaskSettingForm(this);
    connect(form, &TaskSettingForm::signalSendConfigChange, this, &MainForm::signalReceiveConfigChange);
    form->exec();
}

void MainForm::on_actionCommand_triggered() {
    auto* form = new DataSettingForm(this, 2);
    form->setBuildCheck(&buildProblem);
    connect(form, &DataSettingForm::signalSendCmd, this, &MainForm::signalReceiveCmd);
    form->exec();
}

// ---- tool tab ----

void MainForm::startDesktopProgram(const QStringList& programs, const QString& missingText) {
    if (!Zuno::startFirstInstalled(programs).isEmpty())
        return;
    Zuno::MessageBoxes::warning(this, tr("提示"), missingText + "\n" + programs.join(", "),
                                QMessageBox::Yes);
}

void MainForm::on_btnCalc_clicked() {
    startDesktopProgram(Zuno::calculatorPrograms(), tr("未找到可启动的计算器程序, 请安装以下程序之一:"));
}

void MainForm::on_btnNotepad_clicked() {
    startDesktopProgram(Zuno::textEditorPrograms(), tr("未找到可启动的文本编辑器程序, 请安装以下程序之一:"));
}

// The tools and the About dialog open from these entries.
// Each tool is a modal dialog that deletes itself when it is closed.
void MainForm::on_actionAbout_triggered() { (new AboutForm(this))->exec(); }
void MainForm::on_btnBinConvert_clicked() { (new BinForm(this))->exec(); }
void MainForm::on_btnCRC_clicked() { (new CalcForm(this, 0))->exec(); }
void MainForm::on_btnMD5_clicked() { (new CalcForm(this, 1))->exec(); }
void MainForm::on_btnDistance_clicked() { (new CalcForm(this, 2))->exec(); }
void MainForm::on_btnToAscii_clicked() { (new CharSetForm(this, 0))->exec(); }
void MainForm::on_btnAsciiTo_clicked() { (new CharSetForm(this, 1))->exec(); }
void MainForm::on_btnToUtf8_clicked() { (new CharSetForm(this, 2))->exec(); }
void MainForm::on_btnUtf8To_clicked() { (new CharSetForm(this, 3))->exec(); }
void MainForm::on_btnToUtf16BE_clicked() { (new CharSetForm(this, 4))->exec(); }
void MainForm::on_btnUtf16BETo_clicked() { (new CharSetForm(this, 5))->exec(); }
void MainForm::on_btnToUtf16LE_clicked() { (new CharSetForm(this, 6))->exec(); }
void MainForm::on_btnUtf16LETo_clicked() { (new CharSetForm(this, 7))->exec(); }
