// The elided label beside a label that must stay whole: it takes the room
// that is left and shows its text elided in the middle, whole as tool tip.
#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

#include "widgets/elided_label.h"

class ElidedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void takesTheRoomThatIsLeft() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* note = new ElidedLabel(&window);
        auto* state = new QLabel(QStringLiteral("连接被拒绝"), &window);
        layout->addWidget(note, 1);
        layout->addWidget(state);
        const QString text = QStringLiteral("conf.json 保存失败 (Existing file /home/somebody/a/long/path/conf/conf.json is not writable)");
        note->setFullText(text);
        QCOMPARE(note->toolTip(), text);
        QCOMPARE(note->text(), text);
        QVERIFY(note->minimumSizeHint().width() < state->sizeHint().width());
        QVERIFY(note->sizeHint().width() >= note->fontMetrics().horizontalAdvance(text));
        QVERIFY(note->minimumSizeHint().width() < note->sizeHint().width());

        // Too narrow for both: the state stays whole, the note gives way.
        window.resize(state->sizeHint().width() + 220, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(state->width() >= state->sizeHint().width());
        QVERIFY(note->shownText() != text);
        QVERIFY(note->shownText().contains(QStringLiteral("…")));
        QVERIFY(note->shownText().startsWith(QStringLiteral("conf")));
        QVERIFY2(note->shownText().endsWith(QStringLiteral(")")), qPrintable(note->shownText()));
        QVERIFY(note->fontMetrics().horizontalAdvance(note->shownText()) <= note->contentsRect().width());

        // Room enough: shown whole.
        window.resize(note->sizeHint().width() + state->sizeHint().width() + 60, 40);
        QTRY_COMPARE(note->shownText(), text);
        note->setFullText(QString());
        QCOMPARE(note->shownText(), QString());
        QCOMPARE(note->minimumSizeHint().width(), 0);
    }

    // A text of three parts within a width: whole where it fits, else the
    // middle part gives way, else the whole text is shortened in its middle.
    void elidesTheMiddlePartFirst_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("room"); // pixels beyond head and tail (negative: short of them)
        const QString host = QStringLiteral("tracking-platform-ingress.internal-load-balancer.example.com");
        const QString reason = QStringLiteral(" (Host not found (non-authoritative), try again later)");
        QTest::newRow("whole") << "无法解析服务器地址: " << host << reason << 10000;
        QTest::newRow("room for the whole address, just") << "无法解析服务器地址: " << host << reason << -1;
        QTest::newRow("address shortened") << "无法解析服务器地址: " << host << reason << 80;
        QTest::newRow("room for the ellipsis only") << "正在连接 " << host << "…" << 0;
        QTest::newRow("no room for the address") << "无法解析服务器地址: " << host << reason << -40;
        QTest::newRow("no address, too long") << "连接出错: " << QString() << reason << -40;
    }
    void elidesTheMiddlePartFirst() {
        QFETCH(QString, head);
        QFETCH(QString, middle);
        QFETCH(QString, tail);
        QFETCH(int, room);
        const QFontMetrics metrics{QFont()};
        const QString whole = head + middle + tail;
        const QString ellipsis = QStringLiteral("…");
        // -1: exactly the whole text's width.
        const int width = room == -1 ? metrics.horizontalAdvance(whole)
                                     : metrics.horizontalAdvance(head + ellipsis + tail) + room;
        const QString shown = elideMiddlePart(head, middle, tail, metrics, width);
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        if (metrics.horizontalAdvance(whole) <= width) {
            QCOMPARE(shown, whole);
        } else if (room >= 0 && !middle.isEmpty()) {
            QVERIFY2(shown.startsWith(head) && shown.endsWith(tail), qPrintable(shown));
            const QString kept = shown.mid(head.size(), shown.size() - head.size() - tail.size());
            QVERIFY2(kept.contains(ellipsis), qPrintable(kept));
            if (room >= 80)
                QVERIFY2(kept.startsWith(middle.left(3)) && kept.endsWith(middle.right(3)), qPrintable(kept));
        } else {
            // The beginning and the end of the whole text, the middle left out.
            QVERIFY2(shown.contains(ellipsis) && shown.startsWith(whole.left(1)) && shown.endsWith(whole.right(1)),
                     qPrintable(shown));
        }
    }

    // Where the head, an ellipsis and the tail fit together, they are what
    // is drawn: the parts measured apart may come to a pixel more than the
    // text they make, which must not cost the head or the tail.
    void keepsHeadAndTailWhereTheyFitBesideTheEllipsis() {
        const QString ellipsis = QStringLiteral("…");
        const QString head = QStringLiteral("无法解析服务器地址: ");
        const QString reason = QStringLiteral("Host not found (authoritative), try again later");
        int apartWider = 0;
        for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC"}) {
            for (int points = 9; points <= 12; ++points) {
                const QFontMetrics metrics{QFont(family, points)};
                for (const QString& middle : {QStringLiteral("no-such-host.invalid"), QStringLiteral("gps.example.com")}) {
                    for (int n = 1; n <= reason.size(); ++n) {
                        const QString tail = " (" + reason.left(n) + ")";
                        const int width = metrics.horizontalAdvance(head + ellipsis + tail);
                        if (metrics.horizontalAdvance(head) + metrics.horizontalAdvance(ellipsis) +
                                metrics.horizontalAdvance(tail) > width)
                            ++apartWider;
                        const QString shown = elideMiddlePart(head, middle, tail, metrics, width);
                        QVERIFY2(shown.startsWith(head) && shown.endsWith(tail) &&
                                     metrics.horizontalAdvance(shown) <= width,
                                 qPrintable(QString("%1 %2 pt: %3").arg(family).arg(points).arg(shown)));
                    }
                }
            }
        }
        // The case this guards is among those tried.
        QVERIFY(apartWider > 0);
    }
};

QTEST_MAIN(ElidedLabelTest)
#include "elided_label_qtest.moc"
