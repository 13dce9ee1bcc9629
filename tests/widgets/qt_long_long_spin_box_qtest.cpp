// The 64-bit spin box, driven through its text field, its keys and its setters.
#include <limits>

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "widgets/qt_long_long_spin_box.h"

namespace {

constexpr qlonglong kMax = std::numeric_limits<qlonglong>::max();

// Reaches the protected step rule.
struct Probe : QtLongLongSpinBox {
    using QtLongLongSpinBox::stepEnabled;
};

// The box's text field, found as the first QLineEdit child; the tests type into it and read its
// selection and cursor.
QLineEdit* editOf(QtLongLongSpinBox& box) { return box.findChild<QLineEdit*>(); }

// Both signals of every change, in the order they came.
struct Changes {
    // Both valueChanged overloads are recorded in one list, the number marked with a trailing "#",
    // so a test can check which signals fired and in what order.
    explicit Changes(QtLongLongSpinBox& box) {
        QObject::connect(&box, QOverload<qlonglong>::of(&QtLongLongSpinBox::valueChanged),
                         [this](qlonglong v) { seen << QString::number(v) + "#"; });
        QObject::connect(&box, QOverload<const QString&>::of(&QtLongLongSpinBox::valueChanged),
                         [this](const QString& t) { seen << t; });
    }
    QStringList seen;
};

} // namespace

class LongLongSpinBoxTest : public QObject {
    Q_OBJECT

private slots:
    // With no setup the range is the whole qlonglong span and the value is 0; setting 0 again
    // changes nothing, so neither signal fires.
    void startsAtZeroSilently() {
        QtLongLongSpinBox box;
        Changes changes(box);
        QCOMPARE(box.text(), QString("0"));
        QCOMPARE(box.value(), 0LL);
        QCOMPARE(box.minimum(), std::numeric_limits<qlonglong>::min());
        QCOMPARE(box.maximum(), kMax);
        box.setValue(0);
        QVERIFY(changes.seen.isEmpty());
    }

    // Setting kMax emits the number first and then the text. After the field is overwritten with
    // "garbage", setting the same value redraws the text but emits nothing, so the list still
    // holds 2 entries.
    void setValueRedrawsAndSignalsOnlyChanges() {
        QtLongLongSpinBox box;
        Changes changes(box);
        box.setValue(kMax);
        QCOMPARE(box.text(), QString("9223372036854775807"));
        QCOMPARE(changes.seen, (QStringList{"9223372036854775807#", "9223372036854775807"}));
        editOf(box)->setText("garbage");
        box.setValue(kMax);
        QCOMPARE(box.text(), QString("9223372036854775807"));
        QCOMPARE(changes.seen.size(), 2);
    }

    // Trace: 999 with minimum 0 and maximum 700 clamps to 700. setMaximum(-5) is raised to the
    // minimum 0, so the value becomes 0. setMinimum(10) lies above that maximum and wins, so the
    // value becomes 10.
    void settersClampTheValue() {
        QtLongLongSpinBox box;
        box.setValue(999);
        box.setMinimum(0);
        box.setMaximum(700);
        QCOMPARE(box.value(), 700LL);
        QCOMPARE(box.text(), QString("700"));
        box.setSuffix("km");
        QCOMPARE(box.text(), QString("700km"));
        box.setMaximum(-5); // raised to the minimum
        QCOMPARE(box.maximum(), 0LL);
        QCOMPARE(box.value(), 0LL);
        box.setMinimum(10); // above the maximum: the minimum wins
        QCOMPARE(box.value(), 10LL);
    }

    // All rows use the range 0..10. The "9 + 5" rows show that stepping past a bound from inside
    // the range stops at that bound even when wrapping. Only a step taken at a bound wraps to the
    // other end.
    void stepsStopAtTheBoundsOrWrap_data() {
        QTest::addColumn<bool>("wrapping");
        QTest::addColumn<qlonglong>("from");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qlonglong>("to");
        QTest::newRow("at max") << false << 10LL << 1 << 10LL;
        QTest::newRow("at max, wrapping") << true << 10LL << 1 << 0LL;
        QTest::newRow("9 + 5") << false << 9LL << 5 << 10LL;
        QTest::newRow("9 + 5, wrapping") << true << 9LL << 5 << 10LL;
        QTest::newRow("at min, wrapping") << true << 0LL << -1 << 10LL;
    }
    void stepsStopAtTheBoundsOrWrap() {
        QFETCH(bool, wrapping);
        QFETCH(qlonglong, from);
        QFETCH(int, steps);
        QFETCH(qlonglong, to);
        QtLongLongSpinBox box;
        box.setMinimum(0);
        box.setMaximum(10);
        box.setWrapping(wrapping);
        box.setValue(from);
        box.stepBy(steps);
        QCOMPARE(box.value(), to);
        // After each step the editor selects the new value's digits. No suffix is set, so the
        // selection equals the number.
        QCOMPARE(editOf(box)->selectedText(), QString::number(to));
    }

    // At kMax stepping up is disabled, and steps of 1 or INT_MAX leave the value at kMax instead
    // of overflowing. A step of -1 at the minimum leaves it there too.
    void largestValueDoesNotOverflow() {
        Probe box;
        box.setValue(kMax);
        QCOMPARE(box.stepEnabled() & QAbstractSpinBox::StepUpEnabled, QAbstractSpinBox::StepNone);
        box.stepBy(1);
        QCOMPARE(box.value(), kMax);
        box.stepBy(std::numeric_limits<int>::max());
        QCOMPARE(box.value(), kMax);
        box.setValue(std::numeric_limits<qlonglong>::min());
        box.stepBy(-1);
        QCOMPARE(box.value(), std::numeric_limits<qlonglong>::min());
    }

    // Typing only changes the text; the value stays 0 until Return commits 12. Backspace at the
    // end would eat part of "km" and is refused. With the cursor before the suffix, '9' gives 129,
    // which is within 700. A second '9' would give 1299, above 700, so it is rejected.
    void typingWithASuffix() {
        QtLongLongSpinBox box;
        box.setMinimum(0);
        box.setMaximum(700);
        box.setSuffix("km");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        editOf(box)->clear();
        QTest::keyClicks(editOf(box), "12");
        QCOMPARE(box.text(), QString("12km"));
        QCOMPARE(box.value(), 0LL); // not yet committed
        QTest::keyClick(editOf(box), Qt::Key_Return);
        QCOMPARE(box.value(), 12LL);

        editOf(box)->end(false);
        QTest::keyClick(editOf(box), Qt::Key_Backspace); // would leave "12k"
        QCOMPARE(box.text(), QString("12km"));

        editOf(box)->setCursorPosition(2);
        QTest::keyClick(editOf(box), '9'); // 129 is allowed
        QCOMPARE(box.text(), QString("129km"));
        QTest::keyClick(editOf(box), '9'); // 1299 is above the maximum
        QCOMPARE(box.text(), QString("129km"));
    }

    // With a suffix of digits, "125" reads as 12 followed by the suffix, not as 125. Losing focus
    // keeps 12. Clearing leaves only the suffix "5". Typing "34" at the start and pressing Return
    // commits 34, and one step shows "355" for 35.
    void suffixOfDigitsIsShownOnce() {
        QWidget window;
        auto* box = new QtLongLongSpinBox(&window);
        auto* other = new QLineEdit(&window);
        box->setMinimum(0);
        box->setValue(12);
        box->setSuffix("5");
        QCOMPARE(box->text(), QString("125"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->activateWindow();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(box->value(), 12LL);
        QCOMPARE(box->text(), QString("125"));

        box->setFocus();
        editOf(*box)->clear();
        QCOMPARE(box->text(), QString("5"));
        editOf(*box)->home(false);
        QTest::keyClicks(editOf(*box), "34");
        QCOMPARE(box->text(), QString("345"));
        QTest::keyClick(editOf(*box), Qt::Key_Return);
        QCOMPARE(box->value(), 34LL);
        QCOMPARE(box->text(), QString("345"));
        box->stepBy(1);
        QCOMPARE(box->text(), QString("355"));
        QCOMPARE(box->value(), 35LL);
    }

    void belowTheMinimumIsClampedOnCommit_data() {
        QTest::addColumn<bool>("byFocusOut");
        QTest::newRow("Return") << false;
        QTest::newRow("focus out") << true;
    }
    // Typing 3 below the minimum 5 is held as text. Either commit path, Return or focus loss,
    // clamps the value to 5 and redraws the text with the suffix.
    void belowTheMinimumIsClampedOnCommit() {
        QFETCH(bool, byFocusOut);
        QWidget window;
        auto* box = new QtLongLongSpinBox(&window);
        box->setMinimum(5);
        box->setValue(8);
        box->setSuffix("km");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        editOf(*box)->clear();
        QTest::keyClicks(editOf(*box), "3");
        QCOMPARE(box->text(), QString("3km"));
        if (byFocusOut) {
            // The focus-out event goes straight to the box without moving the real focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
        } else {
            QTest::keyClick(editOf(*box), Qt::Key_Return);
        }
        QCOMPARE(box->value(), 5LL);
        QCOMPARE(box->text(), QString("5km"));
    }

    // Return sent to the box commits "7km" as 7, emitting each signal once. The key then reaches
    // the base class, which emits editingFinished once. An unreadable text committed by Enter is
    // replaced by the last value's text.
    void returnCommitsThenTheBaseHandlesTheKey() {
        QtLongLongSpinBox box;
        box.setSuffix("km");
        QSignalSpy finished(&box, &QAbstractSpinBox::editingFinished);
        Changes changes(box);
        editOf(box)->setText("7km");
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.value(), 7LL);
        QCOMPARE(changes.seen, (QStringList{"7#", "7"}));
        QCOMPARE(finished.count(), 1);
        editOf(box)->setText("nonsense");
        QTest::keyClick(&box, Qt::Key_Enter);
        QCOMPARE(box.text(), QString("7km"));
    }

    // A read-only box reports no step directions and ignores both stepBy and the Up key. When only
    // the editor is read-only, Up still steps 3 to 4, but a typed "9" is refused.
    void readOnlyBoxNeverStepsReadOnlyEditorStillSteps() {
        Probe box;
        box.setValue(3);
        box.setReadOnly(true);
        QCOMPARE(box.stepEnabled(), QAbstractSpinBox::StepNone);
        box.stepBy(1);
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.value(), 3LL);

        QtLongLongSpinBox onlyText;
        onlyText.setValue(3);
        editOf(onlyText)->setReadOnly(true);
        QTest::keyClick(&onlyText, Qt::Key_Up);
        QCOMPARE(onlyText.value(), 4LL);
        QTest::keyClicks(&onlyText, "9");
        QCOMPARE(onlyText.text(), QString("4"));
    }

    // The uncommitted "41" is read before stepping, so the result is 42 rather than 0 + 1.
    void stepCommitsTypedTextFirst() {
        QtLongLongSpinBox box;
        editOf(box)->setText("41");
        box.stepBy(1);
        QCOMPARE(box.value(), 42LL);
    }
};

QTEST_MAIN(LongLongSpinBoxTest)
#include "qt_long_long_spin_box_qtest.moc"
