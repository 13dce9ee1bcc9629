// The course and status editor, driven by object name.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include "dialogs/device_status_form.h"
#include "field_dialog_support.h"

using Zuno::DirectionAndStat;

// Each test builds the form with new under a QWidget on the stack, so the parent deletes the form
// when the test returns; the OK and close tests go through zt::runEditor, which also runs exec().
class DeviceStatusFormTest : public QObject {
    Q_OBJECT

private slots:
    void fixedShapeGroupsRadiosAndCourseBox() {
        QWidget parent;
        auto* form = new DeviceStatusForm(&parent, DirectionAndStat{}, zt::kEditName);
        // formShape prints 400x215 whenever the minimum size is at least that large, so a bigger
        // font still passes, and it adds fixed only when the minimum size, the maximum size and
        // the current size are all equal.
        QCOMPARE(zt::formShape(form, QSize(400, 215)), QString("DeviceStatusForm \"航向/状态设置\" 400x215 fixed"));
        const QList<QPair<QString, QString>> groups{
            {"gb_gpsMode", "GPS定位"}, {"gb_gpsStat", "GPS定位状态"}, {"gb_gpsLng", "东经/西经"}, {"gb_gpsLati", "南纬/北纬"}};
        for (const auto& [name, title] : groups) QCOMPARE(form->findChild<QGroupBox*>(name)->title(), title);
        const QList<QPair<QString, QString>> radios{
            {"rb_gpsMode1", "实时定位"}, {"rb_gpsMode2", "差分定位"}, {"rb_gpsStatOff", "未定位"}, {"rb_gpsStatOn", "已定位"},
            {"rb_gpsLngEast", "东经"},   {"rb_gpsLngWest", "西经"},   {"rb_latiSouth", "南纬"},   {"rb_latiNorth", "北纬"}};
        for (const auto& [name, text] : radios) QCOMPARE(form->findChild<QRadioButton*>(name)->text(), text);
        QCOMPARE(form->findChild<QLabel*>("label")->text(), QString("航向  "));
        auto* course = form->findChild<QSpinBox*>("sb_gpsDirection");
        QCOMPARE(course->suffix(), QString("°"));
        QCOMPARE(course->whatsThis(), QString("输入方向角度"));
        QCOMPARE(course->maximum(), 360);
        QCOMPARE(course->minimum(), 0);
    }

    // Each row gives a packed word, the sorted names of the radios it should check, and the course
    // the spin box should show.
    void opensWithTheValue_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("course");
        // A word of 0 checks the first radio of each group and opens at course 0.
        QTest::newRow("all 0") << 0 << QStringList{"rb_gpsLngEast", "rb_gpsMode1", "rb_gpsStatOff", "rb_latiSouth"} << 0;
        QTest::newRow("all flags, 90") << (0x3C00 | 90)
                                       << QStringList{"rb_gpsLngWest", "rb_gpsMode2", "rb_gpsStatOn", "rb_latiNorth"}
                                       << 90;
        QTest::newRow("located north, 359") << (0x1400 | 359)
                                            << QStringList{"rb_gpsLngEast", "rb_gpsMode1", "rb_gpsStatOn", "rb_latiNorth"}
                                            << 359;
        // 400 has none of the bits of 0x3C00 set, so the radios stay as they are for 0, and the
        // course is clamped to the spin box maximum of 360.
        QTest::newRow("course 400") << 400 << QStringList{"rb_gpsLngEast", "rb_gpsMode1", "rb_gpsStatOff", "rb_latiSouth"}
                                    << 360;
    }
    void opensWithTheValue() {
        QFETCH(int, word);
        QFETCH(QStringList, checked);
        QFETCH(int, course);
        QWidget parent;
        auto* form = new DeviceStatusForm(&parent, Zuno::directionAndStatOf(uint16_t(word)), zt::kEditName);
        // checkedRadios sorts the names, so each expected list is in alphabetical order, not in
        // group order.
        QCOMPARE(zt::checkedRadios(form), checked);
        QCOMPARE(form->findChild<QSpinBox*>("sb_gpsDirection")->value(), course);
    }

    void okSendsTheEditedWordOnce_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("course"); // -1: left as shown
        QTest::addColumn<int>("sent");
        QTest::newRow("unchanged 0") << 0 << QStringList{} << -1 << 0;
        // With no clicks the word comes back unchanged: 0x3C00 | 123 = 15360 + 123 = 15483.
        QTest::newRow("unchanged flags") << (0x3C00 | 123) << QStringList{} << -1 << (0x3C00 | 123);
        QTest::newRow("all four, 90") << 0 << QStringList{"rb_gpsMode2", "rb_gpsStatOn", "rb_gpsLngWest", "rb_latiNorth"}
                                      << 90 << (0x3C00 | 90);
        QTest::newRow("back to 0") << (0x3C00 | 7) << QStringList{"rb_gpsMode1", "rb_gpsStatOff", "rb_gpsLngEast", "rb_latiSouth"}
                                   << 0 << 0;
        // Starting at 400, the spin box already shows 360, so OK sends 360 and not the word the
        // form was given.
        QTest::newRow("course 400 becomes 360") << 400 << QStringList{} << -1 << 360;
    }
    void okSendsTheEditedWordOnce() {
        QFETCH(int, start);
        QFETCH(QStringList, clicks);
        QFETCH(int, course);
        QFETCH(int, sent);
        // runEditor shows the form, does the clicks and sets the course inside the lambda, then
        // ends exec() with OK by default and records each sendData.
        const auto out = zt::runEditor<DeviceStatusForm>(Zuno::directionAndStatOf(uint16_t(start)), [=](QWidget* form) {
            for (const QString& name : clicks) zt::clickRadio(form, name);
            if (course >= 0) form->findChild<QSpinBox*>("sb_gpsDirection")->setValue(course);
        });
        // sentOnce expects exactly one line, the packed word sent to kEditName, and after it the
        // dialog deleting itself.
        QCOMPARE(out.report(), zt::sentOnce(sent));
    }

    void closingWithoutOkSendsNothing_data() { zt::addCloseRows(); }
    void closingWithoutOkSendsNothing() {
        QFETCH(int, how);
        // A radio is changed first, so a send, if one happened, would carry an edit; Cancel is the
        // button pressed for the Button row.
        const auto out = zt::runEditor<DeviceStatusForm>(
            Zuno::directionAndStatOf(0x1400), [](QWidget* form) { zt::clickRadio(form, "rb_gpsMode2"); },
            zt::CloseBy(how), QDialogButtonBox::Cancel);
        // Only the deletion is reported: without OK there is no sendData.
        QCOMPARE(out.report(), QStringList{"deleted"});
    }
};

QTEST_MAIN(DeviceStatusFormTest)
#include "device_status_form_qtest.moc"
