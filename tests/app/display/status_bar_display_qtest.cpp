// The main window on a desktop: a window manager frames it, narrows it,
// maximises and restores it. Whatever width it is given, its status bar ends
// within it and the connection state is fitted anew to the room it has: whole
// where that holds it, else with its words and its reason whole, the address
// shortened in its middle and the whole state in its tool tip.

#include <chrono>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QtTest>

#include "app/gui_test_main.h"
#include "app/mainform.h"
#include "app/message_boxes.h"
#include "config/base_folder.h"
#include "support/config_tree.h"
#include "support/name_servers.h"
#include "widgets/elided_label.h"

namespace {

const QString kFont = QStringLiteral("WenQuanYi Micro Hei");

// A host name of 130 characters: the state that names it is wider than a
// laptop's window; a 1366 px screen holds it whole, a 1024 px one does not.
const QString kHost = QStringLiteral("tracking-platform-ingress-0a1b2c3d4e5f6a7b8c9d.internal-load-balancer-production"
                                     ".ap-southeast-1.compute.cloud-provider.example.com");

// The words and the reason of the state of a host the name server knows
// not.
const QString kUnresolved = QStringLiteral("无法解析服务器地址: ");
QString notFound() {
    const std::error_code ec = asio::error::host_not_found;
    return " (" + QString::fromStdString(ec.message()) + ")";
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

} // namespace

class StatusBarDisplayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ConfigTree> tree;

    // What is wrong with the state as `w` shows it now; `whole` is the state
    // its words start (`head`) and its reason ends (`tail`).
    static QStringList stateProblems(MainForm& w, const QString& head, const QString& tail, const QString& whole) {
        QStringList out;
        auto* state = w.findChild<QLabel*>("lbConnState");
        const QRect bar = w.statusBar()->geometry();
        if (bar.right() >= w.width())
            out << QString("bar %1 px wide in a window of %2").arg(bar.width()).arg(w.width());
        const int stateEnd = state->mapTo(&w, QPoint(state->width(), 0)).x();
        if (stateEnd > w.width())
            out << QString("state ends at %1 in a window of %2").arg(stateEnd).arg(w.width());
        const QString shown = state->text();
        const int drawn = state->fontMetrics().horizontalAdvance(shown);
        if (drawn > state->contentsRect().width())
            out << QString("%1 px of text in %2 px").arg(drawn).arg(state->contentsRect().width());
        if (!shown.startsWith(head) || !shown.endsWith(tail))
            out << "words or reason cut: " + shown;
        if (shown != whole && state->toolTip() != whole)
            out << "shortened without the whole as tool tip: " + state->toolTip();
        if (shown == whole && !state->toolTip().isEmpty())
            out << "whole with a tool tip";
        return out;
    }

private slots:
    void initTestCase() {
        QApplication::setStyle("Fusion");
        QVERIFY2(QFontInfo(QFont(kFont, 9)).family() == kFont, "the font is not installed");
        QApplication::setFont(QFont(kFont, 9));
        Zuno::MessageBoxes::setUnattended(true);
        MainForm::registerSignalTypes();
        tree = std::make_unique<zt::ConfigTree>();
        QVERIFY(tree->copyFolder(qEnvironmentVariable("ZUNO_SOURCE_DIR") + "/conf", "conf"));
        Zuno::setBaseFolder(tree->root());
    }
    void cleanupTestCase() { Zuno::setBaseFolder(QString()); }

// Waits until the state fits as stateProblems sees it, else fails with what is wrong.
#define FITS(step)                                                                                  \
    QTRY_VERIFY2(stateProblems(w, head, tail, whole).isEmpty(),                                    \
                 qPrintable(QString(step) + ": " + stateProblems(w, head, tail, whole).join("; ")))

    // The window widens for a long state, then takes other widths, one step
    // after another: after each the state fits the room it has, whole where
    // the window is as wide as it widened to.
    void stateFitsEveryWidthTheWindowTakes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("narrowed, maximised, restored, widened")
            << QStringList{"narrow", "maximise", "restore", "widen"};
        QTest::newRow("maximised and restored") << QStringList{"maximise", "restore"};
    }
    void stateFitsEveryWidthTheWindowTakes() {
        QFETCH(QStringList, steps);
        MainForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setResolver(&zt::unknownName);
        w.findChild<QLineEdit*>("edtIp")->setText(kHost);
        // The size the window opens at, once it has taken it.
        settle();
        const int opened = w.width();
        QMetaObject::invokeMethod(&w, "on_btnConnect_clicked");
        QVERIFY(w.waitForConnectionEnd(std::chrono::seconds(10)));
        const QString head = kUnresolved;
        const QString tail = notFound();
        const QString whole = head + kHost + tail;
        auto* state = w.findChild<QLabel*>("lbConnState");
        QTRY_VERIFY2(state->text().startsWith(head), qPrintable(state->text()));
        // Widened for the state, within the screen: whole where that holds it.
        const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
        QTRY_VERIFY2(w.width() > opened && (state->text() == whole || w.frameGeometry().width() == screen),
                     qPrintable(QString("%1 px: %2").arg(w.frameGeometry().width()).arg(state->text())));
        settle();
        FITS("widened for the state");
        const int wide = w.width();
        const bool wholeWhenWide = state->text() == whole;
        const int narrow = std::max(800, w.minimumWidth());
        QVERIFY(narrow < wide);

        for (const QString& step : steps) {
            const int before = w.width();
            if (step == "narrow") {
                w.resize(narrow, w.height());
                QTRY_COMPARE(w.width(), narrow);
            } else if (step == "maximise") {
                w.showMaximized();
                QTRY_VERIFY(w.isMaximized() && w.width() > wide);
            } else if (step == "restore") {
                w.showNormal();
                QTRY_VERIFY(!w.isMaximized() && w.width() < before);
            } else {
                w.resize(wide, w.height());
                QTRY_COMPARE(w.width(), wide);
            }
            settle();
            FITS(step);
            if (wholeWhenWide && w.width() >= wide)
                QCOMPARE(state->text(), whole);
            else if (w.width() < wide)
                QVERIFY2(state->text() != whole, qPrintable(state->text()));
        }
    }

    // The program in a folder of a long name (under a Downloads folder,
    // say), at the size it opens at: the message that the log was cleared,
    // which stays, leaves the state its words and its reason, and is drawn
    // shortened in its middle, whole in its tool tip, a line between it and
    // the state.
    void aLongMessageLeavesTheStateItsWordsAndReason_data() {
        QTest::addColumn<int>("folder"); // characters of the logs folder named
        QTest::newRow("86 characters") << 86;
        QTest::newRow("109 characters") << 109;
    }
    void aLongMessageLeavesTheStateItsWordsAndReason() {
        QFETCH(int, folder);
        QString base = tree->root() + "/Downloads/zuno-terminal-simulator-";
        base += QString("x").repeated(folder - 5 - base.size());
        QVERIFY(tree->copyFolder(qEnvironmentVariable("ZUNO_SOURCE_DIR") + "/conf",
                                 base.mid(tree->root().size() + 1) + "/conf"));
        Zuno::setBaseFolder(base);
        struct Restore {
            QString root;
            ~Restore() { Zuno::setBaseFolder(root); }
        } restore{tree->root()};
        MainForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setResolver(&zt::unknownName);
        w.findChild<QLineEdit*>("edtIp")->setText("gps.example.com");
        QMetaObject::invokeMethod(&w, "on_btnConnect_clicked");
        QVERIFY(w.waitForConnectionEnd(std::chrono::seconds(10)));
        const QString head = kUnresolved;
        const QString tail = notFound();
        const QString whole = head + "gps.example.com" + tail;
        QMetaObject::invokeMethod(&w, "on_actionClearLog_triggered");
        const QString message = base + "/logs" + "目录下日志清理完成!";
        QCOMPARE(w.statusBar()->currentMessage(), message);
        QCOMPARE(message.size(), folder + 10);
        settle();
        FITS("with the message");
        auto* label = w.findChild<ElidedLabel*>("lbMessage");
        QTRY_VERIFY2(label->shownText().contains("…") && label->shownText().endsWith("目录下日志清理完成!"),
                     qPrintable(label->shownText()));
        QVERIFY(label->shownText().startsWith(base.left(8)));
        QCOMPARE(label->toolTip(), message);
        auto* line = w.findChild<QFrame*>("lineMessage");
        auto* state = w.findChild<QLabel*>("lbConnState");
        QVERIFY(line->isVisible() && label->geometry().right() < line->x() && line->geometry().right() < state->x());
    }
};

ZT_GUI_TEST_MAIN(StatusBarDisplayTest)
#include "status_bar_display_qtest.moc"
