// The status bar's parts in a window of a laptop's width that cannot grow:
// the state drawn on one line whatever its address holds, the bar's messages
// whole beside a long state, and the state's tool tip as plain text within
// the screen.

#include <functional>

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "app/connection_state.h"
#include "app/status_bar.h"
#include "gui_test_main.h"
#include "widgets/elided_label.h"
#include "widgets/fit_size.h"

namespace {

const QString kFont = QStringLiteral("WenQuanYi Micro Hei");
// The screen's room: as wide as the window, so that it cannot widen.
const QSize kScreen(800, 570);

// A host name of 130 characters, whose state is wider than the window.
const std::string kLongHost = "tracking-platform-ingress-0a1b2c3d4e5f6a7b8c9d.internal-load-balancer-production"
                              ".ap-southeast-1.compute.cloud-provider.example.com";

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

Zuno::StateText unresolved(const std::string& host) {
    return Zuno::connectionEndText({Zuno::ConnectionEnd::Unresolved, "Host not found (authoritative)", {}, host});
}

// The text a tool tip label shows, as plain text.
QString shownText(const QLabel* tip) {
    if (!Qt::mightBeRichText(tip->text()))
        return tip->text();
    QTextDocument doc;
    doc.setHtml(tip->text());
    return doc.toPlainText();
}

// Records what each label draws at each of its paints where it is drawn cut.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(const QList<ElidedLabel*>& labels) {
        for (ElidedLabel* label : labels)
            label->installEventFilter(this);
    }
    int paints() const { return paints_; }
    QStringList cut() const { return cut_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
            const auto* label = static_cast<ElidedLabel*>(watched);
            if (label->shownText() != label->text())
                cut_ << label->objectName() + ": " + label->shownText();
        }
        return false;
    }

private:
    int paints_ = 0;
    QStringList cut_;
};

// The tool tip `w` shows with the pointer at its centre; null where none
// shows.
QLabel* showToolTip(QWidget* w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    QHelpEvent event(QEvent::ToolTip, w->rect().center(), at);
    QApplication::sendEvent(w, &event);
    QLabel* tip = nullptr;
    if (!QTest::qWaitFor([&] { return QToolTip::isVisible(); }))
        return tip;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = qobject_cast<QLabel*>(top);
    return tip;
}

} // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    Zuno::StatusBarParts* parts = nullptr;
    QLabel* state = nullptr;

    ElidedLabel* messageLabel() const { return window->findChild<ElidedLabel*>("lbMessage"); }

    // The state as its label draws it: its text where the label is as wide
    // as the text, else a mark of how much it holds.
    QString drawnState() const {
        const int room = state->contentsRect().width();
        const int needed = state->fontMetrics().horizontalAdvance(state->text());
        return needed <= room ? state->text() : QString("%1 px of text clipped to %2 px").arg(needed).arg(room);
    }

private slots:
    void initTestCase() {
        QApplication::setStyle("Fusion");
        QVERIFY2(QFontInfo(QFont(kFont, 9)).family() == kFont, "the font is not installed");
        QApplication::setFont(QFont(kFont, 9));
        fitsize::assumeAvailableSize(kScreen);
    }
    void cleanupTestCase() { fitsize::assumeAvailableSize(QSize()); }

    void init() {
        window = std::make_unique<QMainWindow>();
        window->resize(kScreen.width(), 300);
        parts = new Zuno::StatusBarParts(window.get());
        state = window->findChild<QLabel*>("lbConnState");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }
    void cleanup() { window.reset(); }

    // An address that holds a line break, or a character that would hide or
    // reorder what follows it, is drawn on one line with that character
    // shown; what follows it shows too. The tool tip holds the state as it is.
    void stateIsDrawnOnOneLine_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("drawnHost");
        QTest::addColumn<bool>("connecting");
        QTest::newRow("line feed") << "gps.example.com\n" << "gps.example.com↵" << false;
        QTest::newRow("line feed, connecting") << "gps.example.com\n" << "gps.example.com↵:8080" << true;
        QTest::newRow("carriage return, line feed") << "gps.example.com\r\n" << "gps.example.com\\u000D↵" << false;
        QTest::newRow("line separator") << QString("gps.example\u2028.com") << "gps.example\\u2028.com" << false;
        QTest::newRow("paragraph separator, connecting")
            << QString("gps.example.com\u2029") << "gps.example.com\\u2029:8080" << true;
        QTest::newRow("right-to-left override") << QString("gps.\u202Eexample.com") << "gps.\\u202Eexample.com" << false;
        QTest::newRow("escape") << "gps.\x1b" "example.com" << "gps.\\u001Bexample.com" << false;
        QTest::newRow("right-to-left mark before the port, connecting")
            << QString("gps.example.com\u200F") << "gps.example.com\\u200F:8080" << true;
        QTest::newRow("arabic letter mark") << QString("x\u061C12 34") << "x\\u061C12 34" << false;
        QTest::newRow("plain name") << "定位平台.example.com" << "定位平台.example.com" << false;
    }
    void stateIsDrawnOnOneLine() {
        QFETCH(QString, host);
        QFETCH(QString, drawnHost);
        QFETCH(bool, connecting);
        const std::string h = host.toStdString();
        const Zuno::StateText text =
            connecting ? Zuno::connectionStateText(CLIENT_CONNECTING, h, 8080) : unresolved(h);
        parts->setState(text);
        settle();
        const QString head = QString::fromStdString(text.head);
        const QString tail = QString::fromStdString(text.tail);
        QCOMPARE(state->text(), head + drawnHost + tail);
        QCOMPARE(drawnState(), head + drawnHost + tail);
        const int line = state->fontMetrics().height();
        QVERIFY2(state->sizeHint().height() < 2 * line, qPrintable(QString::number(state->sizeHint().height())));
        QCOMPARE(state->toolTip(), host == drawnHost ? QString() : QString::fromStdString(text.whole()));
    }

    // While the bar shows a message, the message is drawn whole; the notes
    // give way, then the state, shortened in its address with its words and
    // its reason whole and the whole in its tool tip. The message gone, the
    // state takes its room back.
    void messagesShowWholeBesideALongState_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("notes");
        const QString cleared = "/home/somebody/zuno/logs目录下日志清理完成!";
        QTest::newRow("log cleared") << cleared << false;
        QTest::newRow("log cleared, with notes") << cleared << true;
        QTest::newRow("reply not built, with notes")
            << "指令回复未生成 (PING13): components: 缺少字段 \"protocol\"" << true;
        QTest::newRow("login not built") << "流程中的登录包无法生成 (login.json): IMEI 含非十六进制字符 G" << false;
    }
    void messagesShowWholeBesideALongState() {
        QFETCH(QString, message);
        QFETCH(bool, notes);
        if (notes) {
            parts->showNote(Zuno::StatusBarParts::Note::Conf, "conf/conf.json: port 70000 → 65535; duration fast → 1");
            parts->showNote(Zuno::StatusBarParts::Note::Log, "日志无法写入 (No such file or directory), 仅输出到标准输出");
        }
        const Zuno::StateText text = unresolved(kLongHost);
        const QString head = QString::fromStdString(text.head);
        const QString tail = QString::fromStdString(text.tail);
        parts->setState(text);
        settle();
        QCOMPARE(window->width(), kScreen.width());
        const int alone = state->width();

        parts->showMessage(message);
        settle();
        QStatusBar* bar = window->statusBar();
        QCOMPARE(bar->currentMessage(), message);
        int firstPart = state->x();
        for (const char* name : {"lbConfState", "lbLogState"}) {
            auto* note = window->findChild<ElidedLabel*>(name);
            QCOMPARE(note->isVisible(), notes);
            if (notes)
                firstPart = std::min(firstPart, note->x());
        }
        // The message is drawn whole from 6 px to 2 px before the first part.
        const int messageWidth = bar->fontMetrics().horizontalAdvance(message);
        QVERIFY2(firstPart - 2 - 6 >= messageWidth,
                 qPrintable(QString("%1 px for a message of %2 px").arg(firstPart - 8).arg(messageWidth)));
        QVERIFY(messageLabel());
        QCOMPARE(messageLabel()->shownText(), message);
        const QString shown = drawnState();
        QVERIFY2(shown.startsWith(head) && shown.endsWith(tail) && shown.contains("…"), qPrintable(shown));
        QVERIFY(state->geometry().right() <= bar->rect().right());
        QCOMPARE(state->toolTip(), QString::fromStdString(text.whole()));

        parts->clearMessage();
        settle();
        QCOMPARE(state->width(), alone);
    }

    // The notes and the message are drawn on one line, as the state is, in
    // their order; their tool tips hold them as they are, as plain text,
    // broken where they break.
    void notesAndMessagesAreDrawnOnOneLine() {
        const QString text = "conf/conf.json: <b>x</b>\n第二行\u202E反 12 34";
        parts->showNote(Zuno::StatusBarParts::Note::Conf, text);
        parts->showMessage(text);
        settle();
        for (const char* name : {"lbConfState", "lbMessage"}) {
            auto* label = window->findChild<ElidedLabel*>(name);
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->shownText(), QString("conf/conf.json: <b>x</b>↵第二行\\u202E反 12 34"));
            QCOMPARE(label->toolTip(), text);
            QLabel* tip = showToolTip(label);
            QVERIFY(tip);
            QCOMPARE(shownText(tip), QString("conf/conf.json: <b>x</b>\n第二行\\u202E反 12 34"));
            QToolTip::hideText();
        }
    }

    // A message too long for the room the state leaves (a log cleared in a
    // folder of 86 or 109 characters) never takes the state's words or its
    // reason: the address gives way first, then the message is drawn
    // shortened in its middle, whole in its tool tip. A line parts it from
    // the note or the state beside it.
    void longMessagesLeaveTheStateItsWordsAndReason_data() {
        QTest::addColumn<int>("folder"); // characters of the folder named
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("messageFirst"); // "清除日志", then "连接"
        QTest::addColumn<QString>("host");
        const QString host = "gps.example.com";
        QTest::newRow("86 characters") << 86 << false << false << host;
        QTest::newRow("86 characters, conf.json") << 86 << true << false << host;
        QTest::newRow("109 characters") << 109 << false << false << host;
        QTest::newRow("109 characters, conf.json") << 109 << true << false << host;
        // The room left for the state is then that of its words, to the
        // pixel.
        QTest::newRow("86 characters, message first") << 86 << false << true << "no-such-host.invalid";
        QTest::newRow("109 characters, message first") << 109 << false << true << "no-such-host.invalid";
        QTest::newRow("109 characters, conf.json, message first") << 109 << true << true << host;
    }
    void longMessagesLeaveTheStateItsWordsAndReason() {
        QFETCH(int, folder);
        QFETCH(bool, note);
        QFETCH(bool, messageFirst);
        QFETCH(QString, host);
        if (note)
            parts->showNote(Zuno::StatusBarParts::Note::Conf, "conf/conf.json: \"duration\" 的值无效");
        const Zuno::StateText text = unresolved(host.toStdString());
        const QString head = QString::fromStdString(text.head);
        const QString tail = QString::fromStdString(text.tail);
        const QString start = "/home/somebody/Downloads/";
        const QString path = start + QString("zuno-terminal-simulator-").repeated(5).left(folder - start.size() - 5) + "/logs";
        QCOMPARE(path.size(), folder);
        const QString message = path + "目录下日志清理完成!";
        if (messageFirst) {
            parts->showMessage(message);
            settle();
            parts->setState(Zuno::connectionStateText(CLIENT_CONNECTING, host.toStdString(), 8080));
            settle();
            parts->setState(text);
        } else {
            parts->setState(text);
            parts->showMessage(message);
        }
        settle();
        QCOMPARE(window->width(), kScreen.width());

        const QString shown = drawnState();
        QVERIFY2(shown.startsWith(head) && shown.endsWith(tail), qPrintable(shown));
        QVERIFY(state->geometry().right() <= window->statusBar()->rect().right());
        QCOMPARE(state->toolTip(), QString::fromStdString(text.whole()));
        ElidedLabel* label = messageLabel();
        QVERIFY(label);
        const QString drawn = label->shownText();
        QVERIFY2(drawn.size() > 20 && drawn.contains("…") && drawn.startsWith(start.left(10)) &&
                     drawn.endsWith("目录下日志清理完成!"),
                 qPrintable(drawn));
        QVERIFY(label->fontMetrics().horizontalAdvance(drawn) <= label->contentsRect().width());
        QCOMPARE(label->toolTip(), message);
        // The line stands between the message's room and the next part, with
        // room on each side.
        auto* line = window->findChild<QFrame*>("lineMessage");
        QVERIFY(line && line->isVisible());
        QWidget* next = note ? static_cast<QWidget*>(window->findChild<ElidedLabel*>("lbConfState")) : state;
        QVERIFY(next->isVisible());
        QVERIFY2(label->geometry().right() + 4 < line->x() && line->geometry().right() + 4 < next->x(),
                 qPrintable(QString("message ends at %1, line at %2 to %3, next part from %4")
                                .arg(label->geometry().right())
                                .arg(line->x())
                                .arg(line->geometry().right())
                                .arg(next->x())));

        // The message gone, the state is drawn whole again.
        parts->clearMessage();
        settle();
        QVERIFY(!label->isVisible() && !line->isVisible());
        QCOMPARE(drawnState(), QString::fromStdString(text.whole()));
    }

    // The bar's message is drawn once, by its part: where that part draws
    // nothing, the bar shows no text of it.
    void theMessageIsDrawnOnce() {
        parts->showMessage("目录下日志清理完成!");
        settle();
        ElidedLabel* label = messageLabel();
        QVERIFY(label && label->isVisible());
        QPalette clear = label->palette();
        clear.setColor(QPalette::WindowText, Qt::transparent);
        label->setPalette(clear);
        const QImage bar = window->statusBar()->grab().toImage();
        const QRect room = label->geometry();
        const QRgb background = bar.pixel(room.left(), room.center().y());
        int marked = 0;
        for (int x = room.left(); x <= room.right(); ++x)
            for (int y = room.top(); y <= room.bottom(); ++y)
                marked += bar.pixel(x, y) != background ? 1 : 0;
        QCOMPARE(marked, 0);
    }

    // Notes whose text changes at every turn of the event loop (the count of
    // frames not sent, while a platform does not read) are drawn whole at
    // every paint where the bar has room for them: no step of the fitting
    // leaves a note narrower than the width it ends with.
    void changingNotesAreDrawnWhole_data() {
        QTest::addColumn<bool>("conf");
        QTest::newRow("frames not sent") << false;
        QTest::newRow("frames not sent, conf.json") << true;
    }
    void changingNotesAreDrawnWhole() {
        QFETCH(bool, conf);
        parts->setState(Zuno::connectionStateText(CLIENT_LOGGED_IN, "127.0.0.1", 8080));
        QList<ElidedLabel*> notes{window->findChild<ElidedLabel*>("lbSendState")};
        if (conf) {
            parts->showNote(Zuno::StatusBarParts::Note::Conf, "conf/conf.json: port 70000 → 65535; duration fast → 1");
            notes << window->findChild<ElidedLabel*>("lbConfState");
        }
        settle();
        PaintRecorder painted(notes);
        // As the window is told of frames not sent: a call posted to it, once
        // at each turn while frames are refused.
        int count = 0;
        bool streaming = true;
        std::function<void()> next = [&] {
            parts->showNote(Zuno::StatusBarParts::Note::Unsent, QString("平台未读取, %1 帧未发送").arg(++count));
            if (streaming)
                QMetaObject::invokeMethod(this, next, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(this, next, Qt::QueuedConnection);
        QTRY_VERIFY(count >= 100 && painted.paints() >= 20);
        streaming = false;
        settle();
        const QStringList cut = painted.cut();
        QVERIFY2(cut.isEmpty(), qPrintable(QString("%1 of %2 paints cut, the first: %3")
                                               .arg(cut.size())
                                               .arg(painted.paints())
                                               .arg(cut.value(0))));
        for (ElidedLabel* note : notes)
            QCOMPARE(note->shownText(), note->text());
        QCOMPARE(drawnState(), state->text());
    }

    // The tool tip shows the state as plain text (markup as written), in
    // lines within the screen's width, a long address broken inside where
    // it has no blank; nothing of it is lost.
    void toolTipIsPlainAndFitsTheScreen_data() {
        QTest::addColumn<QString>("host");
        // Whether the tip is wider than the screen on one line.
        QTest::addColumn<bool>("wide");
        QTest::newRow("markup") << QString("<b>x</b>.invalid") + QString(150, 'a') << true;
        QTest::newRow("200 characters without blanks") << QString(200, 'w') + ".example.com" << true;
        QTest::newRow("markup, line feed") << QString("<i>gps</i>\n.example.com") << false;
    }
    void toolTipIsPlainAndFitsTheScreen() {
        QFETCH(QString, host);
        QFETCH(bool, wide);
        const Zuno::StateText text = unresolved(host.toStdString());
        const QString whole = QString::fromStdString(text.whole());
        parts->setState(text);
        settle();
        QCOMPARE(state->toolTip(), whole);
        QLabel* tip = showToolTip(state);
        QVERIFY(tip);
        const QString shown = shownText(tip);
        QString joined = shown;
        joined.remove('\n');
        QString wanted = whole;
        wanted.remove('\n');
        QCOMPARE(joined, wanted);
        QVERIFY2(shown.count('\n') > whole.count('\n') || !wide, qPrintable(shown));
        const QFontMetrics metrics(QToolTip::font());
        for (const QString& line : shown.split('\n'))
            QVERIFY2(metrics.horizontalAdvance(line) < kScreen.width() - 8, qPrintable(line));
        QVERIFY2(tip->sizeHint().width() <= kScreen.width(), qPrintable(QString::number(tip->sizeHint().width())));
        QToolTip::hideText();
    }
};

ZT_GUI_TEST_MAIN(StatusBarTest)
#include "status_bar_qtest.moc"
