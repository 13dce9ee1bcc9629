// The alarm and language editor, driven by object name.
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "dialogs/alert_lng_form.h"
#include "dialogs/status_form.h"
#include "field_dialog_support.h"
#include "protocol/message.h"

using Zuno::AlertAndLang;

namespace {

// Builds the editor's input from test-row ints, each cut to uint8_t, so every row keeps alert and
// language within 0..255.
AlertAndLang pair(int alert, int language) { return {uint8_t(alert), uint8_t(language)}; }

} // namespace

// Each slot builds an AlertLngForm under a stack parent, which deletes the form when the slot
// returns, and finds widgets by object name, so a renamed widget in the form breaks these lookups.
class AlertLngFormTest : public QObject {
    Q_OBJECT

private slots:
    void fixedShapeLabelsAndLanguageList() {
        QWidget parent;
        auto* form = new AlertLngForm(&parent, AlertAndLang{}, zt::kEditName);
        QCOMPARE(zt::formShape(form, QSize(400, 215)), QString("AlertLngForm \"告警&语言\" 400x215 fixed"));
        QCOMPARE(form->findChild<QLabel*>("label")->text(), QString("告警:"));
        QCOMPARE(form->findChild<QLabel*>("label_2")->text(), QString("语言:"));
        auto* language = form->findChild<QComboBox*>("cbLng");
        // Three items in index order; the rows below show that the language value is the combo
        // index, so 1 selects 中文 and 2 selects EN.
        QCOMPARE(zt::itemTexts(language), (QStringList{"不回复", "中文", "EN"}));
        // Deleting itself on close, Close and `name` are the status dialogs'
        // own (the tests below drive them).
        QVERIFY(qobject_cast<StatusForm*>(form));
    }

    // One item per row of the protocol's alarm table, in ascending code order.
    void theAlarmListIsTheTable() {
        QWidget parent;
        auto* form = new AlertLngForm(&parent, AlertAndLang{}, zt::kEditName);
        auto* alarm = form->findChild<QComboBox*>("cbAlert");
        const auto table = Zuno::ZunoMSG::alarmNameMap();
        // The literal 79 pins the table's size, so a row added to or dropped from alarmNameMap
        // fails here even though the next line would still pass.
        QCOMPARE(alarm->count(), 79);
        QCOMPARE(alarm->count(), int(table.size()));
        int row = 0;
        for (const auto& [code, text] : table) {
            QCOMPARE(alarm->itemData(row, Qt::UserRole).toInt(), int(code));
            QCOMPARE(alarm->itemText(row), QString::fromStdString(text));
            ++row;
        }
        int flips = 0;
        // This counts by text because findText stops at the first match, so a duplicate name is
        // still caught; the one match must then sit on code 0x2C.
        for (int i = 0; i < alarm->count(); ++i) flips += alarm->itemText(i) == "车辆翻转报警";
        QCOMPARE(flips, 1);
        QCOMPARE(alarm->findText("车辆翻转报警"), alarm->findData(0x2C));
    }

    void opensWithThePair_data() {
        QTest::addColumn<int>("alert");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("alertCode"); // of the current item, -1 for none
        QTest::addColumn<QString>("alertText");
        QTest::addColumn<int>("languageIndex");
        // A code missing from the table leaves no current item and empty text. Language 5, past
        // the three items, leaves cbLng at index -1.
        QTest::newRow("SOS, Chinese") << 0x01 << 1 << 0x01 << "SOS求救" << 1;
        QTest::newRow("0x88 second power cut") << 0x88 << 2 << 0x88 << "断电报警" << 2;
        QTest::newRow("0xA3") << 0xA3 << 0 << 0xA3 << "内部低电报警" << 0;
        QTest::newRow("0xFF") << 0xFF << 0 << 0xFF << "ACC关" << 0;
        QTest::newRow("unknown 0x07") << 0x07 << 1 << -1 << "" << 1;
        QTest::newRow("language 5") << 0x00 << 5 << 0x00 << "正常" << -1;
    }
    void opensWithThePair() {
        QFETCH(int, alert);
        QFETCH(int, language);
        QFETCH(int, alertCode);
        QFETCH(QString, alertText);
        QFETCH(int, languageIndex);
        QWidget parent;
        auto* form = new AlertLngForm(&parent, pair(alert, language), zt::kEditName);
        auto* alarm = form->findChild<QComboBox*>("cbAlert");
        // With no current item currentData is invalid, so the unknown-code row checks the index
        // instead.
        if (alertCode < 0)
            QCOMPARE(alarm->currentIndex(), -1);
        else
            QCOMPARE(alarm->currentData().toInt(), alertCode);
        QCOMPARE(alarm->currentText(), alertText);
        QCOMPARE(form->findChild<QComboBox*>("cbLng")->currentIndex(), languageIndex);
    }

    void okSendsTheEditedPairOnce_data() {
        QTest::addColumn<int>("alert");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("chooseAlert");
        QTest::addColumn<QString>("chooseLanguage");
        QTest::addColumn<int>("sent");
        // The sent value is alert times 256 plus language: choosing 震动报警 (code 0x03) and EN (index
        // 2) gives 0x0302. A code or language the lists cannot show goes back unchanged unless the
        // user picks an item, as the 0x07 and language 5 rows trace.
        QTest::newRow("SOS, Chinese unchanged") << 0x01 << 1 << "" << "" << 0x0101;
        QTest::newRow("0x88 stays 0x88") << 0x88 << 0 << "" << "" << 0x8800;
        QTest::newRow("0xA3 stays 0xA3") << 0xA3 << 2 << "" << "" << 0xA302;
        QTest::newRow("0x83, 1 unchanged") << 0x83 << 1 << "" << "" << 0x8301;
        QTest::newRow("choose vibration, EN") << 0x00 << 0 << "震动报警" << "EN" << 0x0302;
        QTest::newRow("unknown code kept") << 0x07 << 1 << "" << "" << 0x0701;
        QTest::newRow("unknown code replaced") << 0x07 << 1 << "SOS求救" << "" << 0x0101;
        QTest::newRow("language 5 kept") << 0x01 << 5 << "" << "" << 0x0105;
        QTest::newRow("language 5 replaced") << 0x01 << 5 << "" << "不回复" << 0x0100;
    }
    void okSendsTheEditedPairOnce() {
        QFETCH(int, alert);
        QFETCH(int, language);
        QFETCH(QString, chooseAlert);
        QFETCH(QString, chooseLanguage);
        QFETCH(int, sent);
        const auto out = zt::runEditor<AlertLngForm>(pair(alert, language), [=](QWidget* form) {
            if (!chooseAlert.isEmpty()) QVERIFY(zt::pickItem(form->findChild<QComboBox*>("cbAlert"), chooseAlert));
            if (!chooseLanguage.isEmpty())
                QVERIFY(zt::pickItem(form->findChild<QComboBox*>("cbLng"), chooseLanguage));
        });
        // The whole report is compared against sentOnce(sent), so an extra entry fails the test as
        // well as a wrong value.
        QCOMPARE(out.report(), zt::sentOnce(sent));
    }

    void closingWithoutOkSendsNothing_data() { zt::addCloseRows(); }
    void closingWithoutOkSendsNothing() {
        QFETCH(int, how);
        // The language is changed to EN before each close from addCloseRows, so a close that sent
        // the edit would show in the report; only "deleted" may appear.
        const auto out = zt::runEditor<AlertLngForm>(
            pair(0x01, 1), [](QWidget* form) { QVERIFY(zt::pickItem(form->findChild<QComboBox*>("cbLng"), "EN")); },
            zt::CloseBy(how), QDialogButtonBox::Cancel);
        QCOMPARE(out.report(), QStringList{"deleted"});
    }
};

// QTEST_MAIN supplies main and the application object the widgets need; the moc include below
// gives the Q_OBJECT class its meta-object.
QTEST_MAIN(AlertLngFormTest)
#include "alert_lng_form_qtest.moc"
