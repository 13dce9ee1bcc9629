#pragma once
// Sizes that follow the font: the width a control needs to show a text whole,
// the height it needs to show a line of its font, and windows that open as
// large as their layout needs, within the screen they open on.

class QAbstractItemView;
class QComboBox;
class QPoint;
class QSize;
class QString;
class QWidget;

namespace fitsize {

// The width `control` needs to show `text` whole in its own font and style,
// frame, arrows, spin buttons and trailing actions included. For line edits,
// spin boxes, date-time edits and combo boxes; other widgets give the width
// of their size hint.
int widthForText(const QWidget* control, const QString& text);

// Raises the minimum width of `control` to what `text` needs, within its
// maximum width; a wider minimum stays. A control of fixed width keeps a
// fixed width, widened to what the text needs.
void widenFor(QWidget* control, const QString& text);

// Whether fitToFont fits `w` to the text or value it shows: a label, a
// button, a spin box, a drop-down or a line edit, but not the line edit
// inside a spin box or drop-down, which follows its owner.
bool fitsText(const QWidget* w);

// The widest item text of a drop-down list.
QString widestItem(const QComboBox* box);

// The height `control` needs to show a line of its font whole in its own
// style: an editor's text field (where the style clips its text) at least a
// line high, a button a line and its frame, a check box or radio button a
// line or its indicator, a label a line and its margins.
int heightForText(const QWidget* control);

// Raises the minimum height of `control`, and its maximum where lower, to
// what a line of its font needs; a control of fixed height keeps a fixed
// height.
void fitHeight(QWidget* control);

// Widens a list of fixed width so that it shows each of its rows whole, room
// for a vertical scroll bar included, up to a third of its screen's width.
void widenForRows(QAbstractItemView* list);

// The room a window has on its screen (not shown yet: the one it opens on,
// its parent's; else the primary screen): the screen's available geometry,
// panels left out, less the window manager's title bar.
QSize screenRoom(const QWidget* window);

// Moves a window that is shown back inside its screen's available geometry
// where its frame, title bar included, passes an edge; a frame larger than
// that keeps its top left corner in view. For a window that has just grown
// or shown; one not shown yet is placed by the window manager as it shows.
void keepOnScreen(QWidget* window);

// Resizes a window to `size`. Where it grows past an edge of its screen
// that its frame stood within, it moves back inside, as far as its growth
// took it past; an edge it stood past already (where the user put it) stays
// passed, and a window larger than its screen keeps its top left corner in
// view. A window that sizes itself to its layout (growToLayout) and grows
// before the window manager has framed it is placed again once it has.
void resizeOnScreen(QWidget* window, const QSize& size);

// The room of a tool tip that shows for the pointer at `globalPos` over
// `widget`: the width of that screen's available geometry, and its height
// above or below the pointer, whichever is larger, less the distance a tool
// tip keeps from the pointer. A tip over the pointer would hide as it shows.
QSize tipRoom(const QWidget* widget, const QPoint& globalPos);

// For tests: the available geometry of every screen taken to be `size` (at
// the screen's own top left); an empty size gives each screen its own again.
void assumeAvailableSize(const QSize& size);

// As widenFor, but the window of `control` keeps within its screen's room,
// its frame left out: what is wider than that scrolls inside the control.
void widenWithinScreen(QWidget* control, const QString& text);

// Fits a window made from its form to its font: every control of it shows a
// line of its font and a label its whole text, a drop-down its widest item
// (as far as the window's screen has room), a container whose maximum size
// is below what its contents need grows, and the window grows to its layout
// (as growToLayout). Sizes that are large enough stay as they are.
void fitToFont(QWidget* window);

// Sets the minimum size of `window` to what its layout needs, but not below
// `least`, raising the window's maximum size where it is lower, and enlarges
// the window when it is smaller. On a window already shown this happens on
// the next turn of the event loop, once the widgets just added to it show.
//
// What the layout needs is the size at which each scroll area in it shows
// all it holds. Neither the minimum nor the size goes beyond the window's
// screenRoom, less the window manager's frame around the window (not framed
// yet: that of the window it opens over): what does not fit then scrolls in
// its scroll area. Only what cannot scroll may make a window larger than
// that. A window shown that grows past an edge of its screen moves back
// inside it (as resizeOnScreen); one the user had put past that edge
// already stays there, as does a window fitted again at the same size, or
// smaller. Once the window manager has framed the window, a window whose own
// frame leaves it another room than the frame it was sized with is sized
// again within that room, and on its first show it keeps on its screen
// (keepOnScreen).
void growToLayout(QWidget* window, const QSize& least);

// As growToLayout, but each time the window takes the size its layout needs,
// smaller as well as larger: not below `least`, nor below the size it opened
// at or, once the user has given it a size, below that size.
void fitToLayout(QWidget* window, const QSize& least);

} // namespace fitsize
