/*
 * Exercises the main window end to end against a throwaway configuration folder. Each test points
 * the base folder at a fresh `zt::ConfigTree`, writes settings, flow and model files into it,
 * builds a `MainForm`, and checks its widgets, status bar, message boxes and loaded send flow.
 * Message boxes run unattended: the test queues answers and takes the recorded boxes afterwards.
 * Modal dialogs opened with `exec()` are closed or driven by polling timers, so the action that
 * opened them returns to the test. Worker-thread cases emit from a `std::thread` and wait with
 * `QTRY_*` for the queued delivery.
 */
#include <memory>
#include <thread>

#include <QAction>
#include <QPushButton>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include "app/mainform.h"
#include "app/message_boxes.h"
#include "app/message_log.h"
#include "config/model_file.h"
#include "gui_test_main.h"
#include "window_support.h"
#include "config/base_folder.h"
#include "support/config_tree.h"
#include "support/sample_frames.h"
#include "support/thread_rule_breaches.h"
#include "config/settings.h"
#include "protocol/crc.h"
#include "protocol/helpers.h"
#include "widgets/elided_combo_box.h"
#include "widgets/fit_size.h"

using Zuno::MessageBoxes;
using zt::child;
using zt::comboRows;

namespace {

// While it lives, closes every modal dialog that opens and records its object
// name, so an action that runs a dialog with exec() returns to the test.
class ModalCloser {
public:
    // Polls every 10 ms from the event loop, so it only acts while a modal `exec()` is spinning
    // that loop.
    ModalCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                // A dialog can still be the active modal widget on the next tick before its close
                // has taken effect, so a name equal to the last one recorded is not added again;
                // two different dialogs in a row are both kept.
                if (seen_.isEmpty() || seen_.back() != w->objectName())
                    seen_ << w->objectName();
                w->close();
            }
        });
        timer_.start();
    }
    // Returns a copy, so callers see the names recorded up to that moment.
    QStringList seen() const { return seen_; }

private:
    QTimer timer_;
    QStringList seen_;
};

// Builds a flow file as JSON text; `commands` is pasted in verbatim, so callers join several
// `step` objects with commas, and an empty string gives an empty command array.
QByteArray flowFile(const char* name, const QByteArray& commands) {
    return QByteArray("{\"cmd\":\"") + name + "\",\"protocol\":\"zuno\",\"commands\":[" + commands + "]}";
}

// Builds one command step; `checked` becomes the JSON literal true or false, and `delay` is
// written as a plain decimal number, so values beyond 16 bits reach the window unchanged.
QByteArray step(const char* cmd, int delay, bool checked = true) {
    return QByteArray("{\"cmd\":\"") + cmd + "\",\"isChecked\":" + (checked ? "true" : "false") +
           ",\"delay\":" + QByteArray::number(delay) + "}";
}

// A LOGIN model of four editable QLineEdit components; the first value is the field that
// `modelThatCannotBeBuiltIsSavedWithTheReason` spoils with a letter.
const char* kLoginModel = R"({"cmd":"LOGIN","protocol":"zuno","components":[
    {"label":"IMEI","component":"QLineEdit","readOnly":false,"value":"0123456789012345"},
    {"label":"设备类型","component":"QLineEdit","readOnly":false,"value":"1"},
    {"label":"时区","component":"QLineEdit","readOnly":false,"value":"800"},
    {"label":"语言","component":"QLineEdit","readOnly":false,"value":"1"}]})";
// A PING13 model with four editable QLineEdit components, so flows naming PING13 find a model and
// load that step.
const char* kPingModel = R"({"cmd":"PING13","protocol":"zuno","components":[
    {"label":"终端信息","component":"QLineEdit","readOnly":false,"value":"0"},
    {"label":"电压等级","component":"QLineEdit","readOnly":false,"value":"4"},
    {"label":"GSM信号","component":"QLineEdit","readOnly":false,"value":"3"},
    {"label":"语言","component":"QLineEdit","readOnly":false,"value":"2"}]})";

// A conf/ tree with three flows, listed Gamma, Beta, Alpha.
void writeFlows(const zt::ConfigTree& t, int protocol) {
    // The `protocol` key holds the index of the saved flow in the list, so `protocol` 1 selects
    // Beta; `duration` 0 is read back as 1 ms when saving.
    t.write("conf/conf.json", QByteArray("{\"ip\":\"10.1.2.3\",\"port\":9001,\"duration\":0,\"protocol\":") +
                                  QByteArray::number(protocol) + "}");
    t.write("conf/prop/alpha.json", flowFile("Alpha", step("LOGIN", 0)));
    // Beta mixes steps that load with a lower-case name, an unknown command and an unchecked step
    // whose 40000 delay does not fit 16 bits.
    t.write("conf/prop/beta.json", flowFile("Beta", step("PING13", 5) + "," + step("LOGIN", 0) + "," +
                                                        step("login", 0) + "," + step("GPS99", 1) + "," +
                                                        step("PING13", 40000, false)));
    // Gamma sits in a subfolder and has no steps, so the flow list is shown to take files from
    // below `conf/prop` as well.
    t.write("conf/prop/sub/gamma.json", flowFile("Gamma", ""));
    t.write("conf/model/login.json", kLoginModel);
    t.write("conf/model/ping.json", kPingModel);
}

} // namespace

// Each test builds its own window through `makeWindow`, after `init` has set the base folder, so
// the window reads that test's tree while being constructed.
class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ConfigTree> tree;

    // The window reads its settings, flows and models in its constructor, so any file a test
    // writes must exist before this call.
    std::unique_ptr<MainForm> makeWindow() {
        auto w = std::make_unique<MainForm>();
        return w;
    }
private slots:
    void initTestCase() {
        // Unattended boxes are recorded instead of shown, so no test blocks on a box; answers come
        // from `MessageBoxes::queueAnswer`.
        MessageBoxes::setUnattended(true);
    }
    void init() {
        // A fresh tree per test keeps files written by one test from leaking into the next one.
        tree = std::make_unique<zt::ConfigTree>();
        Zuno::setBaseFolder(tree->root());
        // Clears recorded boxes and queued answers left over by an earlier test.
        MessageBoxes::reset();
    }
    void cleanup() {
        // The base folder is cleared before the tree is destroyed, so nothing keeps pointing at a
        // deleted folder.
        Zuno::setBaseFolder(QString());
        tree.reset();
    }

    // The window's functions run on its thread; one called from another
    // thread is caught where thread rules are checked, naming itself.
    void offThreadCallsAreCaught() {
        // Breaches are only recorded in builds that check thread rules, so elsewhere there is
        // nothing to observe.
        if (!Zuno::kThreadRulesChecked)
            QSKIP("thread rules are not checked in this build");
        auto w = makeWindow();
        // Drops the box about the missing settings file so it cannot be confused with breach
        // reports.
        MessageBoxes::takeShown();
        zt::ThreadRuleBreaches breaches;
        const auto calls = [&w] {
            w->selectedFlow();
            // As a queued delivery of the worker's letters would, but called
            // directly; the mailbox is empty.
            QVERIFY(QMetaObject::invokeMethod(w.get(), "deliverMail", Qt::DirectConnection));
        };
        // Both calls run on a thread that is not the GUI thread, so each must produce exactly one
        // breach report.
        std::thread other(calls);
        other.join();
        const std::vector<std::string> seen = breaches.take();
        QCOMPARE(seen.size(), std::size_t(2));
        QVERIFY2(seen[0].find("MainForm::selectedFlow() const | the GUI thread") != std::string::npos, seen[0].c_str());
        // `deliverMail` is reported under `deliverLetters`, the function it calls, so the name
        // checked differs from the one invoked.
        QVERIFY2(seen[1].find("MainForm::deliverLetters(") != std::string::npos, seen[1].c_str());
        QVERIFY2(seen[1].find(" | the GUI thread") != std::string::npos, seen[1].c_str());
        // The same calls on the GUI thread must report nothing, showing the check tells threads
        // apart rather than firing always.
        calls();
        QCOMPARE(breaches.take(), std::vector<std::string>{});
    }

    void startsWithoutSettingsFile() {
        auto w = makeWindow();
        // The empty tree has no `conf/conf.json`, so exactly one warning box with only a Yes
        // button is expected at construction.
        const auto boxes = MessageBoxes::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes[0].title, QString("错误"));
        QCOMPARE(boxes[0].text, QString("配置文件已损坏, 请重新安装程序!"));
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Yes));

        QCOMPARE(w->windowTitle(), QString("Zuno终端协议模拟器 V0.9.4.4"));
        // The form's two placeholder rows are no flows: they are not offered.
        QCOMPARE(comboRows(child<QComboBox>(*w, "cbProtocol")), QStringList());
        QCOMPARE(child<QLineEdit>(*w, "edtIp")->text(), QString("127.0.0.1"));
        QCOMPARE(child<QSpinBox>(*w, "edtPort")->value(), 8080);
        QVERIFY(child<QTextEdit>(*w, "teIn")->acceptRichText());
        // With no flows listed the selection is -1 and the send flow is empty, and in the
        // disconnected state Send is off while Parse stays on.
        QCOMPARE(w->selectedFlow(), -1);
        QVERIFY(w->sendFlow().empty());
        QCOMPARE(w->currentStatus(), CLIENT_DISCONNECTED);
        QVERIFY(child<QToolButton>(*w, "btnParse")->isEnabled());
        QVERIFY(!child<QToolButton>(*w, "btnSend")->isEnabled());
    }

    void startsWithTheShippedConfiguration() {
        // `ZUNO_SOURCE_DIR` must point at the source tree; the check below names the path tried
        // when it is wrong.
        const QString shipped = qEnvironmentVariable("ZUNO_SOURCE_DIR") + "/conf";
        QVERIFY2(QFileInfo::exists(shipped + "/conf.json"), qPrintable(shipped));
        QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Every shipped file is copied under the same relative path below the test tree's
            // `conf/`, so the window loads exactly the shipped configuration.
            tree->write("conf/" + QDir(shipped).relativeFilePath(file), f.readAll());
        }
        auto w = makeWindow();
        QVERIFY(MessageBoxes::takeShown().isEmpty());
        QCOMPARE(comboRows(child<QComboBox>(*w, "cbProtocol")), QStringList{"默认流程"});
        QCOMPARE(w->selectedFlow(), 0);
        QCOMPARE(child<QSpinBox>(*w, "edtPort")->value(), 8080);
        QList<int> numbers;
        for (const SendTask& t : w->sendFlow())
            numbers << t.message->command;
        // The shipped default flow loads three messages with commands 0x01, 0x13 and 0x22, in that
        // order.
        QCOMPARE(numbers, (QList<int>{0x01, 0x13, 0x22}));
        QVERIFY(child<QToolButton>(*w, "btnConnect")->isEnabled());
        QVERIFY(child<QToolButton>(*w, "btnParse")->isEnabled());
        // Disconnected: Connect and Parse are on, while the auto box and Send are off.
        QVERIFY(!child<QCheckBox>(*w, "cbAuto")->isEnabled());
        QVERIFY(!child<QToolButton>(*w, "btnSend")->isEnabled());
    }

    void startsWithCorruptSettingsFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("syntax error") << QByteArray("{\"ip\": \"10.0.0.1\",");
        QTest::newRow("no object") << QByteArray("[\"10.0.0.1\", 9000]");
        QTest::newRow("number too large") << QByteArray("{\"ip\": \"10.0.0.1\", \"port\": 1e999}");
        // The length 4 is needed because the literal begins with a NUL byte; without it the array
        // would be empty and repeat the "empty" row.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
        // The marker "/" is not written as content; the test makes `conf.json` a folder instead,
        // so opening it fails.
        QTest::newRow("unreadable") << QByteArray("/");
    }
    // A settings file that is there but cannot be used is named in the status
    // bar with the defaults used, until a save succeeds.
    void startsWithCorruptSettingsFile() {
        QFETCH(QByteArray, text);
        writeFlows(*tree, 0);
        // `writeFlows` wrote a valid settings file; it is removed so the row's text, or folder,
        // takes its place.
        QFile::remove(tree->path("conf/conf.json"));
        if (text == "/")
            tree->mkdir("conf/conf.json");
        else
            tree->write("conf/conf.json", text);
        auto w = makeWindow();
        QVERIFY(MessageBoxes::takeShown().isEmpty());
        auto* note = child<QLabel>(*w, "lbConfState");
        QVERIFY2(!note->isHidden(), qPrintable(note->text()));
        // Only the status bar label names the problem; no message box is shown, unlike a missing
        // file.
        QVERIFY2(note->text().startsWith("conf/conf.json 无法读取 (") && note->text().endsWith("), 已使用默认设置"), qPrintable(note->text()));
        // Bytes that read as no text are no empty file.
        QCOMPARE(note->text().contains("文件为空"), text.isEmpty());
        QVERIFY(child<QLabel>(*w, "lbLogState")->isHidden());
        // The flows are listed as at any start, the first one selected.
        QCOMPARE(comboRows(child<QComboBox>(*w, "cbProtocol")), (QStringList{"Gamma", "Beta", "Alpha"}));
        QCOMPARE(w->selectedFlow(), 0);
        // The defaults are used for the connection, as at a start without settings.
        QCOMPARE(child<QLineEdit>(*w, "edtIp")->text(), QString("127.0.0.1"));
        QCOMPARE(w->currentStatus(), CLIENT_DISCONNECTED);
    }

    void listsFlowsAndSelectsTheSavedOne_data() {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("selected");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("second") << 1 << 1;
        QTest::newRow("last") << 2 << 2;
        // Saved indexes outside 0..2, such as 3, 70000 or -1, fall back to the first row instead
        // of leaving the box without a selection.
        QTest::newRow("one past the list") << 3 << 0;
        QTest::newRow("far past the list") << 70000 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void listsFlowsAndSelectsTheSavedOne() {
        QFETCH(int, saved);
        QFETCH(int, selected);
        writeFlows(*tree, saved);
        auto w = makeWindow();
        QVERIFY(MessageBoxes::takeShown().isEmpty());
        auto* box = child<QComboBox>(*w, "cbProtocol");
        QCOMPARE(comboRows(box), (QStringList{"Gamma", "Beta", "Alpha"}));
        QCOMPARE(box->currentIndex(), selected);
        QCOMPARE(w->selectedFlow(), selected);
        // The IP and port come from the written `conf.json`, so the settings file was read here.
        QCOMPARE(child<QLineEdit>(*w, "edtIp")->text(), QString("10.1.2.3"));
        QCOMPARE(child<QSpinBox>(*w, "edtPort")->value(), 9001);
        QVERIFY(!child<QTextEdit>(*w, "teIn")->acceptRichText());
    }

    void loadsTheSelectedFlowWithItsMessages() {
        // Saved index 1 selects Beta, whose five steps exercise the skip rules.
        writeFlows(*tree, 1); // Beta
        auto w = makeWindow();
        const std::list<SendTask> flow = w->sendFlow();
        QStringList cmds;
        QList<int> numbers, delays;
        for (const SendTask& t : flow) {
            cmds << QString::fromStdString(t.task.cmd);
            numbers << t.message->command;
            delays << t.task.delay;
        }
        // "login" finds its number but no model of that exact name; GPS99 is no keyword.
        QCOMPARE(cmds, (QStringList{"PING13", "LOGIN", "PING13"}));
        QCOMPARE(numbers, (QList<int>{0x13, 0x01, 0x13}));
        // The delay 40000 comes back as 40000 - 65536 = -25536, so it is kept as a signed 16-bit
        // value and wraps.
        QCOMPARE(delays, (QList<int>{5, 0, 40000 - 65536}));
        std::vector<uint8_t> frame;
        // The first message, PING13 built from its model, must encode without error.
        QCOMPARE(flow.front().message->encode(frame), 0);

        // A saved model or flow reloads the flow of the selected row, replacing it.
        tree->write("conf/prop/beta.json", flowFile("Beta", step("LOGIN", 0)));
        ProtocolDataModel saved;
        saved.absoluteFilePath = tree->path("conf/prop/beta.json");
        // Only `absoluteFilePath` is set; it names the selected flow's file, which is enough for
        // the window to reload it.
        w->signalReceiveConfigChange(saved);
        const std::list<SendTask> reloaded = w->sendFlow();
        QCOMPARE(reloaded.size(), size_t(1));
        QCOMPARE(reloaded.front().message->command, uint8_t(0x01));
        // The reloaded task has never been sent, so `lastSent` starts again at 0.
        QCOMPARE(reloaded.front().lastSent, int64_t(0));
    }

    void choosingAnotherFlowLoadsIt() {
        writeFlows(*tree, 2); // Alpha
        auto w = makeWindow();
        auto cmds = [&] {
            QStringList names;
            for (const SendTask& t : w->sendFlow())
                names << QString::fromStdString(t.task.cmd);
            return names;
        };
        QCOMPARE(cmds(), QStringList{"LOGIN"});
        auto* box = child<QComboBox>(*w, "cbProtocol");
        // Changing the combo box row alone reloads the flow; no other call is made.
        box->setCurrentIndex(1); // Beta
        QCOMPARE(cmds(), (QStringList{"PING13", "LOGIN", "PING13"}));
        for (const SendTask& t : w->sendFlow())
            QCOMPARE(t.lastSent, int64_t(0));
        box->setCurrentIndex(0); // Gamma: no steps
        QVERIFY(w->sendFlow().empty());
        box->setCurrentIndex(2);
        QCOMPARE(cmds(), QStringList{"LOGIN"});
    }

    // A flow whose name is 1 MB long: the window appears within a laptop's
    // screen, the flow box shows the name cut (its tool tip as much as a
    // screen holds), and the flow is the one selected and loaded.
    void aHugeFlowNameIsDrawnCut() {
        writeFlows(*tree, 0);
        // The name is 1 << 20 = 1048576 characters: one 'Z' followed by 1048575 'z'.
        const QString huge = "Z" + QString((1 << 20) - 1, QLatin1Char('z'));
        tree->write("conf/prop/huge.json", "{\"cmd\":\"" + huge.toUtf8() + "\",\"protocol\":\"zuno\",\"commands\":[" +
                                               step("LOGIN", 0) + "]}");
        // Pretends the screen offers 1366x738, so the width check below does not depend on the
        // machine's real screen; `Restore` puts it back even when a check returns early.
        fitsize::assumeAvailableSize(QSize(1366, 738));
        struct Restore {
            ~Restore() { fitsize::assumeAvailableSize(QSize()); }
        } restore;
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* box = child<QComboBox>(*w, "cbProtocol");
        // The list row holds the first 256 characters followed by an ellipsis.
        const QString cut = huge.left(256) + "…";
        // The huge flow sorts before Gamma, so index 0 in `conf.json` now selects it.
        QCOMPARE(comboRows(box), (QStringList{cut, "Gamma", "Beta", "Alpha"}));
        // The box shows the start of the name, elided at its edge.
        auto* face = qobject_cast<ElidedComboBox*>(box);
        // The shown text is cut to the box's width, so all that can be checked is that it ends
        // with an ellipsis and is a prefix of the name.
        QVERIFY(face && face->shownText().endsWith("…") && huge.startsWith(face->shownText().chopped(1)));
        const QString tip = box->itemData(0, Qt::ToolTipRole).toString();
        // The tool tip breaks the name into lines of 64 characters; only the first two lines are
        // checked.
        QVERIFY(tip.startsWith(huge.left(64) + "\n" + huge.mid(64, 64) + "\n"));
        QCOMPARE(box->toolTip(), tip);
        // Short names get no tool tip of their own.
        QVERIFY(box->itemData(1, Qt::ToolTipRole).isNull());
        QCOMPARE(w->selectedFlow(), 0);
        QCOMPARE(w->sendFlow().size(), size_t(1));
        // The window's width stays within the assumed 1366-pixel screen despite the long name.
        QVERIFY2(w->width() <= 1366, qPrintable(QString::number(w->width())));
        // Another flow chosen: the box's tip is that flow's (none), and back.
        box->setCurrentIndex(1);
        QCOMPARE(box->toolTip(), QString());
        box->setCurrentIndex(0);
        QCOMPARE(box->toolTip(), tip);
    }

    void flowWithoutStepsSaysSoInTheStatusBar() {
        writeFlows(*tree, 0); // Gamma: empty command list
        // The `commands` key is left out entirely, not just empty, and the window still reports
        // the missing steps in the status bar.
        tree->write("conf/prop/sub/gamma.json", "{\"cmd\":\"Gamma\",\"protocol\":\"zuno\"}");
        auto w = makeWindow();
        QCOMPARE(w->statusBar()->currentMessage(), QString("待发送协议的流程逻辑文件未设置!"));
        QVERIFY(w->sendFlow().empty());
    }

    void illTypedStepsAreSkipped() {
        writeFlows(*tree, 2); // Alpha
        // Each of the three steps is ill typed: a bare number, a string for `isChecked`, and an
        // array for `cmd`; all are skipped.
        tree->write("conf/prop/alpha.json",
                    "{\"cmd\":\"Alpha\",\"protocol\":\"zuno\",\"commands\":[7, {\"cmd\":\"LOGIN\","
                    "\"isChecked\":\"yes\",\"delay\":0}, {\"cmd\":[],\"isChecked\":true,\"delay\":0}]}");
        auto w = makeWindow();
        // Skipping them leaves an empty flow and the window still starts disconnected, with no
        // failure.
        QVERIFY(w->sendFlow().empty());
        QCOMPARE(w->currentStatus(), CLIENT_DISCONNECTED);
    }

    void aReplyThatIsNotBuiltSaysWhyInTheStatusBar_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("textAt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codingAt");
        QTest::addColumn<QString>("coding");
        QTest::addColumn<QString>("message");
        // 82 copies of U+4E2D take 3 UTF-8 bytes each, 82 x 3 = 246 bytes, three more than the 243
        // the message allows.
        QTest::newRow("0x81 text too long") << "cmd81.json" << 1 << QString(82, QChar(0x4E2D)) << 2 << "2"
                                            << "指令回复未生成 (CMD81): 回复指令过长: UTF-8 编码 246 字节, 最多 243 字节";
        // Coding value 3 is neither of the two accepted codings, so building the CMD21 reply
        // fails.
        QTest::newRow("0x21 coding 3") << "cmd21.json" << 2 << "OK" << 1 << "3"
                                       << "指令回复未生成 (CMD21): 字符编码 3 无效, 只能是 1 (UTF-8) 或 2 (UTF-16BE)";
    }
    void aReplyThatIsNotBuiltSaysWhyInTheStatusBar() {
        QFETCH(QString, file);
        QFETCH(int, textAt);
        QFETCH(QString, text);
        QFETCH(int, codingAt);
        QFETCH(QString, coding);
        QFETCH(QString, message);
        QFile shipped(qEnvironmentVariable("ZUNO_SOURCE_DIR") + "/conf/cmd/" + file);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray shippedText = shipped.readAll();
        std::string model;
        // The values at `textAt` and `codingAt` in the shipped model are replaced; `model`
        // receives the rewritten JSON text.
        QVERIFY(Zuno::rewriteModelValues(Zuno::readModelDocument(shippedText.toStdString()),
                                         {{size_t(textAt), text.toStdString()}, {size_t(codingAt), coding.toStdString()}},
                                         model));
        auto w = makeWindow();
        const QString input = child<QTextEdit>(*w, "teIn")->toPlainText();
        // The command name is the file's stem upper-cased, so `cmd81.json` is received as CMD81.
        w->signalReceiveCmd(file.section('.', 0, 0).toUpper().toStdString(), model);
        QCOMPARE(w->statusBar()->currentMessage(), message);
        // A reply that fails to build adds nothing to the input box.
        QCOMPARE(child<QTextEdit>(*w, "teIn")->toPlainText(), input);

        // The shipped model as it stands is built: the failure no longer shows.
        w->signalReceiveCmd(file.section('.', 0, 0).toUpper().toStdString(), shippedText.toStdString());
        // A reply that builds clears the earlier failure message from the status bar.
        QCOMPARE(w->statusBar()->currentMessage(), QString());
        // The built frame goes on a new line after the existing input, starting with the bytes 78
        // 78.
        QVERIFY(child<QTextEdit>(*w, "teIn")->toPlainText().startsWith(input + "\n78 78 "));
    }

    void statusSetsTheControls_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("autoChecked");
        QTest::addColumn<bool>("parse");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("connectText");
        QTest::addColumn<bool>("autoBox");
        QTest::addColumn<bool>("send");
        // Each row starts from logged in, so "text unchanged" shows as "断开".
        // While a connection is being made or awaits its login, "断开" ends it.
        for (bool checked : {false, true}) {
            const char* a = checked ? " auto" : "";
            QTest::addRow("connecting%s", a) << 0 << checked << false << true << "断开" << false << false;
            QTest::addRow("connected%s", a) << 1 << checked << false << true << "断开" << false << false;
            QTest::addRow("login sent%s", a) << 2 << checked << false << true << "断开" << false << false;
            // Logged in is the only status that enables the auto box, and Send is on there only
            // when auto is off.
            QTest::addRow("logged in%s", a) << 3 << checked << false << true << "断开" << true << !checked;
            QTest::addRow("disconnecting%s", a) << 4 << checked << false << false << "断开" << false << false;
            QTest::addRow("disconnected%s", a) << 5 << checked << true << true << "连接" << false << false;
        }
    }
    void statusSetsTheControls() {
        QFETCH(int, status);
        QFETCH(bool, autoChecked);
        auto w = makeWindow();
        auto* autoBox = child<QCheckBox>(*w, "cbAuto");
        // Every row passes through logged in first, so a status that keeps the Connect text shows
        // the logged-in text.
        emit w->signalSendButtonEnable(CLIENT_LOGGED_IN);
        autoBox->setChecked(autoChecked);
        emit w->signalSendButtonEnable(static_cast<CLIENT_STATUS>(status));
        QCOMPARE(int(w->currentStatus()), status);
        QTEST(child<QToolButton>(*w, "btnParse")->isEnabled(), "parse");
        QTEST(child<QToolButton>(*w, "btnConnect")->isEnabled(), "connect");
        QTEST(child<QToolButton>(*w, "btnConnect")->text(), "connectText");
        QTEST(autoBox->isEnabled(), "autoBox");
        QTEST(child<QToolButton>(*w, "btnSend")->isEnabled(), "send");
        // No status change alters the auto box's checked state, even while the box is disabled.
        QCOMPARE(autoBox->isChecked(), autoChecked); // survives every status
    }

    void statusFromAnotherThreadArrivesQueued() {
        auto w = makeWindow();
        // Emitted from a thread that is not the GUI thread, so the window's handler runs later
        // from the event loop.
        std::thread worker([&] { emit w->signalSendButtonEnable(CLIENT_LOGGED_IN); });
        worker.join();
        // `QTRY_*` spins the event loop until the queued status arrives; a plain compare would
        // look too early.
        QTRY_COMPARE(w->currentStatus(), CLIENT_LOGGED_IN);
        QTRY_VERIFY(child<QToolButton>(*w, "btnSend")->isEnabled());
    }

    // "自动" switches Send while logged in, and only then: changed in any
    // other status (by the program; the box is disabled then) it leaves
    // Send as the status has it.
    void autoCheckBoxSwitchesSendOnlyWhileLoggedIn() {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* autoBox = child<QCheckBox>(*w, "cbAuto");
        auto* send = child<QToolButton>(*w, "btnSend");
        for (CLIENT_STATUS s : {CLIENT_DISCONNECTED, CLIENT_CONNECTING, CLIENT_LOGGING_IN}) {
            emit w->signalSendButtonEnable(s);
            // The box is disabled here, so it is toggled through `setChecked`, and Send must stay
            // off in each of these states.
            autoBox->setChecked(true);
            autoBox->setChecked(false);
            QVERIFY2(!send->isEnabled(), qPrintable(QString::number(s)));
        }
        emit w->signalSendButtonEnable(CLIENT_LOGGED_IN);
        QVERIFY(send->isEnabled());
        // A real mouse click inside the box, 8 pixels from its right edge, shows that the enabled
        // box reacts to the user, not only to `setChecked`.
        QTest::mouseClick(autoBox, Qt::LeftButton, {}, QPoint(autoBox->width() - 8, autoBox->height() / 2));
        QVERIFY(autoBox->isChecked());
        // Auto checked while logged in disables manual Send.
        QVERIFY(!send->isEnabled());
        autoBox->click();
        QVERIFY(!autoBox->isChecked());
        QVERIFY(send->isEnabled());
    }

    // A reply built while disconnected goes into the input box only: each
    // frame a line of its own at the box's end, through the window's own
    // signal for it.
    void panesTakeTextAtTheirEnds() {
        auto w = makeWindow();
        auto* in = child<QTextEdit>(*w, "teIn");
        auto* out = child<QTextBrowser>(*w, "tbOut");
        // Clearing first removes the sample frames the input box starts with, so only the new
        // replies are compared.
        child<QAction>(*w, "actionClearAll")->trigger();
        QCOMPARE(in->toPlainText(), QString());
        QCOMPARE(out->toPlainText(), QString());
        QSignalSpy inbox(w.get(), &MainForm::singalSendInboxMessage);
        const std::string model = zt::shippedModel("ping13.json").toStdString();
        w->signalReceiveCmd("PING13", model);
        w->signalReceiveCmd("PING13", model);
        // Each reply is announced once through `singalSendInboxMessage`, carrying the text placed
        // in the input box.
        QCOMPARE(inbox.count(), 2);
        const QString first = inbox[0][0].toString();
        const QString second = inbox[1][0].toString();
        // Each announced text already ends in a line feed, and two replies built from the same
        // model still differ.
        QVERIFY(first.startsWith("78 78 ") && first.endsWith('\n') && first != second);
        // The box holds both texts joined as they are, so no extra separator is added between
        // frames that already end in a line feed.
        QCOMPARE(in->toPlainText(), first + second);
        QCOMPARE(out->toPlainText(), QString());
        child<QAction>(*w, "actionClearAll")->trigger();
        QCOMPARE(in->toPlainText() + out->toPlainText(), QString());
    }

    void aFrameAppendedToTheInputBoxIsALineOfItsOwn() {
        // The sample frames shown at start-up end without a line feed.
        auto w = makeWindow();
        auto* in = child<QTextEdit>(*w, "teIn");
        const QString samples = in->toPlainText();
        // The sample text ends without a line feed, which the check below depends on.
        QVERIFY(!samples.endsWith('\n'));
        QSignalSpy inbox(w.get(), &MainForm::singalSendInboxMessage);
        const std::string model = zt::shippedModel("ping13.json").toStdString();
        w->signalReceiveCmd("PING13", model);
        QCOMPARE(inbox.count(), 1);
        // A line feed is put in front of the first frame because the box did not end with one.
        QCOMPARE(in->toPlainText(), samples + "\n" + inbox[0][0].toString());
        in->setPlainText("78 78 01");
        w->signalReceiveCmd("PING13", model);
        w->signalReceiveCmd("PING13", model);
        QCOMPARE(inbox.count(), 3);
        // After "78 78 01", which has no line feed, one is added; the next frame follows directly
        // because the frame before it already ends with one.
        QCOMPARE(in->toPlainText(), "78 78 01\n" + inbox[1][0].toString() + inbox[2][0].toString());
    }

    void closingAsksAndOnlyYesCloses() {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Drops the box about the missing settings file so only the exit question is counted.
        MessageBoxes::takeShown(); // the missing settings file
        MessageBoxes::queueAnswer(QMessageBox::No);
        // The queued No answers the exit question, so `close()` returns false and the window stays
        // open.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        auto boxes = MessageBoxes::takeShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Question);
        QCOMPARE(boxes[0].title, QString("警告"));
        QCOMPARE(boxes[0].text, QString("您确定要退出本程序,并已做好所有保存操作?"));
        // The exit question offers Yes and No and shows a Question icon.
        QCOMPARE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(w->currentStatus(), CLIENT_DISCONNECTED);

        MessageBoxes::queueAnswer(QMessageBox::Yes);
        // Yes lets the close through.
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
    }

    void settingsActionsAskWhileAConnectionIsUp_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("asks");
        for (const char* a : {"actionProtocol", "actionLogic"}) {
            // Connecting does not ask; the editor opens directly, as when disconnected.
            QTest::addRow("%s connecting", a) << a << 0 << false;
            QTest::addRow("%s connected", a) << a << 1 << true;
            QTest::addRow("%s login sent", a) << a << 2 << true;
            QTest::addRow("%s logged in", a) << a << 3 << true;
            QTest::addRow("%s disconnecting", a) << a << 4 << true;
            QTest::addRow("%s disconnected", a) << a << 5 << false;
        }
        // The command reply editor never asks, even while logged in.
        QTest::addRow("actionCommand logged in") << "actionCommand" << 3 << false;
    }
    void settingsActionsAskWhileAConnectionIsUp() {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(bool, asks);
        auto w = makeWindow();
        MessageBoxes::takeShown();
        // The status is set by the signal the worker would emit, without any real connection.
        emit w->signalSendButtonEnable(static_cast<CLIENT_STATUS>(status));
        MessageBoxes::queueAnswer(QMessageBox::No);
        // Closes the editor when it opens instead of the question; where the question is answered
        // No, no editor opens at all.
        ModalCloser closer; // where no question is asked, the editor opens
        child<QAction>(*w, action.toLatin1().constData())->trigger();
        // Exactly one of the two happens: the editor opens, or the question is asked.
        QCOMPARE(closer.seen().size(), asks ? 0 : 1);
        const auto boxes = MessageBoxes::takeShown();
        QCOMPARE(boxes.size(), asks ? 1 : 0);
        if (asks)
            QCOMPARE(boxes[0].text, QString("服务器连接时不可进行配置, 您确定要停止连接?"));
        // Answering No keeps the connection state as it was.
        QCOMPARE(int(w->currentStatus()), status); // No changes nothing
    }

    void everyOpenerRunsItsDialog_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        // An empty title means the row's title is not checked.
        QTest::newRow("about") << "actionAbout" << "AboutForm" << "";
        QTest::newRow("model editor") << "actionProtocol" << "DataSettingForm" << "协议数据设置";
        QTest::newRow("flow editor") << "actionLogic" << "TaskSettingForm" << "协议发送流程设置";
        QTest::newRow("command replies") << "actionCommand" << "DataSettingForm" << "指令回复设置";
        QTest::newRow("base converter") << "btnBinConvert" << "BinForm" << "二进制转换";
        QTest::newRow("crc") << "btnCRC" << "CalcForm" << "CRC";
        QTest::newRow("md5") << "btnMD5" << "CalcForm" << "MD5";
        QTest::newRow("distance") << "btnDistance" << "CalcForm" << "距离计算";
        for (const char* b : {"btnToAscii", "btnAsciiTo", "btnToUtf8", "btnUtf8To", "btnToUtf16BE",
                              "btnUtf16BETo", "btnToUtf16LE", "btnUtf16LETo"})
            QTest::newRow(b) << b << "CharSetForm" << "";
    }
    void everyOpenerRunsItsDialog() {
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        auto w = makeWindow();
        QString seenTitle;
        QTimer peek;
        // Polling at 5 ms, faster than the closer's 10 ms, gives it a chance to read the dialog's
        // title before the dialog is closed.
        peek.setInterval(5);
        QObject::connect(&peek, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget())
                if (seenTitle.isEmpty()) seenTitle = m->windowTitle();
        });
        peek.start();
        {
            ModalCloser closer;
            // Openers are menu actions or push buttons; the action is looked up first and a button
            // with that name is clicked otherwise.
            if (auto* action = w->findChild<QAction*>(opener))
                action->trigger();
            else
                child<QPushButton>(*w, opener.toLatin1().constData())->click();
            // The closer lives only inside this block, so it stops before the deletion check
            // below.
            QCOMPARE(closer.seen(), QStringList{dialog});
        }
        if (!title.isEmpty()) QCOMPARE(seenTitle, title);
        // The dialog deleted itself once closed.
        QTRY_COMPARE(w->findChildren<QDialog*>().size(), 0);
    }

    void clearingTheLogEmptiesTheFolderOnly() {
        tree->write("logs/log.20261210.log", "x");
        tree->write("logs/old/log.20261101.log", "x");
        tree->write("elsewhere/keep.log", "keep");
        // A link leading out of the log folder; clearing must not remove what it points at.
        QVERIFY(QFile::link(tree->path("elsewhere"), tree->path("logs/old/out")));
        // A link from inside the log folder back to the folder itself; clearing must not loop
        // through it.
        QVERIFY(QFile::link(tree->path("logs"), tree->path("logs/old/loop")));
        auto w = makeWindow();
        child<QAction>(*w, "actionClearLog")->trigger();
        QVERIFY(QDir(tree->path("logs")).exists());
        // The folder itself stays, but every entry is gone, including the links, which the
        // `System` filter lists too.
        QVERIFY(QDir(tree->path("logs")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
        QCOMPARE(tree->read("elsewhere/keep.log"), QByteArray("keep"));
        QCOMPARE(w->statusBar()->currentMessage(), tree->root() + "/logs" + "目录下日志清理完成!");

        // The folder is removed to show clearing a missing log folder still reports completion.
        QVERIFY(QDir(tree->path("logs")).removeRecursively());
        // The message is cleared first, so the comparison below shows a fresh report.
        w->statusBar()->clearMessage();
        child<QAction>(*w, "actionClearLog")->trigger();
        QCOMPARE(w->statusBar()->currentMessage(), tree->root() + "/logs" + "目录下日志清理完成!");
    }

    void calculatorAndEditorStartOrSayWhyNot() {
        const QByteArray path = qgetenv("PATH");
        // A file without the execute bit, so it cannot be taken for a program on this path.
        tree->write("bin/readme", "");
        const QString marker = tree->path("started");
        // A script standing for the calculator that writes a marker file when started, so the test
        // can see it ran.
        tree->write("bin/gnome-calculator", ("#!/bin/sh\necho calc > '" + marker + "'\n").toUtf8());
        QFile::setPermissions(tree->path("bin/gnome-calculator"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // `PATH` holds only the test's `bin`, so the window can find nothing but the script.
        qputenv("PATH", tree->path("bin").toUtf8());
        auto w = makeWindow();
        MessageBoxes::takeShown();
        child<QPushButton>(*w, "btnCalc")->click();
        // The calculator starts asynchronously, so the test waits for the marker file.
        QTRY_VERIFY(QFile::exists(marker));
        QVERIFY(MessageBoxes::takeShown().isEmpty());

        // No editor exists on this `PATH`, so the window must say so in a box.
        child<QPushButton>(*w, "btnNotepad")->click(); // no editor on this path
        qputenv("PATH", path);
        const auto boxes = MessageBoxes::takeShown();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith("未找到可启动的文本编辑器程序"));
        // The failure box names gedit among the editors it looked for.
        QVERIFY(boxes[0].text.contains("gedit"));
    }

    void savingTheSettingsWritesThePanel() {
        writeFlows(*tree, 2);
        auto w = makeWindow();
        child<QLineEdit>(*w, "edtIp")->setText("platform.example");
        child<QSpinBox>(*w, "edtPort")->setValue(7018);
        child<QComboBox>(*w, "cbProtocol")->setCurrentIndex(1);
        QVERIFY(w->saveConfig());
        Zuno::ConnectionSettings expected;
        expected.ip = "platform.example";
        expected.port = 7018;
        expected.duration = std::chrono::milliseconds(1); // read as 0, kept as 1
        expected.protocolIndex = 1;
        // The saved file must be exactly what `settingsText` gives for the panel's values, not
        // just contain them.
        QCOMPARE(tree->read("conf/conf.json").toStdString(), Zuno::settingsText(expected));
    }

    void savingWithoutFlowsWritesNoIndex() {
        tree->write("conf/conf.json", "{\"ip\":\"h\",\"port\":1,\"duration\":3,\"protocol\":0}");
        auto w = makeWindow();
        // Only `conf.json` exists, so no flow is listed and the box is empty.
        QCOMPARE(child<QComboBox>(*w, "cbProtocol")->count(), 0);
        QVERIFY(w->saveConfig());
        // With no selection the index -1 is written as an unsigned 32-bit number, 4294967295.
        QVERIFY(tree->read("conf/conf.json").contains("\"protocol\": 4294967295\n"));
    }

    void failedSaveKeepsTheOldFileAndSaysSo() {
        writeFlows(*tree, 0);
        const QByteArray old = tree->read("conf/conf.json");
        auto w = makeWindow();
        auto* note = child<QLabel>(*w, "lbConfState");
        QVERIFY(note->isHidden());
        child<QLineEdit>(*w, "edtIp")->setText("changed");
        bool saved = true;
        {
            // While the lock lives the `conf` folder cannot be written; it is released at the end
            // of the block, before the checks.
            zt::LockedFolder lock(tree->path("conf"));
            QVERIFY(lock.locked());
            saved = w->saveConfig();
        }
        QVERIFY(!saved);
        // A failed save leaves the old file byte for byte.
        QCOMPARE(tree->read("conf/conf.json"), old);
        QVERIFY2(note->text().startsWith("conf/conf.json 保存失败 ("), qPrintable(note->text()));
        QVERIFY(!note->isHidden());
        // Another message of the status bar leaves the note where it is.
        w->statusBar()->showMessage("x");
        QVERIFY(!note->isHidden());
        QVERIFY(w->saveConfig());
        // The next successful save hides the note and writes the new IP.
        QVERIFY(note->isHidden());
        QVERIFY(tree->read("conf/conf.json").contains("\"ip\": \"changed\""));
    }

    // A log that cannot be written is shown beside the connection state, from
    // whichever thread found it out, until records reach the file again.
    void aLogThatCannotBeWrittenIsShownUntilItIsWrittenAgain() {
        auto w = makeWindow();
        auto* note = child<QLabel>(*w, "lbLogState");
        QVERIFY(note->isHidden());
        // A plain file named `logs` means the log folder cannot be made, so every record fails to
        // reach a file.
        tree->write("logs", "a file where the folder should be");
        Zuno::setLogFolder(tree->path("logs"));
        Zuno::setLogDate("20261210");
        // The previous handler is kept and put back right after, so only these messages go through
        // the log.
        const QtMessageHandler previous = qInstallMessageHandler(Zuno::messageOutput);
        // Joined before the next line, so this failure is found on a worker thread first.
        std::thread([] { QMessageLogger().debug("from the worker"); }).join();
        QMessageLogger().debug("from the window");
        qInstallMessageHandler(previous);
        // Waits because a failure found on the worker thread reaches the label only through the
        // event loop.
        QTRY_VERIFY(!note->isHidden());
        QVERIFY2(note->text().startsWith("日志无法写入 (") && note->text().endsWith("), 仅输出到标准输出"), qPrintable(note->text()));
        // A window made while the log fails says so at once.
        auto second = makeWindow();
        // A window built while the log is failing shows the note in its constructor, without
        // waiting for a new failure.
        QVERIFY(!child<QLabel>(*second, "lbLogState")->isHidden());
        second.reset();

        QVERIFY(QFile::remove(tree->path("logs")));
        // Replaces the file with a real folder, so the next record can be written.
        QVERIFY(Zuno::makeDir(tree->path("logs")));
        qInstallMessageHandler(Zuno::messageOutput);
        QMessageLogger().debug("kept");
        qInstallMessageHandler(previous);
        // Closing the log file makes the written record readable below and lets the window hide
        // its note.
        Zuno::closeLogFile();
        QTRY_VERIFY(note->isHidden());
        QVERIFY(tree->read("logs/log.20261210.log").endsWith("kept"));
    }

    // A model the builders refuse is saved as asked, and the editor says it
    // cannot be sent and why.
    void modelThatCannotBeBuiltIsSavedWithTheReason() {
        writeFlows(*tree, 0);
        QByteArray login = kLoginModel;
        // A letter among the IMEI digits makes the LOGIN frame impossible to build, though the
        // model file itself is valid.
        login.replace("0123456789012345", "01234567890123G5");
        tree->write("conf/model/login.json", login);
        auto w = makeWindow();
        QString message;
        QTimer driver;
        driver.setInterval(10);
        // Drives the modal model editor from the event loop while `trigger()` is blocked in
        // `exec()`: selects the LOGIN row, activates it, saves, reads the result label and closes
        // the editor.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Ticks before the editor is open, or while another modal widget is active, do
            // nothing.
            if (!form || form->objectName() != "DataSettingForm")
                return;
            auto* list = form->findChild<QListView*>("lvProtocol");
            for (int row = 0; row < list->model()->rowCount(); ++row)
                if (list->model()->index(row, 0).data().toString().startsWith("LOGIN"))
                    list->setCurrentIndex(list->model()->index(row, 0));
            // The activation slot is invoked by name, since selecting a row alone does not load it
            // into the editor.
            QMetaObject::invokeMethod(form, "on_lvProtocol_activated", Q_ARG(QModelIndex, list->currentIndex()));
            form->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save)->click();
            message = form->findChild<QLabel*>("lbMsg")->text();
            // Closing the editor makes `trigger()` below return; without it the test would hang in
            // `exec()`.
            form->close();
        });
        driver.start();
        w->findChild<QAction*>("actionProtocol")->trigger();
        QVERIFY2(message.startsWith("保存配置\"LOGIN\"完成, 文件:conf/model/login.json; 无法生成报文: "), qPrintable(message));
        // Some text must follow the prefix, so the reason the frame cannot be built is shown.
        QVERIFY(message.size() > QString("保存配置\"LOGIN\"完成, 文件:conf/model/login.json; 无法生成报文: ").size());
        // The refused value is still saved to the file as entered.
        QVERIFY(tree->read("conf/model/login.json").contains("01234567890123G5"));
    }

    // The tests use the samples of support/sample_frames.h: the form's own.
    void sampleFramesAreValidFrames() {
        auto w = makeWindow();
        auto* in = child<QTextEdit>(*w, "teIn");
        const QStringList lines = in->toPlainText().split('\n');
        QStringList samples;
        for (const char* frame : zt::kSampleFrames)
            samples << frame;
        // The input box's lines at start are exactly the shared sample frames, in order.
        QCOMPARE(lines, samples);
        // The byte at index 3 of each sample must be one of these, in the order the samples are
        // listed.
        const int protocols[] = {0x22, 0x23, 0x01, 0x28};
        for (int i = 0; i < 4; ++i) {
            std::string hex = lines[i].toStdString();
            Zuno::replaceAll(hex, " ", "");
            const auto bytes = Zuno::hexToBytes(hex);
            QVERIFY(bytes && bytes->size() > 10);
            const std::vector<uint8_t>& f = *bytes;
            // The length byte at index 2 plus 5 gives the whole frame size; for example a length
            // byte of 10 means a 15-byte frame.
            QCOMPARE(size_t(f[2]) + 5, f.size());
            QCOMPARE(int(f[3]), protocols[i]);
            // The CRC is computed from offset 2 with count `f.size() - 6`, and must equal the
            // big-endian 16-bit value stored at `size - 4` and `size - 3`.
            const uint16_t crc = Zuno::crcItu(f, 2, f.size() - 6);
            QCOMPARE(crc, uint16_t(f[f.size() - 4] << 8 | f[f.size() - 3]));
        }
        // The shown HTML marks the bytes "20 86" in red, so the input box is rich text at start.
        QVERIFY(in->toHtml().contains("color:#ff0000;\">20 86</span>"));
    }
};

ZT_GUI_TEST_MAIN(MainFormTest)
#include "mainform_qtest.moc"
