#include "widgets/fit_size.h"

#include "widgets/elided_label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace fitsize {

namespace {

// A line edit keeps this margin on each side of its text.
constexpr int kLineEditMargin = 2;
// Room for the text cursor behind the last character and for the rounding of
// the text's width.
constexpr int kCursorRoom = 3;

// Room left above a window for the title bar the window manager puts on it,
// where the frame is not known yet.
constexpr int kTitleBarRoom = 40;

// How far a tool tip keeps from the pointer above it and below it (Qt's
// offsets, and a few pixels more).
constexpr int kTipAbovePointer = 8;
constexpr int kTipBelowPointer = 24;

// How often, and how far apart, a window shown but not framed yet is looked
// at again to keep its frame on the screen: a second in all.
constexpr int kFrameTries = 20;
constexpr int kFrameTryMs = 50;

// The available size tests assume for every screen; empty: each screen's own.
QSize& assumedAvailable() {
    static QSize size;
    return size;
}

// Where the style puts the edit field of `box` when the box takes `rect`.
QRect spinBoxField(const QAbstractSpinBox* box, const QRect& rect) {
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.rect = rect;
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (box->buttonSymbols() != QAbstractSpinBox::NoButtons)
        option.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, box);
}

// What a spin box adds around its edit field: frame and buttons.
int spinBoxChrome(const QAbstractSpinBox* box) {
    const QRect rect(0, 0, 1000, box->height());
    return rect.width() - spinBoxField(box, rect).width();
}

// What a line edit adds around its text: frame, margins and the buttons of
// its actions. Its size hint is seventeen "x" wide plus all of these.
int lineEditChrome(const QLineEdit* edit) {
    return edit->sizeHint().width() - 17 * edit->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

// The style's option for `box` as it stands.
QStyleOptionComboBox comboBoxOption(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return option;
}

int comboBoxWidth(const QComboBox* box, int textWidth) {
    const QStyleOptionComboBox option = comboBoxOption(box);
    if (box->isEditable())
        textWidth += 2 * kLineEditMargin + kCursorRoom;
    const QSize contents(textWidth, box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width();
}

// The height of an editor's text field when the editor is `height` high.
int fieldHeight(const QWidget* control, int height) {
    const QRect rect(0, 0, qMax(control->width(), 200), height);
    QStyle* style = control->style();
    if (auto* box = qobject_cast<const QAbstractSpinBox*>(control))
        return spinBoxField(box, rect).height();
    if (auto* box = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox option = comboBoxOption(box);
        option.rect = rect;
        return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).height();
    }
    auto* edit = qobject_cast<const QLineEdit*>(control);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = rect;
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    return style->subElementRect(QStyle::SE_LineEditContents, &option, edit).height() - margins.top() -
           margins.bottom();
}

// The widest text a control of a form shows: the text of a label, check box
// or radio button, a drop-down's longest item, a spin box's widest value.
// Empty for controls whose width their window sets.
QString widestText(const QWidget* w) {
    // An elided label makes do with the room it is given.
    if (qobject_cast<const ElidedLabel*>(w))
        return QString();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->wordWrap() ? QString() : label->text();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text();
    if (auto* box = qobject_cast<const QComboBox*>(w))
        return box->isEditable() ? QString() : widestItem(box);
    if (auto* box = qobject_cast<const QSpinBox*>(w)) {
        const QString low = QString::number(box->minimum());
        const QString high = QString::number(box->maximum());
        return box->prefix() + (high.size() >= low.size() ? high : low) + box->suffix();
    }
    return QString();
}

// A layout keeps the sizes of the layouts inside it until it is told they
// changed.
void invalidateLayouts(QWidget* window) {
    for (QLayout* inner : window->findChildren<QLayout*>())
        inner->invalidate();
    if (QLayout* layout = window->layout())
        layout->invalidate();
}

// Whether a control's maximum size bounds what it is widened to, or gives
// way to it.
enum class Maximum { Bounds, Gives };

// Widens `control` along `direction` to `need`: a control of fixed size
// stays fixed, at `need` where that is more; another takes `need` for its
// minimum where that is more, its maximum either bounding it or raised to
// `need` where lower.
void widenTo(QWidget* control, Qt::Orientation direction, int need, Maximum maximum) {
    const bool across = direction == Qt::Horizontal;
    const int least = across ? control->minimumWidth() : control->minimumHeight();
    const int most = across ? control->maximumWidth() : control->maximumHeight();
    if (least == most) {
        if (need > most)
            across ? control->setFixedWidth(need) : control->setFixedHeight(need);
        return;
    }
    if (maximum == Maximum::Bounds)
        need = qMin(need, most);
    if (need > most)
        across ? control->setMaximumWidth(need) : control->setMaximumHeight(need);
    if (need > least)
        across ? control->setMinimumWidth(need) : control->setMinimumHeight(need);
}

// The screen `window` is on, or, not shown yet, the one it opens on: its
// parent's. Else the primary screen; none where there is no screen at all.
const QScreen* screenOf(const QWidget* window) {
    const QWidget* anchor = window->isVisible() || !window->parentWidget() ? window : window->parentWidget()->window();
    const QScreen* screen = anchor->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The part of the screen of `window` that windows may take, panels left
// out; null where there is no screen.
QRect availableArea(const QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen)
        return QRect();
    QRect area = screen->availableGeometry();
    if (!assumedAvailable().isEmpty())
        area.setSize(assumedAvailable());
    return area;
}

// What the window manager's frame adds on each side of `window` as the
// display tells it; none for a window not framed (yet).
QMargins ownFrame(const QWidget* window) {
    const QWindow* handle = window->isVisible() ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// Whether a window that `window` opens over is framed: then so will it be.
bool frameExpected(const QWidget* window) {
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w->isWindow() && !ownFrame(w).isNull())
            return true;
    return false;
}

// What the window manager's frame adds on each side of `window`: its own
// frame once the window is framed, before that the frame of the window it
// opens over, and where none is known a title bar.
QMargins frameMargins(const QWidget* window) {
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QMargins frame = ownFrame(w);
        if (!frame.isNull())
            return frame;
    }
    return QMargins(0, kTitleBarRoom, 0, 0);
}

// The largest size `window` may take: the screen's room less the sides of
// its frame, and less its frame's top and bottom where they take more than
// the room left for a title bar.
QSize windowRoom(const QWidget* window) {
    const QSize room = screenRoom(window);
    if (room.width() == QWIDGETSIZE_MAX)
        return room;
    const QMargins frame = frameMargins(window);
    const int below = qMax(0, frame.top() + frame.bottom() - kTitleBarRoom);
    return (room - QSize(frame.left() + frame.right(), below)).expandedTo(QSize(0, 0));
}

// The size the layout of `window` needs with each of its scroll areas
// showing all it holds, their scroll bars included where they may show: a
// vertical one always, since any line taken from the window's height later
// (a message that wraps, the user's resize) brings it on, and what it takes
// from the width must not make the contents scroll sideways; a horizontal
// one where the size is beyond `room`. The scroll areas keep their own
// minimum size.
QSize wholeSize(QWidget* window, QLayout* layout, const QSize& room) {
    struct Area {
        QScrollArea* area;
        QSize least;
    };
    std::vector<Area> areas;
    for (QScrollArea* area : window->findChildren<QScrollArea*>())
        if (area->widget() && area->window() == window)
            areas.push_back({area, area->minimumSize()});
    if (areas.empty())
        return layout->totalMinimumSize();
    const auto measure = [&](bool vertical, bool horizontal) {
        for (const Area& a : areas) {
            const QWidget* content = a.area->widget();
            const int frame = 2 * a.area->frameWidth();
            QSize shown = content->minimumSizeHint().expandedTo(content->minimumSize()) + QSize(frame, frame);
            if (vertical && a.area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                shown.rwidth() += a.area->verticalScrollBar()->sizeHint().width();
            if (horizontal && a.area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                shown.rheight() += a.area->horizontalScrollBar()->sizeHint().height();
            a.area->setMinimumSize(a.least.expandedTo(shown));
        }
        invalidateLayouts(window);
        return layout->totalMinimumSize();
    };
    QSize whole = measure(true, false);
    if (whole.width() > room.width())
        whole = measure(true, true);
    for (const Area& a : areas)
        a.area->setMinimumSize(a.least);
    invalidateLayouts(window);
    return whole;
}

// The frame around `window` where it stands: its own once framed, else the
// one it is taken to get.
QRect frameRect(const QWidget* window) { return window->geometry().marginsAdded(frameMargins(window)); }

// Moves a window shown that grew from where its frame stood at `before`
// back where its growth took its frame past an edge of its screen; a
// window larger than the screen keeps its top left corner in view. An edge
// the frame passed already (where the user put it) stays where it is: the
// part of the window in view is the same. A window that did not grow stays
// where it is.
void keepGrowthOnScreen(QWidget* window, const QRect& before) {
    if (!window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = availableArea(window);
    if (area.isNull())
        return;
    const QRect was = frameRect(window);
    QRect frame = was;
    if (frame.width() > before.width() && before.right() <= area.right() && frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.height() > before.height() && before.bottom() <= area.bottom() && frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    if (frame.left() < std::min(area.left(), before.left()))
        frame.moveLeft(std::min(area.left(), before.left()));
    if (frame.top() < std::min(area.top(), before.top()))
        frame.moveTop(std::min(area.top(), before.top()));
    if (frame.topLeft() != was.topLeft())
        window->move(window->pos() + frame.topLeft() - was.topLeft());
}

void growNow(QWidget* window, const QSize& least, bool fit);

// What sizing knows of a window that sizes itself to its layout, and how it
// follows the window as the window manager frames it. Sized before it was
// framed, the window took the frame of the window it opens over, or a title
// bar, for its own. Once its own frame is known, a window whose own frame
// leaves it another room is fitted again within that room, and moves back
// onto its screen where its frame passes an edge, as does a window that
// grew while it was not framed yet (its place was then reckoned with a
// frame it may not have).
class WindowFit : public QObject {
public:
    static WindowFit* of(QWidget* window) {
        WindowFit* fit = find(window);
        return fit ? fit : new WindowFit(window);
    }

    // The one that follows `window`; none for a window that does not size
    // itself to its layout.
    static WindowFit* find(const QWidget* window) {
        for (QObject* child : window->children())
            if (auto* fit = dynamic_cast<WindowFit*>(child))
                return fit;
        return nullptr;
    }

    // What the window was last sized with: the arguments of growNow and
    // the room its frame was taken to leave it.
    void sized(const QSize& least, bool fit, const QSize& room) {
        least_ = least;
        fit_ = fit;
        room_ = room;
    }

    // The window, shown, grew before its own frame was known.
    void grewUnframed() { grewUnframed_ = true; }

    // The size the window opened at, the size the user gave it, and the
    // size fitting last gave it; invalid until there is one.
    QSize opened;
    QSize user;
    QSize fitted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            tries_ = 0;
            look();
        }
        return false;
    }

private:
    explicit WindowFit(QWidget* window) : QObject(window), window_(window) {
        timer_.setInterval(kFrameTryMs);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        window->installEventFilter(this);
    }

    // Looks for the window's own frame, and again a little later until it
    // is known, for a second at most.
    void look() {
        if (!window_->isVisible() || ownFrame(window_).isNull()) {
            if (window_->isVisible() && ++tries_ < kFrameTries)
                timer_.start();
            else
                timer_.stop();
            return;
        }
        timer_.stop();
        bool place = grewUnframed_;
        grewUnframed_ = false;
        if (!window_->isMaximized() && !window_->isFullScreen() && windowRoom(window_) != room_) {
            growNow(window_, least_, fit_);
            place = true;
        }
        if (place)
            keepOnScreen(window_);
    }

    QWidget* window_;
    QTimer timer_;
    QSize least_;
    bool fit_ = false;
    QSize room_;
    int tries_ = 0;
    bool grewUnframed_ = false;
};

// Places `window` after it took its size from `before`, its frame standing
// at `frameBefore`: back where its growth took its frame past an edge of
// its screen (keepGrowthOnScreen). A window that sizes itself to its layout
// and grew while its own frame was not known yet is placed again once it is.
void placeAfterResize(QWidget* window, const QSize& before, const QRect& frameBefore) {
    keepGrowthOnScreen(window, frameBefore);
    const QSize size = window->size();
    const bool grew = size.width() > before.width() || size.height() > before.height();
    if (grew && window->isVisible() && ownFrame(window).isNull())
        if (WindowFit* fit = WindowFit::find(window))
            fit->grewUnframed();
}

void growNow(QWidget* window, const QSize& least, bool fit) {
    QLayout* layout = window->layout();
    if (!layout)
        return;
    window->ensurePolished();
    invalidateLayouts(window);
    // All the window holds in view where the screen has room for it; what
    // does not scroll is never squeezed.
    const QSize room = windowRoom(window);
    WindowFit* state = WindowFit::of(window);
    state->sized(least, fit, room);
    const QSize need =
        least.expandedTo(wholeSize(window, layout, room)).boundedTo(room).expandedTo(layout->totalMinimumSize());
    // The window is fitted from the size it opened at, within the room it
    // has now, and from the size the user gave it once there is one: a size
    // other than the one it was last given here (a size the layout grew it
    // to, as widgets were just added, is not).
    const QSize before = window->size();
    const QRect frameBefore = frameRect(window);
    if (fit && !state->opened.isValid())
        state->opened = before;
    window->setMaximumSize(window->maximumSize().expandedTo(need));
    window->setMinimumSize(need);
    QSize size;
    if (fit) {
        if (state->fitted.isValid() && before.expandedTo(need) != state->fitted.expandedTo(need))
            state->user = before;
        size = need.expandedTo(state->user.isValid() ? state->user : state->opened.boundedTo(room));
        state->fitted = size;
    } else {
        // Larger where the layout needs it, within the screen where it opened larger.
        size = before.expandedTo(need).boundedTo(room.expandedTo(need));
    }
    if (fit || size != before)
        window->resize(size);
    placeAfterResize(window, before, frameBefore);
}

void growLater(QWidget* window, const QSize& least, bool fit) {
    if (window->isVisible()) {
        // Widgets just added to a window on show appear on the next turn of
        // the event loop; until then its layout leaves them out.
        QMetaObject::invokeMethod(
            window, [window, least, fit] { growNow(window, least, fit); }, Qt::QueuedConnection);
        return;
    }
    growNow(window, least, fit);
}

} // namespace

int widthForText(const QWidget* control, const QString& text) {
    const int textWidth = control->fontMetrics().horizontalAdvance(text);
    if (auto* box = qobject_cast<const QAbstractSpinBox*>(control))
        return textWidth + 2 * kLineEditMargin + kCursorRoom + spinBoxChrome(box);
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return textWidth + kCursorRoom + lineEditChrome(edit);
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return comboBoxWidth(box, textWidth);
    return control->sizeHint().width();
}

void widenFor(QWidget* control, const QString& text) {
    widenTo(control, Qt::Horizontal, widthForText(control, text), Maximum::Bounds);
}

QSize screenRoom(const QWidget* window) {
    const QRect area = availableArea(window);
    if (area.isNull())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return (area.size() - QSize(0, kTitleBarRoom)).expandedTo(QSize(0, 0));
}

void keepOnScreen(QWidget* window) {
    // A window not shown yet is placed by the window manager as it shows;
    // a maximised one is the screen's already.
    if (!window->isWindow() || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = availableArea(window);
    if (area.isNull())
        return;
    // The frame around the window where it is now, and where it goes. Qt
    // may learn of the frame of a window just shown later than the window
    // manager puts it on, and until then takes the window's own place for its
    // frame's: the window moves by how far its frame must go, which holds
    // either way.
    const QRect was = window->geometry().marginsAdded(frameMargins(window));
    QRect frame = was;
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    // Larger than the area: its title bar and its left edge stay in view.
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    if (frame.topLeft() != was.topLeft())
        window->move(window->pos() + frame.topLeft() - was.topLeft());
    // Not framed yet where the window it opens over is: once the window
    // manager has framed it, its place may differ by the frame. It is
    // looked at again until its frame is known, for a second at most.
    static const char* const kTries = "fitsize.frameTries";
    const int tries = window->property(kTries).toInt();
    if (ownFrame(window).isNull() && frameExpected(window) && tries < kFrameTries) {
        window->setProperty(kTries, tries + 1);
        QTimer::singleShot(kFrameTryMs, window, [window] { keepOnScreen(window); });
    } else {
        window->setProperty(kTries, QVariant());
    }
}

void resizeOnScreen(QWidget* window, const QSize& size) {
    const QSize before = window->size();
    const QRect frameBefore = frameRect(window);
    window->resize(size);
    placeAfterResize(window, before, frameBefore);
}

QSize tipRoom(const QWidget* widget, const QPoint& globalPos) {
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = widget->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QRect available = screen->availableGeometry();
    if (!assumedAvailable().isEmpty())
        available.setSize(assumedAvailable());
    const int above = globalPos.y() - available.top() - kTipAbovePointer;
    const int below = available.bottom() - globalPos.y() - kTipBelowPointer;
    return QSize(available.width(), qMax(0, qMax(above, below)));
}

void assumeAvailableSize(const QSize& size) { assumedAvailable() = size; }

void widenWithinScreen(QWidget* control, const QString& text) {
    const QWidget* window = control->window();
    const int spare = qMax(0, windowRoom(window).width() - window->width());
    const int most = qMax(control->width() + spare, control->minimumWidth());
    widenTo(control, Qt::Horizontal, qMin(widthForText(control, text), most), Maximum::Bounds);
}

bool fitsText(const QWidget* w) {
    // The line edit of a spin box or drop-down follows its owner.
    const QWidget* owner = w->parentWidget();
    if (qobject_cast<const QLineEdit*>(w) &&
        (qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QComboBox*>(owner)))
        return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

QString widestItem(const QComboBox* box) {
    QString widest;
    for (int i = 0; i < box->count(); ++i)
        if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > box->fontMetrics().horizontalAdvance(widest))
            widest = box->itemText(i);
    return widest;
}

int heightForText(const QWidget* control) {
    const int line = control->fontMetrics().height();
    QStyle* style = control->style();
    if (qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QComboBox*>(control) ||
        qobject_cast<const QLineEdit*>(control)) {
        // The style's frame and margins around the text field, measured on
        // a tall editor.
        constexpr int kProbe = 100;
        return kProbe - fieldHeight(control, kProbe) + line;
    }
    if (qobject_cast<const QCheckBox*>(control))
        return qMax(line, style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, control));
    if (qobject_cast<const QRadioButton*>(control))
        return qMax(line, style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, control));
    if (qobject_cast<const QAbstractButton*>(control))
        return line + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->wordWrap() ? label->minimumHeight() : label->sizeHint().height();
    return control->minimumSizeHint().height();
}

void fitHeight(QWidget* control) {
    widenTo(control, Qt::Vertical, heightForText(control), Maximum::Gives);
}

void widenForRows(QAbstractItemView* list) {
    const int rows = list->sizeHintForColumn(0);
    if (rows <= 0)
        return;
    // Rows come from files: a third of the screen's width at most, in which
    // a longer row scrolls.
    const int most = qMax(screenRoom(list->window()).width() / 3, list->minimumWidth());
    const int need = qMin(rows + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width(), most);
    widenTo(list, Qt::Horizontal, need, Maximum::Gives);
}

void fitToFont(QWidget* window) {
    window->ensurePolished();
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!fitsText(w))
            continue;
        const QString widest = widestText(w);
        // A drop-down's items may come from files: the window keeps within
        // its screen, and a longer item shows its start.
        if (qobject_cast<QComboBox*>(w) && !widest.isEmpty())
            widenWithinScreen(w, widest);
        else if (!widest.isEmpty())
            widenFor(w, widest);
        fitHeight(w);
    }
    // Containers from the innermost out: one drawn with a fixed size (a tab
    // widget of the window, say) grows to what its contents need.
    invalidateLayouts(window);
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        QWidget* w = *it;
        if (w->isWindow() || (!w->layout() && !qobject_cast<QTabWidget*>(w)))
            continue;
        const QSize need = w->minimumSizeHint();
        if (!need.isValid())
            continue;
        w->setMaximumSize(w->maximumSize().expandedTo(need));
        const QSize least = w->minimumSize();
        w->setMinimumSize(QSize(least.width() > 0 ? qMax(least.width(), need.width()) : 0,
                                least.height() > 0 ? qMax(least.height(), need.height()) : 0));
    }
    growNow(window, window->minimumSize(), false);
}

void growToLayout(QWidget* window, const QSize& least) { growLater(window, least, false); }

void fitToLayout(QWidget* window, const QSize& least) { growLater(window, least, true); }

} // namespace fitsize
