// Where the frames of the windows that size themselves end, on a real X
// display with a window manager (tests/support/on_display.sh): each dialog
// of the tool bar and of the tool tab, opened from the main window as a user
// opens it, the model editors with every shipped packet, and the main window
// widened for a long connection state. The whole frame, title bar included,
// lies within the screen less its panel, as the X server has it once the
// window manager has placed and framed the window; and the program moves no
// window the user dragged partly past an edge back inside.
//
// ZUNO_DISPLAY_SCREEN=<W>x<H> names the screen (set by on_display.sh);
// ZUNO_FIT_FONT=<family> and ZUNO_FIT_POINTS=<size> the desktop font;
// ZUNO_FIT_MAXIMISED=1 opens the dialogs over a maximised main window, whose
// frame has no side borders.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include "app/gui_test_main.h"
#include "app/mainform.h"
#include "app/message_boxes.h"
#include "app/qt_translation.h"
#include "config/base_folder.h"
#include "fit_check.h"
#include "window_setup.h"
#include "support/config_tree.h"
#include "support/name_servers.h"

namespace {

// The panel on_display.sh keeps at the bottom of the screen.
constexpr int kPanel = 30;
// How long the window manager may take to place a window.
constexpr int kSettleMs = 5000;

using zt::fit::shippedFiles;

bool maximised() { return qEnvironmentVariableIntValue("ZUNO_FIT_MAXIMISED") != 0; }

// The room windows have: the screen named in the environment less its panel.
QRect availableArea() {
    const QStringList size = qEnvironmentVariable("ZUNO_DISPLAY_SCREEN").split('x');
    if (size.size() != 2)
        return QRect();
    return QRect(0, 0, size[0].toInt(), size[1].toInt() - kPanel);
}

QString rectText(const QRect& r) {
    return QString("%1x%2 at %3,%4 (to %5,%6)")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .arg(r.right())
        .arg(r.bottom());
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kSettleMs) || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A window as the X server has it: its area on the screen, and its frame
// there from the extents the window manager gives it.
struct XWindow {
    QRect client;
    QRect frame;
};

XWindow askServer(const QWidget* w) {
    const QString id = QString::number(w->winId());
    XWindow x;
    const QString info = run("xwininfo", {"-id", id});
    const auto number = [&info](const char* label) {
        return QRegularExpression(QString(label) + ":\\s*(-?\\d+)").match(info).captured(1).toInt();
    };
    x.client = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                     number("Height"));
    const QRegularExpressionMatch extents =
        QRegularExpression("= (\\d+), (\\d+), (\\d+), (\\d+)")
            .match(run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    if (extents.hasMatch())
        x.frame = x.client.marginsAdded(QMargins(extents.captured(1).toInt(), extents.captured(3).toInt(),
                                                 extents.captured(2).toInt(), extents.captured(4).toInt()));
    return x;
}

// What keeps the frame of `w` from lying within the available area, once
// the window has taken the size and place it asked for and the window
// manager has framed it.
QStringList frameBeyondScreen(const QString& name, QWidget* w) {
    // Until the frame is within the room, for as long as a window manager
    // may take: a window that is moved back may be moved more than once.
    const QRect room = availableArea();
    XWindow x;
    const auto settled = [&] { return !x.frame.isNull() && x.client == w->geometry(); };
    const bool inside = QTest::qWaitFor(
        [&] {
            zt::fit::settle();
            x = askServer(w);
            return settled() && room.contains(x.frame);
        },
        kSettleMs);
    if (inside)
        return {};
    if (!settled())
        return {QString("%1: not settled, the server has %2 framed to %3, the window %4")
                    .arg(name, rectText(x.client), rectText(x.frame), rectText(w->geometry()))};
    return {QString("%1: frame %2 beyond %3").arg(name, rectText(x.frame), rectText(room))};
}

// The server's frame of `w` once the window has taken the place Qt has for
// it and Qt knows its frame, and `also` holds of it.
XWindow settledFrame(QWidget* w, const std::function<bool(const QRect&)>& also = {}) {
    XWindow x;
    (void)QTest::qWaitFor(
        [&] {
            zt::fit::settle();
            x = askServer(w);
            return !x.frame.isNull() && x.client == w->geometry() && x.frame == w->frameGeometry() &&
                   (!also || also(x.frame));
        },
        kSettleMs);
    return x;
}

// A host name as long as names go (253 characters): a state naming it is
// wider than any screen.
QString longestHost() {
    const QString host = "tracking-platform-ingress-0a1b2c3d4e5f6a7b8c9d.internal-load-balancer-production"
                         ".ap-southeast-1.compute.cloud-provider.example.com";
    return QString(host + "." + host).left(249) + ".com";
}

// Has `w` connect to `host`, whose name server never answers, so that its
// state names the host as the button is pressed; what went wrong, or nothing.
QString connectTo(MainForm& w, const QString& host) {
    w.setResolver(&zt::silentNameServer);
    w.findChild<QLineEdit*>("edtIp")->setText(host);
    QMetaObject::invokeMethod(&w, "on_btnConnect_clicked");
    const QString state = w.findChild<QLabel*>("lbConnState")->text();
    return state.startsWith("正在连接") ? QString() : "the state shows " + state;
}

// Stops the connection connectTo started.
bool hangUp(MainForm& w) {
    QMetaObject::invokeMethod(&w, "on_btnConnect_clicked");
    return w.waitForConnectionEnd(std::chrono::seconds(10));
}

// Opens the entry shown in a settings dialog's list again, as a double
// click on it does.
void reopenShown(QWidget* dialog) {
    auto* list = dialog->findChild<QListView*>("lvProtocol");
    QMetaObject::invokeMethod(dialog, "on_lvProtocol_activated", Q_ARG(QModelIndex, list->currentIndex()));
}

// Opens a modal dialog with `open` and has `look` look at it from inside the
// dialog's own loop, then closes it; whether a dialog opened.
bool lookAtModal(QObject* context, const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
    bool seen = false;
    QTimer::singleShot(0, context, [&] {
        QWidget* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; }, kSettleMs))
            return;
        seen = true;
        look(dialog);
        dialog->close();
    });
    open();
    return seen;
}

// A dialog the main window opens: `open` presses its entry, `file` is the
// packet it then shows (none: the one it opens at).
struct Opening {
    std::function<void(MainForm&)> open;
    QString file;
};

} // namespace

Q_DECLARE_METATYPE(Opening)

class WindowFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ConfigTree> tree;
    std::unique_ptr<MainForm> main;

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "runs on an X display: tests/support/on_display.sh");
        QVERIFY2(!availableArea().isEmpty(), "ZUNO_DISPLAY_SCREEN names no screen size");
        const QString problem = zt::fit::setUpWindowTests(tree);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString font = qEnvironmentVariable("ZUNO_FIT_FONT", "WenQuanYi Micro Hei");
        const int points = qEnvironmentVariableIntValue("ZUNO_FIT_POINTS");
        QVERIFY2(QFontInfo(QFont(font, 9)).family() == font, qPrintable("the font " + font + " is not installed"));
        QApplication::setFont(QFont(font, points > 0 ? points : 9));
        main = std::make_unique<MainForm>();
        if (maximised()) {
            main->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(main.get()));
            return;
        }
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        const QStringList placed = frameBeyondScreen("main window", main.get());
        QVERIFY2(placed.isEmpty(), qPrintable(placed.join("\n")));
    }
    void cleanupTestCase() {
        main.reset();
        Zuno::setBaseFolder(QString());
    }

    // Each dialog as the main window opens it, each model editor showing
    // each shipped packet in turn, in a dialog opened for it.
    void dialogsKeepTheirFrameOnScreen_data() {
        QTest::addColumn<Opening>("opening");
        const auto action = [](const char* name) {
            return [name](MainForm& w) { w.findChild<QAction*>(name)->trigger(); };
        };
        const auto button = [](const char* name) {
            return [name](MainForm& w) { w.findChild<QPushButton*>(name)->click(); };
        };
        for (const QString& file : shippedFiles("model"))
            QTest::addRow("协议设置 %s", qPrintable(file)) << Opening{action("actionProtocol"), file};
        for (const QString& file : shippedFiles("cmd"))
            QTest::addRow("指令回复 %s", qPrintable(file)) << Opening{action("actionCommand"), file};
        for (const QString& file : shippedFiles("prop"))
            QTest::addRow("逻辑设置 %s", qPrintable(file)) << Opening{action("actionLogic"), file};
        QTest::addRow("关于") << Opening{action("actionAbout"), QString()};
        for (const char* name : {"btnBinConvert", "btnCRC", "btnMD5", "btnDistance", "btnToAscii", "btnAsciiTo",
                                 "btnToUtf8", "btnUtf8To", "btnToUtf16BE", "btnUtf16BETo", "btnToUtf16LE",
                                 "btnUtf16LETo"})
            QTest::addRow("%s", name) << Opening{button(name), QString()};
    }
    void dialogsKeepTheirFrameOnScreen() {
        QFETCH(Opening, opening);
        const QString name = QTest::currentDataTag();
        QStringList problems;
        const bool seen = lookAtModal(
            main.get(), [&] { opening.open(*main); },
            [&](QWidget* dialog) {
                if (!QTest::qWaitForWindowExposed(dialog))
                    problems << name + ": not shown";
                else if (!opening.file.isEmpty() && !zt::fit::showListedFile(dialog, opening.file))
                    problems << name + ": the file is not listed";
                else
                    problems << frameBeyondScreen(name, dialog);
            });
        QVERIFY2(seen, "no dialog opened");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

    // A settings dialog, dragged by the user two thirds past the screen's
    // right edge, stays there as its entry is opened again at the same size,
    // and as each other entry opens in it, wider or narrower: what shows of
    // it on the screen stays as the user left it.
    void dialogDraggedPastTheEdgeStaysWhereTheUserPutIt_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("folder");
        QTest::addRow("指令回复") << "actionCommand" << "cmd";
        QTest::addRow("协议设置") << "actionProtocol" << "model";
    }
    void dialogDraggedPastTheEdgeStaysWhereTheUserPutIt() {
        QFETCH(QString, action);
        QFETCH(QString, folder);
        QStringList problems;
        const auto look = [&](QWidget* dialog) {
            if (!QTest::qWaitForWindowExposed(dialog)) {
                problems << "not shown";
                return;
            }
            problems << frameBeyondScreen(QTest::currentDataTag(), dialog);
            if (!problems.isEmpty())
                return;
            // Where the window manager puts it, give or take its frame.
            const QRect room = availableArea();
            const QRect frame = settledFrame(dialog).frame;
            const int shown = frame.width() / 3;
            dialog->move(room.right() + 1 - shown, frame.y());
            const auto dragged = [&](const QRect& f) { return f.left() > room.right() - 2 * shown; };
            const XWindow put = settledFrame(dialog, dragged);
            if (!dragged(put.frame)) {
                problems << "not dragged past the edge: the server has " + rectText(put.frame);
                return;
            }
            const auto opened = [&](const QString& what) {
                const XWindow x = settledFrame(dialog);
                if (x.frame.x() != put.frame.x())
                    problems << QString("%1: frame %2, was %3").arg(what, rectText(x.frame), rectText(put.frame));
            };
            reopenShown(dialog);
            opened("opened again");
            for (const QString& file : shippedFiles(folder))
                if (zt::fit::showListedFile(dialog, file))
                    opened(file);
                else
                    problems << file + ": not listed";
        };
        const bool seen = lookAtModal(main.get(), [&] { main->findChild<QAction*>(action)->trigger(); }, look);
        QVERIFY2(seen, "no dialog opened");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

    // The main window, its frame standing at x = 300, widens for a state
    // that names a long host: as far as the screen goes, and back within it.
    // Where the window asks to be is checked first, as a window manager that
    // leaves a window where it asks to be would show it, then where this one
    // put it.
    void mainWindowWidenedForALongStateStaysOnScreen() {
        if (maximised())
            QSKIP("the dialogs' entry: the main window stays maximised");
        MainForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(frameBeyondScreen("main window", &w).isEmpty());
        // Where the screen is too narrow for that, as far right as it has room.
        const QRect room = availableArea();
        const int x = std::min(300, room.right() + 1 - w.frameGeometry().width());
        w.move(x, w.pos().y());
        const QStringList moved = frameBeyondScreen("main window moved", &w);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join("\n")));
        QCOMPARE(w.frameGeometry().x(), x);
        const int before = w.width();

        const QString connecting = connectTo(w, longestHost());
        QVERIFY2(connecting.isEmpty(), qPrintable(connecting));
        const QRect asked = w.frameGeometry();
        // Widened past where the screen ends beside where it stood.
        QVERIFY2(w.width() > before && asked.width() > room.right() + 1 - x,
                 qPrintable(QString("%1 px wide, was %2").arg(w.width()).arg(before)));
        QVERIFY2(room.contains(asked), qPrintable(QString("asks for its frame at %1 within %2")
                                                      .arg(rectText(asked), rectText(room))));
        const QStringList widened = frameBeyondScreen("main window widened", &w);
        QVERIFY2(widened.isEmpty(), qPrintable(widened.join("\n")));
        QVERIFY(hangUp(w));
    }

    // The main window widens for a long state from where the user put it: it
    // moves back as far as its growth took its frame past the screen's right
    // edge, and no further. Standing within the screen, its frame ends at
    // the screen's edge; dragged partly past that edge, it asks to stay where
    // it was, the part of it in view as the user left it. The window manager
    // here moves a window that grows past the screen's edge back inside on
    // its own: of the dragged window, the server's frame shows only that the
    // window takes the place the window manager gives it and keeps it.
    void mainWindowWidenedMovesBackOnlyByItsGrowth_data() {
        QTest::addColumn<bool>("dragged");
        QTest::addRow("standing on the screen") << false;
        QTest::addRow("dragged past the edge") << true;
    }
    void mainWindowWidenedMovesBackOnlyByItsGrowth() {
        if (maximised())
            QSKIP("the dialogs' entry: the main window stays maximised");
        QFETCH(bool, dragged);
        MainForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(frameBeyondScreen("main window", &w).isEmpty());
        const QRect room = availableArea();
        const int width = settledFrame(&w).frame.width();
        // Dragged: half of it past the edge. Else its frame's right edge a
        // few pixels within the screen's, which the growth passes.
        const int x = dragged ? room.right() + 1 - width / 2 : std::max(0, room.right() + 1 - width - 8);
        const auto at = [](int left) { return [left](const QRect& f) { return f.x() == left; }; };
        // A window manager that is still taking the window in may keep it
        // within the screen: the user drags it again.
        XWindow put;
        for (int drags = 0; drags < 5; ++drags) {
            w.move(x, w.pos().y());
            put = settledFrame(&w, at(x));
            if (at(x)(put.frame))
                break;
        }
        QVERIFY2(at(x)(put.frame), qPrintable("not moved: the server has " + rectText(put.frame)));

        const QString connecting = connectTo(w, longestHost());
        QVERIFY2(connecting.isEmpty(), qPrintable(connecting));
        const QRect asked = w.frameGeometry();
        QVERIFY2(x + asked.width() > room.right() + 1,
                 qPrintable(QString("%1 px wide at %2: not past the edge").arg(asked.width()).arg(x)));
        // Within the screen its frame ends at the screen's edge, or starts
        // at the screen's left where it is as wide.
        const int expected = dragged ? x : std::max(room.left(), room.right() + 1 - asked.width());
        QVERIFY2(at(expected)(asked), qPrintable(QString("asks for its frame at %1, expected at x = %2, was at %3")
                                                     .arg(rectText(asked))
                                                     .arg(expected)
                                                     .arg(x)));
        const XWindow widened = settledFrame(&w, dragged ? std::function<bool(const QRect&)>() : at(expected));
        QVERIFY2(widened.frame == w.frameGeometry(), qPrintable(QString("the server has the frame at %1, the window %2")
                                                                    .arg(rectText(widened.frame))
                                                                    .arg(rectText(w.frameGeometry()))));
        if (!dragged)
            QCOMPARE(widened.frame.x(), expected);
        QVERIFY(hangUp(w));
    }
};

ZT_GUI_TEST_MAIN(WindowFrameTest)
#include "window_frame_qtest.moc"
