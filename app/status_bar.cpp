#include "app/status_bar.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QSizeGrip>
#include <QStatusBar>

#include "widgets/elided_label.h"
#include "widgets/fit_size.h"
#include "widgets/list_tip.h"

namespace Zuno {

namespace {

// The bar draws its message from this far in from its left edge ...
constexpr int kMessageLeft = 6;
// ... to this far before the first permanent widget that shows.
constexpr int kMessageGap = 2;

// The row of the status bar's layout that holds `w`.
QLayout* rowHolding(QLayout* layout, QWidget* w) {
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            if (QLayout* row = rowHolding(inner, w))
                return row;
    return nullptr;
}

// Characters that take the text after them out of its line's order:
// direction embeddings and overrides, and direction isolates.
bool reordersLine(char16_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

} // namespace

QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (c == QLatin1Char('\n'))
            out += QChar(0x21B5);
        else if (category == QChar::Other_Control || category == QChar::Separator_Line ||
                 category == QChar::Separator_Paragraph || reordersLine(c.unicode()))
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

StatusBarParts::StatusBarParts(QMainWindow* window) : QObject(window), window_(window), bar_(window->statusBar()) {
    // The notes first, the state at the right end.
    const char* names[] = {"lbSendState", "lbConfState", "lbLogState"};
    for (int i = 0; i < 3; ++i) {
        notes_[i] = new ElidedLabel(bar_);
        notes_[i]->setObjectName(QLatin1String(names[i]));
        bar_->addPermanentWidget(notes_[i]);
        notes_[i]->hide();
    }
    state_ = new QLabel(bar_);
    state_->setObjectName(QStringLiteral("lbConnState"));
    state_->setTextFormat(Qt::PlainText);
    // The state's width is what fitState gives its text, never a minimum that
    // would hold the bar wider than its window.
    state_->setMinimumWidth(1);
    new drawn::PlainTip(state_);
    bar_->addPermanentWidget(state_);
    bar_->installEventFilter(this);
    grip_ = bar_->findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
    if (grip_)
        grip_->installEventFilter(this);
    connect(bar_, &QStatusBar::messageChanged, this, [this] { fitState(false); });
    setState(notConnectedText());
}

void StatusBarParts::setState(const StateText& text) {
    text_ = text;
    fitState(true);
}

void StatusBarParts::showNote(Note note, const QString& text, const QString& tip) {
    ElidedLabel* label = notes_[static_cast<int>(note)];
    label->setFullText(text);
    if (!tip.isEmpty())
        label->setToolTip(tip);
    label->setVisible(!text.isEmpty());
    // A note that comes or goes changes what the state may take.
    fitState(false);
}

void StatusBarParts::showMessage(const QString& text) { bar_->showMessage(text); }

void StatusBarParts::clearMessage() { bar_->clearMessage(); }

QString StatusBarParts::message() const { return bar_->currentMessage(); }

int StatusBarParts::widenWindow(int more) {
    if (window_->isMaximized() || window_->isFullScreen())
        return 0;
    const int spare = fitsize::screenRoom(window_).width() - window_->frameGeometry().width();
    const int grow = std::min(more, spare);
    if (grow <= 0)
        return 0;
    window_->resize(window_->width() + grow, window_->height());
    // Widened to the right, its frame may pass the screen's edge: back inside.
    fitsize::keepOnScreen(window_);
    return grow;
}

int StatusBarParts::stateRoom() {
    // What the bar needs besides the state, the state being 1 px at least.
    QLayout* layout = bar_->layout();
    if (!layout)
        return QWIDGETSIZE_MAX;
    layout->activate();
    return bar_->width() - (layout->minimumSize().width() - state_->minimumWidth());
}

int StatusBarParts::messageRoom() const {
    const QString message = bar_->currentMessage();
    return message.isEmpty() ? 0 : kMessageLeft + bar_->fontMetrics().horizontalAdvance(message) + kMessageGap;
}

void StatusBarParts::fitState(bool widen) {
    const QString whole = QString::fromStdString(text_.whole());
    const QString head = oneLine(QString::fromStdString(text_.head));
    const QString address = oneLine(QString::fromStdString(text_.address));
    const QString tail = oneLine(QString::fromStdString(text_.tail));
    const QString line = head + address + tail;
    const auto widthFor = [this](const QString& text) {
        state_->setText(text);
        return state_->sizeHint().width();
    };
    const QFontMetrics metrics = state_->fontMetrics();
    const int wanted = widthFor(line);
    // A bar not shown has no width of its own yet: whole until it shows.
    const bool shown = bar_->isVisible();
    int room = shown ? stateRoom() : wanted;
    if (widen && wanted > room)
        room += widenWindow(wanted - room);
    // A message shows whole: the state gives way to it (the window does not
    // widen for it).
    if (shown)
        room -= messageRoom();
    // Where the room is short, the address gives way: the text within the
    // room less the part's own edges (margins, and what the label draws
    // beside its text's advance).
    QString drawn = line;
    int edges = wanted - metrics.horizontalAdvance(line);
    for (int tries = 0; tries < 64 && widthFor(drawn) > room; ++tries, ++edges)
        drawn = elideMiddlePart(head, address, tail, metrics, room - edges);
    state_->setText(drawn);
    state_->setToolTip(drawn == whole ? QString() : whole);
    shareRoom();
}

void StatusBarParts::shareRoom() {
    QList<ElidedLabel*> shown;
    for (ElidedLabel* note : notes_)
        if (!note->isHidden())
            shown << note;
    QLayout* layout = bar_->layout();
    if (shown.isEmpty() || !layout)
        return;
    // The notes at their narrowest first: the state then stands where its
    // width puts it, at the right end, and the notes end a spacing before it.
    for (ElidedLabel* note : shown)
        note->setMaximumWidth(note->minimumSizeHint().width());
    layout->activate();
    const QLayout* row = rowHolding(layout, state_);
    const int spacing = row ? std::max(row->spacing(), 0) : 0;
    int room = state_->x() - spacing * shown.size();
    // A message shows whole: the notes start right of it.
    room -= bar_->currentMessage().isEmpty() ? kMessageGap : messageRoom();
    // Equal shares at most; what a note needs less than its share goes to
    // the others.
    std::stable_sort(shown.begin(), shown.end(), [](const ElidedLabel* a, const ElidedLabel* b) {
        return a->sizeHint().width() < b->sizeHint().width();
    });
    for (int i = 0; i < shown.size(); ++i) {
        ElidedLabel* note = shown[i];
        const int share = std::max(room, 0) / (shown.size() - i);
        const int width = std::max(std::min(share, note->sizeHint().width()), note->minimumSizeHint().width());
        note->setMaximumWidth(width);
        room -= width;
    }
}

bool StatusBarParts::eventFilter(QObject* watched, QEvent* event) {
    // A state shortened for a narrower bar shows more of itself in a wider
    // one, and less in a narrower one.
    const bool resized = watched == bar_ && event->type() == QEvent::Resize;
    const bool grip = watched == grip_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide);
    if (resized || grip)
        fitState(false);
    return QObject::eventFilter(watched, event);
}

} // namespace Zuno
