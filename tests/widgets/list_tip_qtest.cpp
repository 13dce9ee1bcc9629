// A tool tip that lists names read from files within a screen: every name
// it has room for, whole and in order, in lines drawn within the screen's
// width; where the screen's height holds fewer, how many it left out.
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "support/hostile_files.h"
#include "widgets/drawn_name.h"
#include "widgets/list_tip.h"

namespace {

const QString kHeading = QStringLiteral("这些字段无法显示:");
const QString kLeftOut = QStringLiteral("… 另有 %1 个字段未列出");

QFont tipFont() { return QFont(QStringLiteral("WenQuanYi Micro Hei"), 10); }

QString tipOf(const QStringList& items, const QSize& room) {
    QWidget shownOn;
    return drawn::listTip(kHeading, items, kLeftOut, tipFont(), &shownOn, room);
}

// The size a tool tip of `text` is drawn at: a label in its font with the
// tool tip's margin and indent, and the pixel the tool tip adds.
QSize drawnSize(const QString& text) {
    QLabel tip;
    tip.setFont(tipFont());
    tip.setMargin(1 + tip.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &tip));
    tip.setIndent(1);
    tip.setText(text);
    return tip.sizeHint() + QSize(1, 0);
}

// What a tip lists (its lines joined again) and how many it says it left out.
struct Listed {
    QStringList items;
    int leftOut = 0;
};

Listed listedIn(QString tip) {
    Listed out;
    if (!tip.startsWith(kHeading + "\n"))
        return out;
    tip.remove(0, kHeading.size() + 1);
    const QRegularExpressionMatch note = QRegularExpression("\n… 另有 (\\d+) 个字段未列出$").match(tip);
    if (note.hasMatch()) {
        out.leftOut = note.captured(1).toInt();
        tip.chop(note.capturedLength());
        if (tip.endsWith(','))
            tip.chop(1); // more follow
    }
    out.items = tip.replace(",\n", ", ").remove('\n').split(", ");
    return out;
}

QStringList drawnItems(const QStringList& items) {
    QStringList out;
    for (const QString& item : items)
        out << drawn::name(item);
    return out;
}

QStringList numbered(const QString& pattern, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << pattern.arg(i);
    return out;
}

} // namespace

class ListTipTest : public QObject {
    Q_OBJECT

private slots:
    // At the room's edge: the most items the room holds are all listed;
    // one more and the last line counts those left out, and listing them
    // all would not have fitted. Each drawn within the room.
    void itemsFillTheRoomToItsEdge() {
        const QSize room(600, 300);
        int most = 0;
        while (most < 2000 && listedIn(tipOf(numbered("第%1个字段", most + 1), room)).leftOut == 0)
            ++most;
        QVERIFY2(most > 10 && most < 2000, qPrintable(QString::number(most)));
        for (int count : {most - 1, most, most + 1}) {
            const QStringList items = numbered("第%1个字段", count);
            const QString tip = tipOf(items, room);
            const Listed listed = listedIn(tip);
            QCOMPARE(listed.items.size() + listed.leftOut, count);
            QCOMPARE(listed.items, items.mid(0, listed.items.size()));
            QCOMPARE(listed.leftOut > 0, count > most);
            const QSize size = drawnSize(tip);
            QVERIFY2(size.width() <= room.width() && size.height() <= room.height(),
                     qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
        }
        const QString all = tipOf(numbered("第%1个字段", most + 1), QSize(room.width(), 100000));
        QCOMPARE(listedIn(all).leftOut, 0);
        QLabel line;
        line.setFont(tipFont());
        QVERIFY(drawnSize(all).height() > room.height() - line.fontMetrics().lineSpacing());
    }

    // An item wider than a line is broken over lines within the room, cut
    // as a name is drawn; line breaks, tabs, separators and direction
    // controls in an item are drawn as the state draws them, on its line and
    // in its order; markup stays text.
    void itemsAreDrawnPlainWithinTheWidth() {
        const QString wide(600, QLatin1Char('W'));
        const QStringList items{wide, "a\nb\tc\u2028d\u2029e\rf\u202Eg\u200Fh", "<b>粗</b>", "last"};
        const QSize room(400, 2000);
        const QString tip = tipOf(items, room);
        QVERIFY(!Qt::mightBeRichText(tip));
        const Listed listed = listedIn(tip);
        QCOMPARE(listed.leftOut, 0);
        QCOMPARE(listed.items, (QStringList{drawn::name(wide), "a↵b\\u0009c\\u2028d\\u2029e\\u000Df\\u202Eg\\u200Fh",
                                            "<b>粗</b>", "last"}));
        QVERIFY(tip.count('\n') > 3);
        QVERIFY(drawnSize(tip).width() <= room.width());
    }

    // A list a hostile file made: a hundred thousand names, or names of
    // characters that take no room. The tip lists what the screen holds and
    // counts the rest; its text is bounded by the screen, not by the list.
    void aFloodIsCountedWithinTheScreen_data() {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("100000 names") << numbered("f%1", 100000);
        QStringList invisible;
        for (int i = 0; i < 5000; ++i)
            invisible << QString(300, QChar(0x200B)) + QString::number(i);
        QTest::newRow("5000 names of zero-width spaces") << invisible;
    }
    void aFloodIsCountedWithinTheScreen() {
        QFETCH(QStringList, items);
        const QSize room(1366, 698);
        const zt::Deadline deadline("listing a flood");
        const QString tip = tipOf(items, room);
        const Listed listed = listedIn(tip);
        QVERIFY(listed.leftOut > 0);
        QCOMPARE(listed.items.size() + listed.leftOut, items.size());
        QCOMPARE(listed.items, drawnItems(items.mid(0, listed.items.size())));
        QVERIFY2(tip.size() < 100 * 1024, qPrintable(QString::number(tip.size())));
        const QSize size = drawnSize(tip);
        QVERIFY2(size.width() <= room.width() && size.height() <= room.height(),
                 qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
    }

    // Shown for the pointer: within the screen, above or below the pointer
    // (a tip over it would hide as it shows), so a pointer in the middle
    // leaves room for fewer than one near the bottom. With no items, the
    // widget's own tool tip.
    void theTipKeepsClearOfThePointer() {
        QWidget widget;
        widget.setToolTip(QStringLiteral("own"));
        widget.resize(200, 20);
        drawn::ListTip tip(&widget, kHeading, kLeftOut);
        const QStringList items = numbered("第%1个字段", 2000);
        tip.setItems(items);
        const QRect screen = widget.screen()->availableGeometry();
        const auto shownAt = [&](int y) {
            const QPoint at(screen.left() + 10, y);
            QHelpEvent help(QEvent::ToolTip, widget.mapFromGlobal(at), at);
            QApplication::sendEvent(&widget, &help);
            const QString text = help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return text;
        };
        int listedBefore = 0;
        for (int y : {screen.center().y(), screen.bottom() - 10}) {
            const QString text = shownAt(y);
            const Listed listed = listedIn(text);
            QCOMPARE(listed.items.size() + listed.leftOut, items.size());
            QVERIFY(listed.items.size() > listedBefore);
            listedBefore = listed.items.size();
            QVERIFY2(drawnSize(text).height() < qMax(y - screen.top(), screen.bottom() - y),
                     qPrintable(QString("%1 px high for the pointer at %2").arg(drawnSize(text).height()).arg(y)));
        }
        tip.setItems({});
        QCOMPARE(shownAt(screen.center().y()), QStringLiteral("own"));
    }
};

QTEST_MAIN(ListTipTest)
#include "list_tip_qtest.moc"
