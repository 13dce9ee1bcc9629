// The number-base converter dialog, driven by object name.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tools/bin_form.h"
#include "dialog_support.h"

// Drives BinForm as a user would, through widgets found by object name. Each test gets a fresh
// form.
class BinFormTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // QPointer becomes null once the form is deleted, so tests can observe delete-on-close.
    QPointer<BinForm> form;
    QLineEdit* edIn = nullptr;
    QLineEdit* edOut = nullptr;
    QComboBox* cbIn = nullptr;
    QComboBox* cbOut = nullptr;
    QLabel* lbMsg = nullptr;

    // The input base is picked before the output base, because only picking the output base
    // converts (see onlyTheOutputBaseConverts).
    void convert(const QString& in, const QString& inItem, const QString& outItem) {
        edIn->setText(in);
        QVERIFY(zt::pickItem(cbIn, inItem));
        QVERIFY(zt::pickItem(cbOut, outItem));
    }

private slots:
    void init() {
        window = new QWidget;
        // The form is a child of window, so cleanup's delete of window also removes a form that
        // the test did not close.
        form = new BinForm(window);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        edIn = form->findChild<QLineEdit*>("edIn");
        edOut = form->findChild<QLineEdit*>("edOut");
        cbIn = form->findChild<QComboBox*>("cbIn");
        cbOut = form->findChild<QComboBox*>("cbOut");
        lbMsg = form->findChild<QLabel*>("lbMsg");
        // A renamed or missing widget fails here instead of crashing later on a null pointer.
        QVERIFY(edIn && edOut && cbIn && cbOut && lbMsg);
    }
    void cleanup() { delete window; }

    void opensEmptyWithHint() {
        QCOMPARE(form->objectName(), QString("BinForm"));
        QCOMPARE(form->windowTitle(), QString("二进制转换"));
        QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(edOut->isReadOnly());
        QVERIFY(edIn->text().isEmpty());
        QCOMPARE(lbMsg->text(), QString("小写的a-z为64进制, 大写A-Z为16进制"));
        for (QComboBox* cb : {cbIn, cbOut}) {
            // 63 items cover bases 2 to 64, so the item index is the base minus 2: index 14 is
            // base 16.
            QCOMPARE(cb->count(), 63);
            QCOMPARE(cb->itemText(0), QString("2进制"));
            QCOMPARE(cb->itemText(14), QString("16进制"));
            QCOMPARE(cb->itemText(62), QString("64进制"));
            QCOMPARE(cb->currentIndex(), 0);
            QVERIFY(!cb->isEditable());
        }
    }

    void typingAcceptsOnlyDigitCharacters() {
        edIn->setFocus();
        // '-', the blank, '.' and '?' are rejected. Letters of both cases, digits, '!' and '#' are
        // the digit characters and are kept.
        QTest::keyClicks(edIn, "F-f 9.!?#z");
        QCOMPARE(edIn->text(), QString("Ff9!#z"));
    }

    void pickingTheBasesConvertsTheNumber_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("inItem");
        QTest::addColumn<QString>("outItem");
        QTest::addColumn<QString>("out");
        QTest::newRow("FF to base 2") << "FF" << "16进制" << "2进制" << "11111111";
        // 255 = 3 * 64 + 63, and 63 is '#', so the result is "3#".
        QTest::newRow("FF to base 64") << "FF" << "16进制" << "64进制" << "3#";
        QTest::newRow("# to base 10") << "#" << "64进制" << "10进制" << "63";
        QTest::newRow("2^64 exactly") << "18446744073709551616" << "10进制" << "16进制" << "10000000000000000";
        QTest::newRow("leading zeros") << "000101" << "2进制" << "10进制" << "5";
        QTest::newRow("zeros") << "000" << "2进制" << "64进制" << "0";
        QTest::newRow("z in base 62") << "z" << "62进制" << "10进制" << "61";
    }
    void pickingTheBasesConvertsTheNumber() {
        QFETCH(QString, in);
        QFETCH(QString, inItem);
        QFETCH(QString, outItem);
        QFETCH(QString, out);
        convert(in, inItem, outItem);
        QCOMPARE(edOut->text(), out);
        // Every successful conversion leaves the message label empty.
        QCOMPARE(lbMsg->text(), QString());
    }

    // A refused number has no conversion: the output keeps the last one and
    // lbMsg says why, whether the refusal comes from picking the input base
    // or the output base.
    void refusesDigitsOfAnotherBaseAndKeepsTheOutput() {
        // Establishes a known output, so the test can check that refusals leave it untouched.
        convert("FF", "16进制", "2进制");
        QCOMPARE(edOut->text(), QString("11111111"));

        edIn->setText("ff"); // "f" is digit 41
        QVERIFY(zt::pickItem(cbOut, "10进制"));
        QCOMPARE(lbMsg->text(), QString("您输入的数字并非16进制"));
        QCOMPARE(edOut->text(), QString("11111111"));

        QVERIFY(zt::pickItem(cbIn, "16进制"));
        QCOMPARE(lbMsg->text(), QString("您输入的数字并非16进制"));
        QCOMPARE(edOut->text(), QString("11111111"));

        // Picking an input base under which the text is valid clears the message but does not
        // convert.
        QVERIFY(zt::pickItem(cbIn, "61进制"));
        QCOMPARE(lbMsg->text(), QString());
        QCOMPARE(edOut->text(), QString("11111111"));
        edIn->setText("z");
        // 'z' is digit 61, one past the largest digit of base 61, so the number is refused under
        // that base.
        QVERIFY(zt::pickItem(cbOut, "10进制"));
        QCOMPARE(lbMsg->text(), QString("您输入的数字并非61进制"));
        QCOMPARE(edOut->text(), QString("11111111"));

        // The next success replaces the output and clears the message.
        edIn->setText("FF");
        // The input base is already base 16 at this point, but it is picked again before the
        // output.
        QVERIFY(zt::pickItem(cbIn, "16进制"));
        QVERIFY(zt::pickItem(cbOut, "10进制"));
        QCOMPARE(edOut->text(), QString("255"));
        QCOMPARE(lbMsg->text(), QString());
    }

    void emptyInputIsRefused() {
        // On opening, the input base is item 0 (base 2), so the refusal of the empty text names
        // base 2 and nothing is converted.
        QVERIFY(zt::pickItem(cbOut, "10进制"));
        QCOMPARE(lbMsg->text(), QString("您输入的数字并非2进制"));
        QVERIFY(edOut->text().isEmpty());
        // 777 in base 8 is 7 * 64 + 7 * 8 + 7 = 511.
        convert("777", "8进制", "10进制");
        edIn->clear();
        QVERIFY(zt::pickItem(cbOut, "16进制"));
        // The cleared input is refused under the base picked last for input, and the previous
        // output stays.
        QCOMPARE(lbMsg->text(), QString("您输入的数字并非8进制"));
        QCOMPARE(edOut->text(), QString("511"));
    }

    void onlyTheOutputBaseConverts() {
        convert("777", "8进制", "10进制");
        QCOMPARE(edOut->text(), QString("511"));
        edIn->setText("1");
        // Picking input bases, including a change from 8 to 2, leaves the output of the last
        // conversion in place.
        QVERIFY(zt::pickItem(cbIn, "8进制"));
        QVERIFY(zt::pickItem(cbIn, "2进制"));
        QCOMPARE(edOut->text(), QString("511"));
        // Picking the current output item again converts again.
        QVERIFY(zt::pickItem(cbOut, "10进制"));
        // "1" in base 2 is 1 in base 10.
        QCOMPARE(edOut->text(), QString("1"));
    }

    void aLongResultShowsItsLeadingDigits() {
        // 2^128 in base 2: 129 digits, far wider than the box.
        convert("340282366920938463463374607431768211456", "10进制", "2进制");
        QCOMPARE(edOut->text(), "1" + QString(128, '0'));
        // The cursor is at the start, and its rectangle lying inside the box shows that the
        // leading digits are the part on view.
        QCOMPARE(edOut->cursorPosition(), 0);
        const QRect cursor = edOut->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(edOut->rect().contains(cursor.center()), "the first digit is scrolled out of view");
    }

    void returnInTheInputKeepsTheDialog_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void returnInTheInputKeepsTheDialog() {
        QFETCH(int, key);
        // Activation and focus make the key clicks reach edIn, where Return or Enter would
        // otherwise reach a default button.
        form->activateWindow();
        edIn->setFocus();
        QTest::keyClicks(edIn, "FF");
        QTest::keyClick(edIn, Qt::Key(key));
        // A non-null QPointer shows that the key neither closed nor deleted the dialog.
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(edIn->text(), QString("FF"));
        // Escape still closes it.
        QTest::keyClick(edIn, Qt::Key_Escape);
        // QTRY_VERIFY keeps polling while events run, because the deletion may complete on a later
        // turn of the event loop.
        QTRY_VERIFY(form.isNull());
    }

    void closeButtonDeletesTheDialog() {
        zt::closeDialog(form, zt::CloseBy::Button, QDialogButtonBox::Close);
        QTRY_VERIFY(form.isNull());
    }

    void modalRunEndsAndDeletesOnClose_data() {
        QTest::addColumn<int>("how");
        // The CloseBy values are stored in the column as int and turned back into zt::CloseBy when
        // the test runs.
        QTest::newRow("Close button") << int(zt::CloseBy::Button);
        QTest::newRow("window close") << int(zt::CloseBy::Window);
        QTest::newRow("Escape") << int(zt::CloseBy::Escape);
    }
    void modalRunEndsAndDeletesOnClose() {
        QFETCH(int, how);
        // The shown form is hidden first, so the modal run starts from a hidden dialog.
        form->hide();
        QVERIFY(zt::execClosesAndDeletes(form, zt::CloseBy(how)));
    }
};

QTEST_MAIN(BinFormTest)
#include "bin_form_qtest.moc"
