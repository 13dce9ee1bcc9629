// The check-list combo box, driven through its list and its text field.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "widgets/qt_check_combo_box.h"

namespace {

// Only the checkable and enabled flags are set, so the item can be ticked but not selected or
// edited; its state starts unticked unless given.
QStandardItem* checkItem(const QString& text, Qt::CheckState state = Qt::Unchecked) {
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(state);
    return item;
}

// qobject_cast gives null where the box's model is no QStandardItemModel, and the helpers below
// use the result unchecked, so they rely on the box keeping such a model.
QStandardItemModel* modelOf(QtCheckComboBox& box) { return qobject_cast<QStandardItemModel*>(box.model()); }

// Rows go in one at a time, so the box sees each append as a separate change of its model.
void addItems(QtCheckComboBox& box, const QStringList& texts) {
    for (const QString& t : texts) modelOf(box)->appendRow(checkItem(t));
}

// The box is editable, so the value it shows is its line edit's text.
QString shown(QtCheckComboBox& box) { return box.lineEdit()->text(); }

// Clicks item `row` of the open list in its centre.
void clickItem(QtCheckComboBox& box, int row) {
    // visualRect is only of use once the list is open and laid out, so callers open it first with
    // openList.
    QAbstractItemView* view = box.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(box.model()->index(row, 0)).center());
}

// Marked nodiscard so each caller checks that the list's window was exposed; clicks into a list
// not yet shown would miss their rows.
[[nodiscard]] bool openList(QtCheckComboBox& box) {
    box.showPopup();
    return QTest::qWaitForWindowExposed(box.view()->window());
}

// A box with its items in a window of its own.
struct Boxed {
    // The all-checked text is set before any item is added, so it is already known when the items
    // come in.
    explicit Boxed(const QStringList& texts, const QString& allCheckedText = QString())
        : box(new QtCheckComboBox(&window)) {
        box->setAllCheckedText(allCheckedText);
        addItems(*box, texts);
    }
    [[nodiscard]] bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // The window must stay declared before box: members are built in that order, and box's
    // initialiser takes the window's address as its parent, which also makes the window delete it.
    QWidget window;
    QtCheckComboBox* box;
};

} // namespace

class CheckComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty() {
        QtCheckComboBox box;
        QCOMPARE(shown(box), QString());
        QVERIFY(box.isEditable());
        QVERIFY(box.lineEdit()->isReadOnly());
        box.setCurrentText("x");
        box.updateText();
        // Even after setCurrentText, updateText leaves a box with no items showing nothing.
        QCOMPARE(shown(box), QString()); // the unknown text of an empty box
    }

    void tickingThroughTheListShowsTheTickedItems() {
        Boxed boxed({"P", "Q", "R"}, "P, Q, R");
        auto* box = boxed.box;
        QVERIFY(boxed.show());
        QSignalSpy overall(box, &QtCheckComboBox::globalCheckStateChanged);
        QVERIFY(openList(*box));

        clickItem(*box, 1);
        QCOMPARE(shown(*box), QString("Q"));
        clickItem(*box, 2);
        QCOMPARE(shown(*box), QString("Q, R"));
        QVERIFY2(box->view()->isVisible(), "the list stays open while ticking");
        clickItem(*box, 0);
        QCOMPARE(shown(*box), QString("P, Q, R"));
        for (int row = 0; row < 3; ++row) clickItem(*box, row);
        QCOMPARE(shown(*box), QString());
        QCOMPARE(modelOf(*box)->item(0)->checkState(), Qt::Unchecked);

        QList<int> states;
        for (const auto& args : overall) states << args.at(0).toInt();
        // One value per click in order: Q alone, then Q and R, then all three, then P, Q and R
        // unticked one by one; the test expects 1 while some are ticked, 2 when all are and 0 when
        // none is.
        QCOMPARE(states, (QList<int>{1, 1, 2, 1, 1, 0}));
    }

    // Wherever the row is clicked, on its check box included, one click
    // ticks or unticks it once.
    void everyClickTogglesOnce() {
        Boxed boxed({"P", "Q"});
        auto* box = boxed.box;
        QVERIFY(boxed.show());
        QVERIFY(openList(*box));
        QAbstractItemView* view = box->view();
        const QRect rect = view->visualRect(box->model()->index(1, 0));
        Qt::CheckState expected = Qt::Unchecked;
        // Clicks land at 13 points, from one pixel inside the row to 37 pixels in, covering the
        // check box and the start of the text; the expected state flips with each click.
        for (int x = rect.left() + 1; x < rect.left() + 40; x += 3) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, rect.center().y()));
            expected = expected == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            QCOMPARE(modelOf(*box)->item(1)->checkState(), expected);
            QCOMPARE(shown(*box), expected == Qt::Checked ? QString("Q") : QString());
        }
    }

    void partlyTickedItemMakesTheStateUnknown() {
        Boxed boxed({"P", "Q"});
        auto* box = boxed.box;
        QSignalSpy overall(box, &QtCheckComboBox::globalCheckStateChanged);
        // Changing states on the model directly, without the list, also emits
        // globalCheckStateChanged.
        modelOf(*box)->item(0)->setCheckState(Qt::Checked);
        modelOf(*box)->item(1)->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(overall.last().at(0).toInt(), 3);
        QCOMPARE(shown(*box), QString());
        QVERIFY(boxed.show());
        QVERIFY(openList(*box));
        // One click on a partly ticked item ticks it fully, which with P already ticked makes all
        // ticked.
        clickItem(*box, 1);
        QCOMPARE(modelOf(*box)->item(1)->checkState(), Qt::Checked);
        QCOMPARE(overall.last().at(0).toInt(), 2);
    }

    void setCheckedText_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("checked");
        // Names are split at ", " exactly: unknown names are skipped, a name given twice ticks
        // once, each item with that text is ticked, an empty text ticks only an item whose text is
        // empty, and "P,Q" is one name that matches no item.
        QTest::newRow("one") << QStringList{"P", "Q", "R"} << "Q" << QList<int>{1};
        QTest::newRow("unknown name") << QStringList{"P", "Q"} << "X, Q" << QList<int>{1};
        QTest::newRow("named twice") << QStringList{"P", "Q"} << "P, P" << QList<int>{0};
        QTest::newRow("same text twice") << QStringList{"P", "Q", "P"} << "P" << QList<int>{0, 2};
        QTest::newRow("empty") << QStringList{"P", "Q"} << "" << QList<int>{};
        QTest::newRow("empty item text") << QStringList{"P", ""} << "" << QList<int>{1};
        QTest::newRow("no blank after comma") << QStringList{"P", "Q"} << "P,Q" << QList<int>{};
    }
    void setCheckedText() {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QFETCH(QList<int>, checked);
        QtCheckComboBox box;
        addItems(box, items);
        box.setCheckedText(text);
        QList<int> got;
        for (int r = 0; r < items.size(); ++r)
            if (modelOf(box)->item(r)->checkState() == Qt::Checked) got << r;
        QCOMPARE(got, checked);
        QCOMPARE(shown(box), text); // shown as given until an item changes
    }

    void setCheckedTextUnticksNothing() {
        QtCheckComboBox box;
        addItems(box, {"P", "Q", "R"});
        modelOf(box)->item(0)->setCheckState(Qt::Checked);
        // setCheckedText only ticks, so P stays ticked while the shown text is R as given.
        box.setCheckedText("R");
        QCOMPARE(modelOf(box)->item(0)->checkState(), Qt::Checked);
        QCOMPARE(shown(box), QString("R"));
        modelOf(box)->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(shown(box), QString()); // all ticked, no all-checked text set
    }

    void clickIntoTheTextFieldOpensTheList() {
        Boxed boxed({"P", "Q"});
        auto* box = boxed.box;
        QVERIFY(boxed.show());
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        // QTRY_VERIFY waits, since the list may open only after the click's events are handled.
        QTRY_VERIFY(box->view()->isVisible());
    }

    void textCannotBeSelected() {
        QtCheckComboBox box;
        addItems(box, {"P", "Q"});
        box.setCheckedText("P, Q");
        // The line edit is read-only, yet the box must also refuse any selection made by code.
        box.lineEdit()->selectAll();
        QVERIFY(!box.lineEdit()->hasSelectedText());
        box.lineEdit()->setSelection(0, 2);
        QVERIFY(!box.lineEdit()->hasSelectedText());
    }

    // The text field is the box's value for its users: moving the current
    // item (wheel, arrow keys, choosing in the list) must not replace it
    // with an item's text, nor may Return add the text as an item.
    void currentItemNeverReplacesTheText() {
        Boxed boxed({"P", "Q", "R"}, "P, Q, R");
        auto* box = boxed.box;
        // The shown text here differs from the all-checked text, so a stray reset to either one
        // would show.
        box->setCheckedText("P, R");
        QVERIFY(boxed.show());
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());

        // In a plain combo box Down moves to the next item and shows its text.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(shown(*box), QString("P, R"));
        // A delta of -120 is one notch of the wheel turned downwards.
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        QCOMPARE(shown(*box), QString("P, R"));
        // Return in an editable combo box would normally insert the typed text as a new item; the
        // count must stay at three.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->count(), 3);
        QCOMPARE(shown(*box), QString("P, R"));

        QVERIFY(openList(*box));
        const int current = box->currentIndex();
        box->view()->setCurrentIndex(box->model()->index(current, 0));
        // Return in the open list chooses its current item and closes the list, yet ticks nothing
        // and keeps the text.
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(shown(*box), QString("P, R"));
        QCOMPARE(modelOf(*box)->item(1)->checkState(), Qt::Unchecked);
        box->setCurrentIndex(1);
        QCOMPARE(shown(*box), QString("P, R"));
    }
};

// QTEST_MAIN creates the application object that the widgets in these tests need.
QTEST_MAIN(CheckComboBoxTest)
#include "qt_check_combo_box_qtest.moc"
