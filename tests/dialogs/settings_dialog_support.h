#pragma once
// Driving the file list and the buttons of the settings dialogs as a user does.

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <vector>

#include "support/config_tree.h"

namespace zt {

// Makes `row` current with the keyboard and activates it with Enter.
inline void activateRow(QListView* list, int row) {
    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

// A single click on `row`: current, not activated.
inline void clickRow(QListView* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void pressButton(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("buttonBox")->button(which), Qt::LeftButton);
}

// The ways a save can fail, as rows of a data-driven test: a full disk, a
// flush that fails, a folder that takes no new file.
inline void addSaveFailureRows() {
    QTest::addColumn<int>("failure");
    QTest::newRow("full disk") << 0;
    QTest::newRow("flush fails") << 1;
    QTest::newRow("folder takes no new file") << 2;
}

// The failure of a row of addSaveFailureRows while it lives; `folder` is the
// one that takes no new file.
class FailingSave {
public:
    FailingSave(int failure, const QString& folder) {
        if (failure < 2)
            full_ = std::make_unique<FullDisk>(failure == 1);
        else
            lock_ = std::make_unique<LockedFolder>(folder);
    }
    bool ready() const { return !lock_ || lock_->locked(); }

private:
    std::unique_ptr<FullDisk> full_;
    std::unique_ptr<LockedFolder> lock_;
};

inline QString messageOf(QDialog* dialog) { return dialog->findChild<QLabel*>("lbMsg")->text(); }

// The tool tip `widget` shows with the pointer at its middle; "" for none
// (no widget took the event: a tip shown before may still be fading out).
inline QString shownToolTip(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const QString tip = help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

// A file of JSON text with a NUL byte, and the line the NUL stands on.
struct NulInFile {
    const char* name;
    QByteArray bytes;
    int line;
};
// Three of `json` (a text of two lines or more, its first ending in "[",
// no final line feed): a note behind a NUL on the last line, a NUL inside
// the first line (the text read stays the same value), a NUL as the very
// last byte, on a line of its own.
inline std::vector<NulInFile> nulsIn(const QByteArray& json) {
    const QByteArray nul(1, '\0');
    QByteArray inside = json;
    inside.replace("[\n", "[" + nul + " lost\n");
    const int lines = json.count('\n') + 1;
    return {{"a note behind a NUL", json + nul + "// my note", lines},
            {"a NUL inside a value line", inside, 1},
            {"a NUL as the very last byte", json + "\n" + nul, lines + 1}};
}

} // namespace zt
