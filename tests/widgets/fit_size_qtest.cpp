// The rule by which a control is widened to what its text needs, the same for
// an editor's width, a control's height and a list's width: a control of
// fixed size stays fixed; another takes what it needs for its minimum, its
// maximum bounding it (an editor's width) or giving way (a height, a list's
// width). Each at the edges of the control's bounds: below, at and above
// what it needs.
#include <memory>

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "widgets/fit_size.h"

namespace {

enum Fit { EditorWidth, EditorHeight, ListWidth };

// Bounds relative to what the control needs; kFree: no maximum.
constexpr int kFree = QWIDGETSIZE_MAX;

struct Bounds {
    int least;
    int most;
};

std::unique_ptr<QWidget> makeControl(Fit fit) {
    if (fit == ListWidth) {
        auto list = std::make_unique<QListWidget>();
        list->addItems({QStringLiteral("ab"), QStringLiteral("心跳包 间隔 30 秒")});
        return list;
    }
    return std::make_unique<QLineEdit>(QStringLiteral("正在连接 platform.example.com"));
}

void fitControl(Fit fit, QWidget* control) {
    if (fit == EditorWidth)
        fitsize::widenFor(control, static_cast<QLineEdit*>(control)->text());
    else if (fit == EditorHeight)
        fitsize::fitHeight(control);
    else
        fitsize::widenForRows(static_cast<QListWidget*>(control));
}

int absolute(int offset, int need) { return offset == kFree ? QWIDGETSIZE_MAX : need + offset; }

Bounds boundsOf(Fit fit, const QWidget* control) {
    if (fit == EditorHeight)
        return {control->minimumHeight(), control->maximumHeight()};
    return {control->minimumWidth(), control->maximumWidth()};
}

void setBounds(Fit fit, QWidget* control, Bounds bounds) {
    if (fit == EditorHeight) {
        control->setMinimumHeight(bounds.least);
        control->setMaximumHeight(bounds.most);
    } else {
        control->setMinimumWidth(bounds.least);
        control->setMaximumWidth(bounds.most);
    }
}

} // namespace

Q_DECLARE_METATYPE(Fit)

class FitSizeTest : public QObject {
    Q_OBJECT

private slots:
    void widensToWhatTheTextNeeds_data() {
        QTest::addColumn<Fit>("fit");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("leastAfter");
        QTest::addColumn<int>("mostAfter");
        struct Case {
            const char* name;
            Bounds before;
            Bounds bounded; // after, where the maximum bounds the control
            Bounds given;   // after, where the maximum gives way
        };
        const Case cases[] = {
            {"fixed below the need", {-5, -5}, {0, 0}, {0, 0}},
            {"fixed at the need", {0, 0}, {0, 0}, {0, 0}},
            {"fixed above the need", {5, 5}, {5, 5}, {5, 5}},
            {"maximum below the need", {-10, -5}, {-5, -5}, {0, 0}},
            {"maximum above the need", {-10, 5}, {0, 5}, {0, 5}},
            {"no maximum", {-10, kFree}, {0, kFree}, {0, kFree}},
            {"minimum at the need", {0, 5}, {0, 5}, {0, 5}},
            {"minimum above the need", {5, 10}, {5, 10}, {5, 10}},
        };
        const std::pair<Fit, const char*> fits[] = {
            {EditorWidth, "editor width"}, {EditorHeight, "editor height"}, {ListWidth, "list width"}};
        for (const auto& [fit, what] : fits)
            for (const Case& c : cases) {
                const Bounds after = fit == EditorWidth ? c.bounded : c.given;
                QTest::addRow("%s, %s", what, c.name)
                    << fit << c.before.least << c.before.most << after.least << after.most;
            }
    }
    void widensToWhatTheTextNeeds() {
        QFETCH(Fit, fit);
        QFETCH(int, least);
        QFETCH(int, most);
        QFETCH(int, leastAfter);
        QFETCH(int, mostAfter);
        // What the control needs: the minimum it takes where nothing bounds it.
        const std::unique_ptr<QWidget> free = makeControl(fit);
        setBounds(fit, free.get(), {0, QWIDGETSIZE_MAX});
        fitControl(fit, free.get());
        const int need = boundsOf(fit, free.get()).least;
        QVERIFY2(need > 10, qPrintable(QString("needs %1 px").arg(need)));

        const std::unique_ptr<QWidget> control = makeControl(fit);
        setBounds(fit, control.get(), {absolute(least, need), absolute(most, need)});
        fitControl(fit, control.get());
        const Bounds after = boundsOf(fit, control.get());
        QCOMPARE(after.least, absolute(leastAfter, need));
        QCOMPARE(after.most, absolute(mostAfter, need));
    }
};

QTEST_MAIN(FitSizeTest)
#include "fit_size_qtest.moc"
