// The weight of an edit's document followed through its changes, at the cost
// of the lines each touches: after every way text comes in and goes out,
// joining and splitting runs and lines, and after undo and redo, it is the
// weight of the whole document; so as the flow adds lines one at a time.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

#include "widgets/quick_wrap.h"

namespace {

constexpr int kBound = quickwrap::kRunChars;

// `count` hexadecimal digits, one unbroken run.
QString digits(int count) {
    const QString sixteen = QStringLiteral("0123456789ABCDEF");
    return sixteen.repeated(count / 16 + 1).left(count);
}

// Three long runs on three lines, a short line between each two.
QString threeRuns() {
    return digits(kBound) + QStringLiteral("\n7A 7A\n") + digits(kBound / 2) + QStringLiteral(" ") +
           digits(kBound / 2) + QStringLiteral("\n0A\n") + digits(kBound);
}
const int kFirstEnd = kBound;                     // the end of the first line
const int kThirdLine = kBound + 7;                // the start of the third line
const int kMiddleBlank = kThirdLine + kBound / 2; // the blank on it

// `doc`'s cursor over [from, to).
QTextCursor span(QTextDocument& doc, int from, int to) {
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    return c;
}

// The edits, by name.
const std::map<QString, std::function<void(QTextDocument&)>>& edits() {
    static const std::map<QString, std::function<void(QTextDocument&)>> all = {
        {"join runs on a line", [](QTextDocument& d) { span(d, kMiddleBlank, kMiddleBlank + 1).removeSelectedText(); }},
        {"split a run", [](QTextDocument& d) { span(d, 100, 100).insertText(QStringLiteral(" ")); }},
        {"split a line", [](QTextDocument& d) { span(d, 100, 100).insertText(QStringLiteral("\n")); }},
        {"join lines", [](QTextDocument& d) { span(d, kFirstEnd, kThirdLine).removeSelectedText(); }},
        {"lines for lines",
         [](QTextDocument& d) {
             span(d, 10, kMiddleBlank + 10).insertText(QStringLiteral("1\n2\n3\n") + digits(kBound) + "\n4");
         }},
        {"lines at the start", [](QTextDocument& d) { span(d, 0, 0).insertText(digits(kBound) + "\n\n"); }},
        {"first line away", [](QTextDocument& d) { span(d, 0, d.firstBlock().next().position()).removeSelectedText(); }},
        {"last line away",
         [](QTextDocument& d) { span(d, d.lastBlock().position() - 1, d.characterCount() - 1).removeSelectedText(); }},
        {"all away", [](QTextDocument& d) { span(d, 0, d.characterCount() - 1).removeSelectedText(); }},
        {"all for one run", [](QTextDocument& d) { span(d, 0, d.characterCount() - 1).insertText(digits(2 * kBound)); }},
        {"cleared", [](QTextDocument& d) { d.clear(); }},
        {"set anew", [](QTextDocument& d) { d.setPlainText(QStringLiteral("7A\n") + digits(kBound + 1)); }},
    };
    return all;
}

} // namespace

class QuickWrapFollowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTextEdit> edit;
    quickwrap::DocumentWeight weight;

    QTextDocument& doc() { return *edit->document(); }
    long long wholeWeight() { return quickwrap::weightOf(doc().toPlainText()); }

private slots:
    void init() {
        edit = std::make_unique<QTextEdit>();
        edit->setPlainText(threeRuns());
        weight.recount(doc());
        connect(&doc(), &QTextDocument::contentsChange, edit.get(),
                [this](int position, int, int added) { weight.follow(doc(), position, added); });
    }
    void cleanup() { edit.reset(); }

    void followsToTheWeightOfTheWhole_data() {
        QTest::addColumn<QString>("edit");
        for (const auto& e : edits())
            QTest::newRow(qPrintable(e.first)) << e.first;
    }
    void followsToTheWeightOfTheWhole() {
        QFETCH(QString, edit);
        QCOMPARE(weight.total(), wholeWeight());
        edits().at(edit)(doc());
        QCOMPARE(weight.total(), wholeWeight());
        // A document set anew or cleared forgets what it could undo.
        if (!doc().isUndoAvailable())
            return;
        doc().undo();
        QCOMPARE(doc().toPlainText(), threeRuns());
        QCOMPARE(weight.total(), wholeWeight());
        doc().redo();
        QVERIFY(doc().toPlainText() != threeRuns());
        QCOMPARE(weight.total(), wholeWeight());
    }

    // Lines added at the end one at a time, as the flow adds its frames,
    // and taken away from the start, as a pane past its limits drops them.
    void followsLinesAddedAndDropped() {
        edit->clear();
        const QString lines[] = {digits(kBound / 4), QStringLiteral("78 78 0D 0A"), digits(kBound), QString(),
                                 digits(kBound + 1)};
        for (const QString& line : lines) {
            QTextCursor end(&doc());
            end.movePosition(QTextCursor::End);
            end.insertText(line + '\n');
            QCOMPARE(weight.total(), wholeWeight());
        }
        while (doc().blockCount() > 1) {
            span(doc(), 0, doc().firstBlock().next().position()).removeSelectedText();
            QCOMPARE(weight.total(), wholeWeight());
        }
        QCOMPARE(weight.total(), 0);
    }
};

QTEST_MAIN(QuickWrapFollowTest)
#include "quick_wrap_qtest.moc"
