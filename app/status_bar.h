#pragma once
// The main window's status bar: the connection state at its right end, the
// notes on frames not sent, on conf/conf.json and on the log left of it, and
// the bar's own message at its left end, a line between it and the others.
// The parts are fitted to the room the bar gives them, in one pass that sets
// the final widths, again whenever that room or a text changes: a window made
// narrower or wider, maximised or restored, a message or a note that comes,
// goes or changes.

#include <QObject>
#include <QString>

#include "app/connection_state.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QMainWindow;
class QStatusBar;
class QWidget;
QT_END_NAMESPACE
class ElidedLabel;

namespace Zuno {

class StatusBarParts : public QObject {
    Q_OBJECT

public:
    enum class Note { Unsent, Conf, Log };

    // Adds the parts to the status bar of `window`, and shows "未连接".
    explicit StatusBarParts(QMainWindow* window);

    // The connection state, on one line (drawn::oneLine). Shown whole where the
    // screen has room for it: the window widens for it, within the screen's
    // width. Else the address inside it is shortened in the middle, so that
    // its words and its reason stay whole. Where what is drawn is not the
    // state as it is, the tool tip holds it, as plain text in lines that fit
    // the screen.
    void setState(const StateText& text);

    // A note shows `text`, shortened in the middle where room is short, with
    // `tip` as its tool tip (the text itself where `tip` is empty); an empty
    // text hides it.
    void showNote(Note note, const QString& text, const QString& tip = QString());

    // The bar's own message (the status bar holds it: its showMessage and
    // clearMessage come here too). It takes the room the state leaves: the
    // notes give way to it first, then the address within the state, as it
    // does at the screen's edge; where even that is too little it is
    // shortened in the middle, its whole text in its tool tip. The state's
    // words and its reason stay whole.
    void showMessage(const QString& text);
    void clearMessage();
    QString message() const;

protected:
    // The bar's resizes, and its size grip that comes and goes with the
    // window's maximised state, change the room of the parts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fits the parts to the bar: the state first, after widening the window
    // for it where `widen` and the screen allow; then the message, then the
    // notes share what is left. Each part's width is set once, to what it
    // ends with, and the bar laid out at once: nothing is drawn in between.
    void fitState(bool widen);
    // The window grows by up to `more` px, as far as its screen's width
    // allows; how much it grew. A maximised or full-screen window keeps its
    // size.
    int widenWindow(int more);
    // The room of the parts that show (the message, the notes and the
    // state): the bar's width less its edges, the line beside the message,
    // the size grip and the spacing between them.
    int partsRoom();
    // The notes that show share `room`, in equal shares at most (what a note
    // needs less goes to the others), each one at least "…" wide: none is
    // squeezed to nothing while another shows whole.
    void shareNotes(int room);

    QMainWindow* window_;
    QStatusBar* bar_;
    ElidedLabel* message_;
    QWidget* messageLine_;
    ElidedLabel* notes_[3];
    QLabel* state_;
    QWidget* grip_ = nullptr;
    StateText text_;
};

} // namespace Zuno
