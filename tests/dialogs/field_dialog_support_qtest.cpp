// The editor runner itself: a step it could not do fails the test, so that
// a row expecting nothing sent cannot pass on an editor nobody saw.
#include <QtTest>

#include "dialogs/device_status_form.h"
#include "field_dialog_support.h"

namespace {

// Shown as far as the widget knows, but never put on the screen.
class UnseenForm : public DeviceStatusForm {
public:
    UnseenForm(QWidget* parent, const Zuno::DirectionAndStat& value, const QString& name)
        : DeviceStatusForm(parent, value, name) {
        setAttribute(Qt::WA_DontShowOnScreen);
    }
};

} // namespace

class FieldDialogSupportTest : public QObject {
    Q_OBJECT

private slots:
    void anEditorNeverShownFailsItsStep() {
        bool acted = false;
        QEXPECT_FAIL("", "the editor is never on the screen", Continue);
        const auto out = zt::runEditor<UnseenForm>(
            Zuno::directionAndStatOf(0x1400), [&acted](QWidget*) { acted = true; }, zt::CloseBy::Button,
            QDialogButtonBox::Cancel);
        // Reached only when the failure above was the expected one.
        QVERIFY(!acted);
        QCOMPARE(out.report(), QStringList{"deleted"});
    }

    void aShownEditorDoesItsStep() {
        bool acted = false;
        const auto out = zt::runEditor<DeviceStatusForm>(
            Zuno::directionAndStatOf(0x1400), [&acted](QWidget*) { acted = true; }, zt::CloseBy::Button,
            QDialogButtonBox::Cancel);
        QVERIFY(acted);
        QCOMPARE(out.report(), QStringList{"deleted"});
    }
};

QTEST_MAIN(FieldDialogSupportTest)
#include "field_dialog_support_qtest.moc"
