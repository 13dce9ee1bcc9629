// The input box under a frame typed as one run of digits: it wraps anywhere
// once its lines hold runs it could not break at blanks quickly, one long
// run or many together, whichever way the lines came in, and at word
// boundaries again once they weigh half as much; keys back and forth at
// either bound leave its mode; frames of up to 2 KB, in every notation, wrap
// as ever.
#include <memory>

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <QtTest>

#include "app/mainform.h"
#include "app/message_boxes.h"
#include "config/base_folder.h"
#include "gui_test_main.h"
#include "support/config_tree.h"
#include "support/sample_frames.h"
#include "widgets/quick_wrap.h"
#include "window_support.h"

using zt::child;

namespace {

constexpr QTextOption::WrapMode kOrdinary = QTextOption::WrapAtWordBoundaryOrAnywhere;
constexpr QTextOption::WrapMode kAnywhere = QTextOption::WrapAnywhere;

// `count` hexadecimal digits, one unbroken run.
QString digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char("0123456789ABCDEF"[i % 16]);
    return text;
}

// The longest frame there is (65,541 bytes) typed without blanks.
const int kLongestLine = 131082;

// `bytes` bytes of a frame, `separator` between two.
QString frameLine(int bytes, const QString& separator) {
    QStringList parts;
    for (int i = 0; i < bytes; ++i)
        parts << QStringLiteral("7A");
    return parts.join(separator);
}

void pressKeys(QTextEdit* box, QKeySequence::StandardKey key) {
    const QKeySequence seq(key);
    QTest::keySequence(box, seq);
}

} // namespace

class InputBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ConfigTree> tree;
    std::unique_ptr<MainForm> w;
    QTextEdit* box = nullptr;

    // Puts `line` into the box the way `how` names.
    void putIn(const QString& how, const QString& line) {
        if (how == "paste") {
            QApplication::clipboard()->setText(line);
            pressKeys(box, QKeySequence::Paste);
        } else if (how == "drop") {
            QMimeData data;
            data.setText(line);
            QWidget* view = box->viewport();
            const QPoint at = view->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &drop);
        } else if (how == "flow") {
            emit w->singalSendInboxMessage(line + "\n");
        } else if (how == "setPlainText") {
            box->setPlainText(line);
        } else if (how == "typing") {
            // The last character typed onto a line that holds all the others.
            box->setPlainText(line.left(line.size() - 1));
            QCOMPARE(box->wordWrapMode(), kOrdinary);
            box->moveCursor(QTextCursor::End);
            QTest::keyClicks(box, line.right(1));
        } else if (how == "undo") {
            box->setPlainText(line);
            pressKeys(box, QKeySequence::SelectAll);
            pressKeys(box, QKeySequence::Delete);
            QCOMPARE(box->wordWrapMode(), kOrdinary);
            pressKeys(box, QKeySequence::Undo);
        } else {
            QFAIL(qPrintable("no way in named " + how));
        }
    }

    // Takes the line out of the box the way `how` names.
    void takeOut(const QString& how) {
        if (how == "select all, Delete") {
            pressKeys(box, QKeySequence::SelectAll);
            pressKeys(box, QKeySequence::Delete);
        } else if (how == "清除全部") {
            child<QAction>(*w, "actionClearAll")->trigger();
        } else if (how == "setPlainText") {
            box->setPlainText(zt::kSampleFrames[0]);
        } else if (how == "Backspace over the line") {
            // The last line selected from its end to its start.
            QTextCursor line = box->textCursor();
            line.movePosition(QTextCursor::End);
            line.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            box->setTextCursor(line);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (how == "redo") {
            pressKeys(box, QKeySequence::Redo);
        } else {
            QFAIL(qPrintable("no way out named " + how));
        }
    }

private slots:
    void initTestCase() { Zuno::MessageBoxes::setUnattended(true); }
    void init() {
        tree = std::make_unique<zt::ConfigTree>();
        Zuno::setBaseFolder(tree->root());
        Zuno::MessageBoxes::reset();
        w = std::make_unique<MainForm>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        box = child<QTextEdit>(*w, "teIn");
        box->setFocus();
        box->moveCursor(QTextCursor::End);
    }
    void cleanup() {
        w.reset();
        Zuno::setBaseFolder(QString());
        tree.reset();
    }

    // Every way a line comes in and goes out. "typing" types the last digit
    // of a run one above the bound.
    void wrapsAnywhereWhileTheLineIsThere_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("line");
        const QString longest = digits(kLongestLine);
        QTest::newRow("paste, keys") << "paste" << "select all, Delete" << longest;
        QTest::newRow("drop, 清除全部") << "drop" << "清除全部" << longest;
        QTest::newRow("flow, setPlainText") << "flow" << "setPlainText" << longest;
        QTest::newRow("setPlainText, 清除全部") << "setPlainText" << "清除全部" << longest;
        QTest::newRow("typing, Backspace") << "typing" << "Backspace over the line" << digits(quickwrap::kRunChars + 1);
        QTest::newRow("undo, redo") << "undo" << "redo" << longest;
    }
    void wrapsAnywhereWhileTheLineIsThere() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QFETCH(QString, line);
        QCOMPARE(box->wordWrapMode(), kOrdinary);
        putIn(in, line);
        QVERIFY(box->toPlainText().contains(line));
        QCOMPARE(box->wordWrapMode(), kAnywhere);
        takeOut(out);
        QVERIFY(!box->toPlainText().contains(line));
        QCOMPARE(box->wordWrapMode(), kOrdinary);
    }

    // A line pasted under the sample frames: frames of 2 KB in any notation
    // keep the ordinary wrapping, and so does a run up to the bound.
    void wrapsAnywhereOnlyPastTheBound_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("anywhere");
        QTest::newRow("2 KB, digits") << frameLine(2048, QString()) << false;
        QTest::newRow("2 KB, blanks") << frameLine(2048, QStringLiteral(" ")) << false;
        QTest::newRow("2 KB, 0x and commas") << "0x" + frameLine(2048, QStringLiteral(",0x")) << false;
        QTest::newRow("run below the bound") << digits(quickwrap::kRunChars - 1) << false;
        QTest::newRow("run at the bound") << digits(quickwrap::kRunChars) << false;
        QTest::newRow("run above the bound") << digits(quickwrap::kRunChars + 1) << true;
        QTest::newRow("longest frame, blanks") << frameLine(65541, QStringLiteral(" ")) << false;
    }
    void wrapsAnywhereOnlyPastTheBound() {
        QFETCH(QString, line);
        QFETCH(bool, anywhere);
        putIn("paste", "\n" + line + "\n");
        QVERIFY(box->toPlainText().split('\n').contains(line));
        QCOMPARE(box->wordWrapMode(), anywhere ? kAnywhere : kOrdinary);
    }

    // Lines under the sample frames, each below the bound, pasted at once or
    // added by the flow one at a time: the box wraps anywhere once they weigh
    // more than one run at the bound together (16 runs of a quarter of it
    // weigh as much), and at word boundaries again once enough of them are
    // taken out, one at a time from the last, that they weigh half of it or
    // less (8 such runs).
    void weighsAllItsLinesTogether_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("outToOrdinary");
        const QString quarter = digits(quickwrap::kRunChars / 4);
        const QString atTheBound = digits(quickwrap::kRunChars);
        QTest::newRow("paste, 16 quarters") << "paste" << 16 << quarter << 0;
        QTest::newRow("paste, 17 quarters") << "paste" << 17 << quarter << 9;
        QTest::newRow("flow, 17 quarters") << "flow" << 17 << quarter << 9;
        QTest::newRow("paste, 50 runs at the bound") << "paste" << 50 << atTheBound << 50;
        QTest::newRow("flow, 2 runs at the bound") << "flow" << 2 << atTheBound << 2;
        QTest::newRow("paste, 200 frames of 2 KB, blanks") << "paste" << 200 << frameLine(2048, QStringLiteral(" ")) << 0;
    }
    void weighsAllItsLinesTogether() {
        QFETCH(QString, in);
        QFETCH(int, count);
        QFETCH(QString, line);
        QFETCH(int, outToOrdinary);
        if (in == "paste") {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines << line;
            putIn(in, "\n" + lines.join('\n'));
        } else {
            // The mode follows each line as the flow adds it: all but the
            // last weigh at most one run at the bound.
            for (int i = 0; i < count; ++i) {
                QCOMPARE(box->wordWrapMode(), kOrdinary);
                putIn(in, line);
            }
        }
        QCOMPARE(box->toPlainText().count(line), count);
        for (int out = 0; out < outToOrdinary; ++out) {
            QCOMPARE(box->wordWrapMode(), kAnywhere);
            QTextDocument* doc = box->document();
            QTextCursor last = doc->find(line, doc->characterCount(), QTextDocument::FindBackward);
            QVERIFY(!last.isNull());
            last.removeSelectedText();
        }
        QCOMPARE(box->toPlainText().count(line), count - outToOrdinary);
        QCOMPARE(box->wordWrapMode(), kOrdinary);
    }

    // Frames of 2 KB typed with blanks and sixteen typed as digits alone: at
    // the bound together. The first key past it makes the box wrap anywhere,
    // and the keys back and forth after it leave it so; once eight of the
    // sixteen are gone it wraps at blanks, and the same keys leave it so.
    void keysBackAndForthChangeTheModeOnce_data() {
        QTest::addColumn<QString>("forth");
        QTest::addColumn<QString>("back");
        QTest::newRow("paste a 17th, Ctrl+Z") << "paste a 17th" << "Ctrl+Z";
        QTest::newRow("a digit, Backspace") << "a digit" << "Backspace";
    }
    void keysBackAndForthChangeTheModeOnce() {
        QFETCH(QString, forth);
        QFETCH(QString, back);
        const QString digitsFrame = frameLine(2048, QString());
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << frameLine(2048, QStringLiteral(" "));
        for (int i = 0; i < 16; ++i)
            lines << digitsFrame;
        box->setPlainText(lines.join('\n'));
        QApplication::clipboard()->setText("\n" + digitsFrame);
        const auto press = [&](const QString& key) {
            box->moveCursor(QTextCursor::End);
            if (key == "paste a 17th")
                pressKeys(box, QKeySequence::Paste);
            else if (key == "Ctrl+Z")
                pressKeys(box, QKeySequence::Undo);
            else if (key == "a digit")
                QTest::keyClicks(box, QStringLiteral("7"));
            else
                QTest::keyClick(box, Qt::Key_Backspace);
        };
        QCOMPARE(box->wordWrapMode(), kOrdinary);
        press(forth);
        QCOMPARE(box->wordWrapMode(), kAnywhere);
        for (int i = 0; i < 3; ++i) {
            press(back);
            QCOMPARE(box->toPlainText(), lines.join('\n'));
            QCOMPARE(box->wordWrapMode(), kAnywhere);
            press(forth);
            QCOMPARE(box->wordWrapMode(), kAnywhere);
        }
        press(back);
        // Eight of the sixteen out at once: half the bound.
        QTextCursor eight = box->textCursor();
        eight.movePosition(QTextCursor::End);
        eight.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor, 8);
        eight.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        eight.removeSelectedText();
        QCOMPARE(box->toPlainText().count(digitsFrame), 8);
        QCOMPARE(box->wordWrapMode(), kOrdinary);
        for (int i = 0; i < 3; ++i) {
            press(forth);
            QCOMPARE(box->wordWrapMode(), kOrdinary);
            press(back);
            QCOMPARE(box->toPlainText().count(digitsFrame), 8);
            QCOMPARE(box->wordWrapMode(), kOrdinary);
        }
    }
};

ZT_GUI_TEST_MAIN(InputBoxTest)
#include "input_box_qtest.moc"
