#pragma once
// A tool tip that lists names read from files (the fields a form cannot
// show, say) within a screen: in lines that the tool tip's font draws within
// the screen's width, as many as its height holds, and how many it left out.

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;
class QPaintDevice;
class QWidget;

namespace drawn {

// The text of a tool tip drawn in `font` on the screen of `device` (a widget
// there), within `room` (that screen's room, the tip's own margins
// included): `heading` on a line of its own, then `items`
// with ", " between them. Each item is drawn as name() draws it: cut, on
// one line (oneLine). An item goes on to the
// next line where the current one has no room for it; one wider than a line
// is broken over lines. Where `room` holds fewer lines than the items take,
// the items that fit whole are listed, in order, and the last line is
// `leftOut` with %1 as the number of the others. A `heading` without markup
// keeps the tip plain text. The work is bounded by what the room shows, not
// by the number or size of the items.
QString listTip(const QString& heading, const QStringList& items, const QString& leftOut, const QFont& font,
                QPaintDevice* device, const QSize& room);

// `text` as a tool tip shows it as plain text, drawn in `font` on the screen
// of `device` within `room` (as listTip takes them): its own line breaks
// kept, and each line broken at a blank where it has one, else anywhere, so
// that no line is wider than the room; the other characters that would
// break a line, hide or reorder what follows them shown as oneLine shows
// them. Where the room holds fewer lines, the last that fits ends in "…".
// Markup in `text` shows as written: where a tool tip would take the text
// for rich text, it comes escaped.
QString plainTip(const QString& text, const QFont& font, QPaintDevice* device, const QSize& room);

// The tool tip of `widget`: its toolTip() as plainTip shows it, made each
// time it shows, for the room the pointer leaves it then.
class PlainTip : public QObject {
public:
    // A child of `widget`.
    explicit PlainTip(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
};

// The tool tip of `widget` that lists items (listTip, in the tool tip's
// font), made each time it shows, for the room the pointer leaves it then
// (fitsize::tipRoom). It holds the list: set it and clear it with what the
// widget says of it. With no items, the widget's own tool tip shows.
class ListTip : public QObject {
public:
    // A child of `widget`; `heading` and `leftOut` as listTip takes them.
    ListTip(QWidget* widget, QString heading, QString leftOut);

    void setItems(const QStringList& items) { items_ = items; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
    QString heading_;
    QString leftOut_;
    QStringList items_;
};

} // namespace drawn
