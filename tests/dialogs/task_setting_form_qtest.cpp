// The send-flow editor driven by object name on a prepared conf/ tree.
#include <memory>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "app/gui_test_main.h"
#include "config/base_folder.h"
#include "support/config_tree.h"
#include "dialogs/task_setting_form.h"
#include "settings_dialog_support.h"
#include "tools/dialog_support.h"

// Lets zt::CloseBy be a column type of QTest data, as closingDeletesTheDialog_data uses it.
Q_DECLARE_METATYPE(zt::CloseBy)

namespace {

// Builds the smallest model file: a cmd, a protocol and no components. The form offers as steps
// the models whose protocol matches the flow's protocol.
QByteArray modelFile(const char* cmd, const char* protocol) {
    return QByteArray("{\"cmd\":\"") + cmd + "\",\"protocol\":\"" + protocol + "\",\"components\":[]}";
}

// Flow B of protocol P lists four steps: GONE has no model file and is never shown; LBS18's 700 is
// shown as 600; the note field must survive a save, which writes its slash as \/.
const QByteArray kFlowB = R"({"cmd":"B","protocol":"P","note":"kept/1","commands":[
    {"cmd":"GPS12","isChecked":true,"delay":30},
    {"cmd":"LBS18","isChecked":false,"delay":700},
    {"cmd":"LOGIN","isChecked":false,"delay":0},
    {"cmd":"GONE","isChecked":true,"delay":5}]})";
// Flow A has protocol Q and no step list, so activating it shows Q1 unticked, at the default
// interval of 1.
const QByteArray kFlowA = R"({"cmd":"A","protocol":"Q"})";

} // namespace

// init gives each test a fresh conf/ tree and points the base folder at it; cleanup undoes this in
// reverse order.
class TaskSettingFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ConfigTree> tree;
    // Parent of every form opened; deleting it in cleanup also deletes a form that is still open.
    QWidget* window = nullptr;
    // QPointer turns null if the form deletes itself, so a closed dialog is never touched through
    // a dangling pointer.
    QPointer<TaskSettingForm> form;

    void open() {
        form = new TaskSettingForm(window);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    template <class T>
    T* child(const QString& name) {
        return form->findChild<T*>(name);
    }
    QListView* list() { return child<QListView>("lvProtocol"); }
    QGridLayout* panel() { return form->findChild<QGridLayout*>("panel"); }
    QString message() { return zt::messageOf(form); }
    void press(QDialogButtonBox::StandardButton which) { zt::pressButton(form, which); }
    void activate(int row) { zt::activateRow(list(), row); }
    // Packs the grid position as QPoint(row, column): x is the row and y the column, so the
    // expected points in the tests read the same way. Spans are ignored.
    QPoint cell(QWidget* w) {
        int row, column, rs, cs;
        panel()->getItemPosition(panel()->indexOf(w), &row, &column, &rs, &cs);
        return {row, column};
    }

private slots:
    // Registration is needed so QSignalSpy can store the ProtocolDataModel argument of
    // signalSendConfigChange and value<> can get it back.
    void initTestCase() { qRegisterMetaType<ProtocolDataModel>("ProtocolDataModel"); }

    // Two flows in conf/prop, five P models (one in a subfolder, which is still found) and one Q
    // model. The " Connect2" cmd starts with a space, which matters for ordering.
    void init() {
        tree = std::make_unique<zt::ConfigTree>();
        Zuno::setBaseFolder(tree->root());
        tree->write("conf/prop/b.json", kFlowB);
        tree->write("conf/prop/a.json", kFlowA);
        tree->write("conf/model/login.json", modelFile("LOGIN", "P"));
        tree->write("conf/model/gps12.json", modelFile("GPS12", "P"));
        tree->write("conf/model/lbs18.json", modelFile("LBS18", "P"));
        tree->write("conf/model/sub/ping13.json", modelFile("PING13", "P"));
        tree->write("conf/model/connect.json", modelFile(" Connect2", "P"));
        tree->write("conf/model/q1.json", modelFile("Q1", "Q"));
        window = new QWidget;
    }
    // The window, and the form with it, is deleted before the base folder is cleared and the tree
    // is removed, so no form still refers to the folder.
    void cleanup() {
        delete window;
        Zuno::setBaseFolder(QString());
        tree.reset();
    }

    void opensWithTheFirstFlowShown() {
        open();
        QCOMPARE(form->windowTitle(), QString("协议发送流程设置"));
        // 636 x 400, larger where the font needs it.
        QVERIFY(form->width() >= 636 && form->height() >= 400);
        // Each entry is the flow's cmd, a tab, and its file name.
        QCOMPARE(list()->model()->rowCount(), 2);
        QCOMPARE(list()->model()->index(0, 0).data().toString(), QString("B\tb.json"));
        QCOMPARE(list()->model()->index(1, 0).data().toString(), QString("A\ta.json"));
        // The first flow is current and already shown when the dialog opens, with no message.
        QCOMPARE(list()->currentIndex().row(), 0);
        QCOMPARE(list()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(message().isEmpty());

        // Five models of group P in "cmd" order: rows 0 to 2, filler in row 3.
        const struct {
            const char* cmd;
            QPoint at;
            bool checked, enabled;
            int delay;
        } rows[] = {{" Connect2", {0, 0}, true, false, 0}, {"GPS12", {0, 2}, true, true, 30},
                    {"LBS18", {1, 0}, false, true, 600},
                    // Listed unticked: shown so, and a save leaves it out.
                    {"LOGIN", {1, 2}, false, false, 0},
                    {"PING13", {2, 0}, false, true, 1}};
        // Steps fill two per grid row: step i sits at row i/2, with the check box at column
        // (i%2)*2 and the spin box to its right. PING13, step 4, lands at (2,0), and row 3 holds
        // the filler label.
        for (const auto& row : rows) {
            const QString cmd = QString::fromUtf8(row.cmd);
            auto* check = child<QCheckBox>(cmd + "_ck");
            auto* spin = child<QSpinBox>(cmd + "_sp");
            QVERIFY2(check && spin, row.cmd);
            QCOMPARE(check->text(), cmd);
            QCOMPARE(cell(check), row.at);
            QCOMPARE(cell(spin), row.at + QPoint(0, 1));
            QCOMPARE(check->isChecked(), row.checked);
            QCOMPARE(check->isEnabled(), row.enabled);
            QCOMPARE(spin->isEnabled(), row.enabled);
            QCOMPARE(spin->value(), row.delay);
            // 90 x 20 and 120 x 20, wider when the text needs it, higher for
            // a higher font.
            QCOMPARE(check->height(), qMax(20, check->fontMetrics().height()));
            QVERIFY(check->width() >= 90);
            QCOMPARE(check->layoutDirection(), Qt::RightToLeft);
            QVERIFY(spin->height() >= qMax(20, spin->fontMetrics().height()));
            QVERIFY(spin->width() >= 120);
            QCOMPARE(spin->prefix(), QString("发送间隔:"));
            QCOMPARE(spin->suffix(), QString("秒"));
            // Disabled steps get a maximum of 0, so their interval shows 0. LBS18's listed 700 is
            // clamped to 600.
            QCOMPARE(spin->maximum(), row.enabled ? 600 : 0);
        }
        // Q1 is of protocol Q and GONE has no model, so neither gets a check box.
        QVERIFY(!child<QCheckBox>("Q1_ck"));
        QVERIFY(!child<QCheckBox>("GONE_ck"));
        QLayoutItem* filler = panel()->itemAtPosition(3, 0);
        QVERIFY(filler && qobject_cast<QLabel*>(filler->widget()));
        // 11 = five check box and spin box pairs plus the filler label.
        QCOMPARE(panel()->count(), 11);
    }

    // The clicks untick GPS12 and tick LBS18 and PING13. LBS18's interval is typed as 10, and Up
    // raises PING13 from its default 1 to 2.
    void saveWritesTheCheckedStepsAndReportsOnce() {
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        QTest::mouseClick(child<QCheckBox>("GPS12_ck"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>("LBS18_ck"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>("PING13_ck"), Qt::LeftButton);
        QSpinBox* lbs = child<QSpinBox>("LBS18_sp");
        lbs->setFocus();
        lbs->selectAll();
        QTest::keyClicks(lbs, "10");
        QCOMPARE(lbs->value(), 10);
        QTest::keyClick(child<QSpinBox>("PING13_sp"), Qt::Key_Up);

        press(QDialogButtonBox::Save);
        // The expected file holds only ticked steps in cmd order: " Connect2" always, GPS12 now
        // unticked and LOGIN unticked are dropped, and GONE is gone. Keys are sorted with
        // two-space indents and a final newline, and the unknown note key is kept.
        const QByteArray expected = R"({
  "cmd": "B",
  "commands": [
    {
      "cmd": " Connect2",
      "delay": 0,
      "isChecked": true
    },
    {
      "cmd": "LBS18",
      "delay": 10,
      "isChecked": true
    },
    {
      "cmd": "PING13",
      "delay": 2,
      "isChecked": true
    }
  ],
  "note": "kept\/1",
  "protocol": "P"
}
)";
        QCOMPARE(tree->read("conf/prop/b.json"), expected);
        QCOMPARE(message(), QString("保存配置\"B\"完成, 文件:conf/prop/b.json"));
        QCOMPARE(spy.count(), 1);
        // The reported record names the flow's cmd and the absolute path of the file written.
        const auto record = spy.at(0).at(0).value<ProtocolDataModel>();
        QCOMPARE(record.cmd, QString("B"));
        QCOMPARE(record.absoluteFilePath, QFileInfo(tree->path("conf/prop/b.json")).absoluteFilePath());
        // Save leaves the dialog open.
        QVERIFY(form->isVisible());

        // Saving again writes the same text and reports again.
        press(QDialogButtonBox::Save);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(tree->read("conf/prop/b.json"), expected);
    }

    // After a save the editor shows what the file holds: a step unticked and
    // saved is left out of the file, and shows the default interval again
    // when ticked. A save that fails leaves the form as the user set it; an
    // unticked login step stays unticked (the file leaves it out).
    void afterASaveTheEditorShowsWhatTheFileHolds() {
        // Written before open, so this text is what gets listed and shown.
        tree->write("conf/prop/b.json", R"({"cmd":"B","protocol":"P","commands":[
            {"cmd":"GPS12","isChecked":true,"delay":30},
            {"cmd":"LOGIN","isChecked":false,"delay":0},
            {"cmd":"PING13","isChecked":true,"delay":180}]})");
        open();
        auto* ping = child<QCheckBox>("PING13_ck");
        auto* interval = child<QSpinBox>("PING13_sp");
        QVERIFY(ping->isChecked());
        QCOMPARE(interval->text(), QString("发送间隔:180秒"));
        QTest::mouseClick(ping, Qt::LeftButton);
        QVERIFY(!ping->isChecked());
        {
            // The disk stays full only while failing lives; leaving the block restores it before
            // the next save.
            const zt::FailingSave failing(0, tree->path("conf/prop"));
            QVERIFY(failing.ready());
            press(QDialogButtonBox::Save);
        }
        QVERIFY2(message().startsWith("保存配置\"B\"失败"), qPrintable(message()));
        // A failed save does not reload, so the form keeps the unticked step and its 180.
        QCOMPARE(interval->text(), QString("发送间隔:180秒"));

        press(QDialogButtonBox::Save);
        QCOMPARE(message(), QString("保存配置\"B\"完成, 文件:conf/prop/b.json"));
        QVERIFY(!tree->read("conf/prop/b.json").contains("PING13"));
        QVERIFY(!ping->isChecked());
        // The file no longer lists PING13, so the reload shows the default of 1 and not the 180
        // from before.
        QCOMPARE(interval->text(), QString("发送间隔:1秒"));
        QVERIFY(!child<QCheckBox>("LOGIN_ck")->isChecked());
        QCOMPARE(child<QSpinBox>("GPS12_sp")->text(), QString("发送间隔:30秒"));

        QTest::mouseClick(ping, Qt::LeftButton);
        QCOMPARE(interval->text(), QString("发送间隔:1秒"));
        press(QDialogButtonBox::Save);
        int saved = -1;
        // Reads back the delay saved for PING13; it stays -1 if the step is missing.
        for (const QJsonValue& step : QJsonDocument::fromJson(tree->read("conf/prop/b.json")).object()["commands"].toArray())
            if (step.toObject()["cmd"].toString() == "PING13")
                saved = step.toObject()["delay"].toInt();
        QCOMPARE(saved, 1);
        QVERIFY(!tree->read("conf/prop/b.json").contains("LOGIN"));
    }

    // The file's interval, its low 16 bits read as a signed number, shows
    // within 1 to 600 and is saved as shown.
    void intervalsShowAndSaveWithinTheirRange_data() {
        // Worked through the low 16 bits: 40000 reads as 40000 - 65536 = -25536 and is raised to
        // 1; 65537 reads as 1; -3 and 0 are raised to 1; 601 is lowered to 600.
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<int>("shown");
        const struct {
            const char* listed;
            int shown;
        } rows[] = {{"-3", 1}, {"0", 1}, {"1", 1}, {"600", 600}, {"601", 600}, {"40000", 1}, {"65537", 1}};
        for (const auto& row : rows)
            QTest::newRow(row.listed) << QByteArray(row.listed) << row.shown;
    }
    void intervalsShowAndSaveWithinTheirRange() {
        QFETCH(QByteArray, listed);
        QFETCH(int, shown);
        tree->write("conf/prop/b.json",
                    R"({"cmd":"B","protocol":"P","commands":[{"cmd":"GPS12","isChecked":true,"delay":)" + listed + "}]}");
        open();
        QCOMPARE(child<QSpinBox>("GPS12_sp")->value(), shown);
        QCOMPARE(child<QSpinBox>("GPS12_sp")->text(), "发送间隔:" + QString::number(shown) + "秒");
        // The save writes the value as shown, not as listed, so a second open would show the same
        // number.
        press(QDialogButtonBox::Save);
        int saved = -1;
        for (const QJsonValue& step : QJsonDocument::fromJson(tree->read("conf/prop/b.json")).object()["commands"].toArray())
            if (step.toObject()["cmd"].toString() == "GPS12")
                saved = step.toObject()["delay"].toInt();
        QCOMPARE(saved, shown);
    }

    // A flow and a model whose names are 1 MB long: listed and shown cut,
    // whole in the tool tips as far as a screen holds; Save keeps the whole
    // name in the file and names the flow cut.
    void hugeNamesAreDrawnCut() {
        // One 'C' and then 1,048,575 'c's: exactly 1 << 20 bytes.
        const QByteArray huge = "C" + QByteArray((1 << 20) - 1, 'c');
        tree->write("conf/prop/c.json", R"({"cmd":")" + huge + R"(","protocol":"P","commands":[]})");
        tree->write("conf/model/huge.json", modelFile(huge.constData(), "P"));
        open();
        // Both the list and the check box show the first 256 characters followed by an ellipsis.
        const QString cut = QString::fromLatin1(huge.left(256)) + "…";
        const QModelIndex first = list()->model()->index(0, 0);
        QCOMPARE(first.data().toString(), cut + "\tc.json");
        // The tool tip breaks the name into lines, the first of them 64 characters long; the
        // short-named flow in row 1 gets no tool tip at all.
        QVERIFY(first.data(Qt::ToolTipRole).toString().startsWith(QString::fromLatin1(huge.left(64)) + "\n"));
        QVERIFY(list()->model()->index(1, 0).data(Qt::ToolTipRole).isNull());
        // The check box's object name uses the whole name, not the cut one.
        auto* step = child<QCheckBox>(QString::fromLatin1(huge) + "_ck");
        QVERIFY(step);
        QCOMPARE(step->text(), cut);
        QCOMPARE(step->toolTip(), first.data(Qt::ToolTipRole).toString());
        step->setChecked(true);
        press(QDialogButtonBox::Save);
        QCOMPARE(message(), "保存配置\"" + cut + "\"完成, 文件:conf/prop/c.json");
        // The flow's name and its step's, whole.
        const QJsonObject saved = QJsonDocument::fromJson(tree->read("conf/prop/c.json")).object();
        QCOMPARE(saved["cmd"].toString(), QString::fromLatin1(huge));
        QStringList steps;
        for (const QJsonValue& step : saved["commands"].toArray())
            steps << step.toObject()["cmd"].toString();
        // The steps are in cmd order, where the space sorts first. LOGIN, which this flow does not
        // list, is saved as a step, unlike flow B, which lists it unticked.
        QCOMPARE(steps, (QStringList{" Connect2", QString::fromLatin1(huge), "LOGIN"}));
    }

    // The Save first leaves a message and one signal, so the test can show that Enter clears the
    // message, emits nothing and writes neither file.
    void enterActivatesARowWithoutSaving() {
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        press(QDialogButtonBox::Save);
        QVERIFY(!message().isEmpty());
        const QByteArray savedB = tree->read("conf/prop/b.json");

        activate(1);
        QVERIFY(child<QCheckBox>("Q1_ck"));
        QVERIFY(!child<QCheckBox>("GPS12_ck"));
        QVERIFY(!child<QCheckBox>("Q1_ck")->isChecked());
        // Q1 is not listed in flow A, so it opens unticked at the default interval of 1.
        QCOMPARE(child<QSpinBox>("Q1_sp")->value(), 1);
        QVERIFY(message().isEmpty()); // the previous save's message is gone
        QCOMPARE(spy.count(), 1);
        QCOMPARE(tree->read("conf/prop/a.json"), kFlowA);
        QCOMPARE(tree->read("conf/prop/b.json"), savedB);
    }

    // A single click makes row 1 current but keeps flow B on the panel; Save writes the flow
    // shown, not the current row.
    void saveWritesTheFlowOnShowAfterASingleClick() {
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        zt::clickRow(list(), 1);
        QCOMPARE(list()->currentIndex().row(), 1);
        QVERIFY(child<QCheckBox>("GPS12_ck")); // still flow B's panel

        press(QDialogButtonBox::Save);
        QCOMPARE(tree->read("conf/prop/a.json"), kFlowA);
        QVERIFY(tree->read("conf/prop/b.json") != kFlowB);
        QCOMPARE(message(), QString("保存配置\"B\"完成, 文件:conf/prop/b.json"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ProtocolDataModel>().cmd, QString("B"));
    }

    // Each row is a text that cannot be read as a flow: empty, cut short, a top-level array, a
    // number out of range, or a non-string cmd.
    void brokenFlowIsReportedAndNeverWritten_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("syntax") << QByteArray("{\"cmd\":\"B\",");
        QTest::newRow("array") << QByteArray("[{\"cmd\":\"B\",\"protocol\":\"P\"}]");
        QTest::newRow("huge number") << QByteArray("{\"cmd\":\"B\",\"protocol\":\"P\",\"n\":1e999}");
        QTest::newRow("cmd not a string") << QByteArray("{\"cmd\":1,\"protocol\":\"P\",\"commands\":[{\"cmd\":\"GPS12\"}]}");
    }
    void brokenFlowIsReportedAndNeverWritten() {
        QFETCH(QByteArray, text);
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        // The listing saw a valid B; activating row 0 reads the file again and meets this text.
        tree->write("conf/prop/b.json", text); // broken after it was listed
        const QString error = "读取配置\"B\"错误, 文件:conf/prop/b.json";
        activate(0);
        QCOMPARE(message(), error);
        // For the non-string cmd row, the panel count is left unchecked.
        if (QTest::currentDataTag() != QByteArray("cmd not a string"))
            QCOMPARE(panel()->count(), 0);
        // After a read error, Save keeps the error message, leaves the file byte for byte, and
        // emits nothing.
        press(QDialogButtonBox::Save);
        QCOMPARE(message(), error);
        QCOMPARE(tree->read("conf/prop/b.json"), text);
        QCOMPARE(spy.count(), 0);
    }

    // A flow whose bytes are not all UTF-8 (a step named in GBK) is never
    // rewritten: its text holds replacements for them. Nor is one with a
    // note after its object, or with a NUL byte.
    void flowThatCannotBeRewrittenAsReadIsNeverSaved_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("saved");
        // The second step's name is not valid UTF-8, so reading the file as text would replace
        // those bytes.
        const QByteArray gbk = "{\"cmd\":\"B\",\"protocol\":\"P\",\"commands\":["
                               "{\"cmd\":\"GPS12\",\"isChecked\":true,\"delay\":30},"
                               "{\"cmd\":\"\xB6\xA8\xCE\xBB\",\"isChecked\":true,\"delay\":5}]}";
        QTest::newRow("GBK step") << gbk << "读取配置\"B\"错误, 文件:conf/prop/b.json (文件不是UTF-8编码)"
                                  << "保存配置\"B\"失败, 文件:conf/prop/b.json (文件不是UTF-8编码)";
        // Read as its first JSON value, shown, never saved: the save would
        // drop what follows it.
        QTest::newRow("note after the object")
            << kFlowB + "\n// the flow of platform B\n"
            << "读取配置\"B\"完成, 文件:conf/prop/b.json (第6行起JSON值之后还有内容, 已忽略, 不会保存此文件)"
            << "保存配置\"B\"失败, 文件:conf/prop/b.json (第6行起JSON值之后还有内容, 保存会丢失它)";
        QTest::newRow("trailing comma")
            << kFlowB + ","
            << "读取配置\"B\"完成, 文件:conf/prop/b.json (第5行起JSON值之后还有内容, 已忽略, 不会保存此文件)"
            << "保存配置\"B\"失败, 文件:conf/prop/b.json (第5行起JSON值之后还有内容, 保存会丢失它)";
        // Read up to the NUL on its line, as ever; the save would drop what
        // the NUL cut off.
        for (const zt::NulInFile& n : zt::nulsIn(kFlowB))
            QTest::newRow(n.name) << n.bytes << ""
                                  << QString("保存配置\"B\"失败, 文件:conf/prop/b.json (第%1行在NUL字节处被截断, 保存会丢失其后的内容)")
                                         .arg(n.line);
    }
    void flowThatCannotBeRewrittenAsReadIsNeverSaved() {
        QFETCH(QByteArray, text);
        QFETCH(QString, opened);
        QFETCH(QString, saved);
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        // Changed after the listing, so activation reads this text.
        tree->write("conf/prop/b.json", text); // changed after it was listed
        activate(0);
        QCOMPARE(message(), opened);
        press(QDialogButtonBox::Save);
        QCOMPARE(message(), saved);
        // Neither the file nor the signal is touched when the save is refused.
        QCOMPARE(tree->read("conf/prop/b.json"), text);
        QCOMPARE(spy.count(), 0);
    }

    // A flow written by hand with a byte-order mark and CRLF line ends is
    // shown and saved as any: the save writes it without the mark, with LF.
    void flowWrittenByHandIsShownAndSaved() {
        QByteArray bytes = kFlowB;
        // The mark is the UTF-8 byte-order mark, and every LF becomes CRLF.
        bytes.replace("\n", "\r\n").prepend("\xEF\xBB\xBF");
        tree->write("conf/prop/b.json", bytes);
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        activate(0);
        QVERIFY2(message().isEmpty(), qPrintable(message()));
        QVERIFY(child<QCheckBox>("GPS12_ck")->isChecked());
        QCOMPARE(child<QSpinBox>("GPS12_sp")->value(), 30);
        press(QDialogButtonBox::Save);
        QCOMPARE(message(), QString("保存配置\"B\"完成, 文件:conf/prop/b.json"));
        QCOMPARE(spy.count(), 1);
        const QByteArray written = tree->read("conf/prop/b.json");
        // The rewrite is pretty-printed with a two-space indent, no CR bytes and no mark.
        QVERIFY(written.startsWith("{\n  \"cmd\": \"B\",\n"));
        QVERIFY(!written.contains('\r'));
        QVERIFY(written.contains("\"note\": \"kept\\/1\""));
    }

    void unwritableFileIsReportedNotSaved() {
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        // The lock is taken on the flow's file itself, not on the folder.
        zt::LockedFolder lock(tree->path("conf/prop/b.json"));
        QVERIFY(lock.locked());
        press(QDialogButtonBox::Save);
        QVERIFY2(message().startsWith("保存配置\"B\"失败, 文件:conf/prop/b.json"), qPrintable(message()));
        // The signal is still sent once although the write failed.
        QCOMPARE(spy.count(), 1); // the window still reloads
        QCOMPARE(tree->read("conf/prop/b.json"), kFlowB);
    }

    // A save that fails on the way leaves the flow byte for byte and says
    // "失败" and why; never "完成", never a file written in place.
    void failedSaveLeavesTheFileAndSaysWhy_data() { zt::addSaveFailureRows(); }
    void failedSaveLeavesTheFileAndSaysWhy() {
        QFETCH(int, failure);
        open();
        {
            // failure 0 and 1 fill the disk (1 with a flush that fails) and 2 locks conf/prop;
            // ready() is true for the disk rows and checks the lock for row 2.
            const zt::FailingSave failing(failure, tree->path("conf/prop"));
            QVERIFY(failing.ready());
            press(QDialogButtonBox::Save);
        }
        QVERIFY2(message().startsWith("保存配置\"B\"失败, 文件:conf/prop/b.json ("), qPrintable(message()));
        QCOMPARE(tree->read("conf/prop/b.json"), kFlowB);
        // Matching hidden files as well, only b.json is left: a failed save leaves no temporary
        // file next to it.
        QCOMPARE(QDir(tree->path("conf/prop")).entryList({"*b.json*"}, QDir::Files | QDir::Hidden),
                 QStringList{"b.json"});
    }

    // An empty flow folder says nothing; a removed folder is named, the topmost one missing.
    void withoutFlowsTheDialogIsEmpty_data() {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty flow folder") << "" << "";
        QTest::newRow("no flow folder") << "conf/prop" << "文件夹不存在: conf/prop";
        QTest::newRow("no conf folder") << "conf" << "文件夹不存在: conf";
    }
    // A folder removed while the program runs is named when the editor
    // opens; a folder that is there but empty says nothing.
    void withoutFlowsTheDialogIsEmpty() {
        QFETCH(QString, removed);
        QFETCH(QString, message);
        // conf/prop is always removed first, then recreated empty or followed by the row's folder.
        QVERIFY(QDir(tree->path("conf/prop")).removeRecursively());
        if (removed.isEmpty())
            tree->mkdir("conf/prop");
        else
            QVERIFY(QDir(tree->path(removed)).removeRecursively());
        open();
        QSignalSpy spy(form.data(), &TaskSettingForm::signalSendConfigChange);
        QCOMPARE(list()->model()->rowCount(), 0);
        QCOMPARE(panel()->count(), 0);
        QCOMPARE(this->message(), message);
        press(QDialogButtonBox::Save);
        // Neither Save nor Enter on an empty list emits anything or changes the message.
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(this->message(), message);
    }

    // A flow whose models' folder is gone shows no steps and says why.
    void withoutModelsTheFlowShowsNoStepsAndSaysWhy() {
        // The flows are still listed, but no step can be built without models.
        QVERIFY(QDir(tree->path("conf/model")).removeRecursively());
        open();
        QCOMPARE(list()->model()->rowCount(), 2);
        QCOMPARE(form->findChildren<QCheckBox*>().size(), 0);
        QCOMPARE(message(), QString("文件夹不存在: conf/model"));
    }

    void closingDeletesTheDialog_data() {
        QTest::addColumn<zt::CloseBy>("how");
        QTest::newRow("Close button") << zt::CloseBy::Button;
        QTest::newRow("window") << zt::CloseBy::Window;
        QTest::newRow("Escape") << zt::CloseBy::Escape;
    }
    void closingDeletesTheDialog() {
        QFETCH(zt::CloseBy, how);
        // execClosesAndDeletes returns whether the dialog deleted itself after being ended the
        // given way.
        QVERIFY(zt::execClosesAndDeletes(new TaskSettingForm(window), how));
    }
};

ZT_GUI_TEST_MAIN(TaskSettingFormTest)
#include "task_setting_form_qtest.moc"
