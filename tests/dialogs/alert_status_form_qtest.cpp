// The terminal-information editor, driven by object name.
#include <QComboBox>
#include <QGroupBox>
#include <QtTest>

#include "dialogs/alert_status_form.h"
#include "field_dialog_support.h"

using Zuno::TerminalContent;

// Each slot opens an AlertStatusForm on a TerminalContent made by terminalContentOf from one byte
// and checks the widgets found by object name. The rows trace which bits drive the radios and the
// alarm list, and which bytes OK hands back through toByte.
class AlertStatusFormTest : public QObject {
    Q_OBJECT

private slots:
    void fixedShapeGroupsRadiosAndAlarmList() {
        QWidget parent;
        auto* form = new AlertStatusForm(&parent, TerminalContent{}, zt::kEditName);
        QCOMPARE(zt::formShape(form, QSize(400, 219)), QString("AlertStatusForm \"终端信息\" 400x219 fixed"));
        const QList<QPair<QString, QString>> groups{{"gb_powerStat", "电源充电"}, {"gb_oilStat", "油电"},
                                                    {"gb_accStat", "ACC"},        {"gb_gpsStat", "GPS"},
                                                    {"gb_fenceStat", "栅栏"},     {"gb_alert", "告警"}};
        // findChild returns null for a wrong object name, so each pair's name must match the form
        // exactly.
        for (const auto& [name, title] : groups) QCOMPARE(form->findChild<QGroupBox*>(name)->title(), title);
        const QList<QPair<QString, QString>> radios{
            {"rb_powerOn", "已接"}, {"rb_powerOff", "未接"},  {"rb_oilOff", "断开"},     {"rb_oilOn", "接通"},
            {"rb_accStatHigh", "高"}, {"rb_accStatLow", "低"}, {"rb_gpsStatOn", "已定位"}, {"rb_gpsStatOff", "未定位"},
            {"rb_fenceOn", "设防"}, {"rb_fenceOff", "撤防"}};
        for (const auto& [name, text] : radios) QCOMPARE(form->findChild<QRadioButton*>(name)->text(), text);
        auto* alarm = form->findChild<QComboBox*>("cb_alert");
        // Five alarm items in index order. By the rows below, bits 3 to 5 of the byte give the
        // index: 0x20 is 4 (SOS求救) and 0x08 is 1 (震动报警).
        QCOMPARE(zt::itemTexts(alarm), (QStringList{"正常", "震动报警", "断电报警", "低电报警", "SOS求救"}));
    }

    void opensWithTheByte_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("alarm"); // current index of cb_alert
        // The rows list checked radio names in alphabetical order, and the comparison needs
        // checkedRadios to give them in that same order.
        QTest::newRow("0") << 0x00
                           << QStringList{"rb_accStatLow", "rb_fenceOff", "rb_gpsStatOff", "rb_oilOn", "rb_powerOff"} << 0;
        // Bit 7 alone moves oil to rb_oilOff. The other four radios keep the sides they take at 0.
        QTest::newRow("0x80 oil cut") << 0x80
                                      << QStringList{"rb_accStatLow", "rb_fenceOff", "rb_gpsStatOff", "rb_oilOff", "rb_powerOff"}
                                      << 0;
        QTest::newRow("0x20 SOS") << 0x20
                                  << QStringList{"rb_accStatLow", "rb_fenceOff", "rb_gpsStatOff", "rb_oilOn", "rb_powerOff"} << 4;
        // 0x47 sets bits 0, 1, 2 and 6, which turn on the acc, fence, gps and power radios, while
        // bits 3 to 5 stay 0.
        QTest::newRow("0x47 all low bits") << 0x47
                                           << QStringList{"rb_accStatHigh", "rb_fenceOn", "rb_gpsStatOn", "rb_oilOn", "rb_powerOn"}
                                           << 0;
        // 0x28 carries alarm value 5 in bits 3 to 5, past the five items, so cb_alert has no
        // current item.
        QTest::newRow("0x28 alarm 5") << 0x28
                                      << QStringList{"rb_accStatLow", "rb_fenceOff", "rb_gpsStatOff", "rb_oilOn", "rb_powerOff"}
                                      << -1;
    }
    void opensWithTheByte() {
        QFETCH(int, byte);
        QFETCH(QStringList, checked);
        QFETCH(int, alarm);
        QWidget parent;
        auto* form = new AlertStatusForm(&parent, Zuno::terminalContentOf(uint8_t(byte)), zt::kEditName);
        QCOMPARE(zt::checkedRadios(form), checked);
        QCOMPARE(form->findChild<QComboBox*>("cb_alert")->currentIndex(), alarm);
    }

    void okSendsTheEditedByteOnce_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("alarm"); // item to choose, empty: none
        QTest::addColumn<int>("sent");
        // start is the byte the form opens with, clicks are radios pressed in order, and sent is
        // the byte expected from OK.
        QTest::newRow("0 unchanged") << 0x00 << QStringList{} << "" << 0x00;
        QTest::newRow("0x80, 接通") << 0x80 << QStringList{"rb_oilOn"} << "" << 0x00;
        QTest::newRow("0x20, vibration") << 0x20 << QStringList{} << "震动报警" << 0x08;
        // Everything on adds 0x80 for oil, 0x47 for the other four and 4<<3 = 0x20 for SOS, giving
        // 0xE7. The next row undoes it to 0.
        QTest::newRow("everything on") << 0x00
                                       << QStringList{"rb_oilOff", "rb_gpsStatOn", "rb_powerOn", "rb_accStatHigh",
                                                      "rb_fenceOn"}
                                       << "SOS求救" << 0xE7;
        QTest::newRow("everything off") << 0xE7
                                        << QStringList{"rb_oilOn", "rb_gpsStatOff", "rb_powerOff", "rb_accStatLow",
                                                       "rb_fenceOff"}
                                        << "正常" << 0x00;
        // Alarm values 5 and 7 have no item and survive an untouched OK. Value 6 in 0x30 is
        // replaced by 低电报警, index 3, giving 3<<3 = 0x18.
        QTest::newRow("alarm 5 kept") << 0x28 << QStringList{} << "" << 0x28;
        QTest::newRow("alarm 7 kept") << 0xFF << QStringList{} << "" << 0xFF;
        QTest::newRow("alarm 6 replaced") << 0x30 << QStringList{} << "低电报警" << 0x18;
    }
    void okSendsTheEditedByteOnce() {
        QFETCH(int, start);
        QFETCH(QStringList, clicks);
        QFETCH(QString, alarm);
        QFETCH(int, sent);
        const auto out = zt::runEditor<AlertStatusForm>(Zuno::terminalContentOf(uint8_t(start)), [=](QWidget* form) {
            for (const QString& name : clicks) zt::clickRadio(form, name);
            if (!alarm.isEmpty()) QVERIFY(zt::pickItem(form->findChild<QComboBox*>("cb_alert"), alarm));
        });
        QCOMPARE(out.report(), zt::sentOnce(sent));
    }

    // Every byte whose alarm state has an item comes back bit for bit.
    void okWithoutChangesKeepsEveryByte() {
        // All 256 bytes, including those whose alarm value has no item, must come back unchanged.
        // sent starts at -1, so a form that emits nothing fails the compare; the stack parent
        // deletes each form at the end of its iteration.
        for (int byte = 0; byte < 256; ++byte) {
            QWidget parent;
            auto* form = new AlertStatusForm(&parent, Zuno::terminalContentOf(uint8_t(byte)), zt::kEditName);
            int sent = -1;
            connect(form, &AlertStatusForm::sendData, &parent,
                    [&sent](const TerminalContent& v, const QString&) { sent = Zuno::toByte(v); });
            form->show();
            QTest::mouseClick(form->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            QCOMPARE(sent, byte);
        }
    }

    void closingWithoutOkSendsNothing_data() { zt::addCloseRows(); }
    void closingWithoutOkSendsNothing() {
        QFETCH(int, how);
        // This starts from SOS and presses rb_oilOff so the form holds an edit. Each close from
        // addCloseRows, with Cancel as the button, must leave only "deleted" in the report.
        const auto out = zt::runEditor<AlertStatusForm>(
            Zuno::terminalContentOf(0x20), [](QWidget* form) { zt::clickRadio(form, "rb_oilOff"); }, zt::CloseBy(how),
            QDialogButtonBox::Cancel);
        QCOMPARE(out.report(), QStringList{"deleted"});
    }
};

// QTEST_MAIN supplies main and the application object; the moc include gives the Q_OBJECT class
// its meta-object.
QTEST_MAIN(AlertStatusFormTest)
#include "alert_status_form_qtest.moc"
