#include "app/status_bar.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QSizeGrip>
#include <QStatusBar>
#include <QWidgetItem>

#include "widgets/elided_label.h"
#include "widgets/fit_size.h"
#include "widgets/list_tip.h"
#include "widgets/one_line.h"

namespace Zuno {

namespace {

// Wider than any bar: the room of a bar that is not shown yet, which has no
// width of its own.
constexpr int kUnbounded = 1 << 20;

// The bar's message: it asks for no more than "…", so that the other parts
// have their widths first, and takes by its stretch whatever room they
// leave, its text shortened in the middle where that room is short.
class MessageLabel : public ElidedLabel {
public:
    using ElidedLabel::ElidedLabel;
    QSize sizeHint() const override { return minimumSizeHint(); }
    // The width that draws the whole message.
    int wholeWidth() const { return ElidedLabel::sizeHint().width(); }
};

// The width a layout gives `w` at the least.
int minimumWidthOf(QWidget* w) { return QWidgetItem(w).minimumSize().width(); }

} // namespace

StatusBarParts::StatusBarParts(QMainWindow* window) : QObject(window), window_(window), bar_(window->statusBar()) {
    // The message at the left end, taking the room the others leave; the
    // status bar draws its message left of the first part that shows, which
    // is then the message itself: it is drawn once, by its label.
    message_ = new MessageLabel(bar_);
    message_->setObjectName(QStringLiteral("lbMessage"));
    // Its text from where the bar draws a message of its own.
    message_->setContentsMargins(4, 0, 0, 0);
    bar_->addPermanentWidget(message_, 1);
    message_->hide();
    // A line between the message and the parts right of it: two texts, not
    // one sentence.
    auto* line = new QFrame(bar_);
    line->setObjectName(QStringLiteral("lineMessage"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    messageLine_ = line;
    bar_->addPermanentWidget(messageLine_);
    messageLine_->hide();
    // The notes next, the state at the right end.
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
    connect(bar_, &QStatusBar::messageChanged, this, [this](const QString& text) {
        message_->setFullText(text);
        message_->setVisible(!text.isEmpty());
        messageLine_->setVisible(!text.isEmpty());
        fitState(false);
    });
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
    // Widened to the right, its frame may pass the screen's edge: back
    // inside, as far as its growth took it past.
    fitsize::resizeOnScreen(window_, QSize(window_->width() + grow, window_->height()));
    return grow;
}

int StatusBarParts::partsRoom() {
    QLayout* layout = bar_->layout();
    if (!layout)
        return kUnbounded;
    // The layout's sizes as the parts stand now (their widths of the last
    // fitting, not drawn before the fitting ends).
    layout->activate();
    const QList<QWidget*> parts{message_, notes_[0], notes_[1], notes_[2], state_};
    int partsMinimum = 0;
    for (QWidget* part : parts)
        partsMinimum += part->isHidden() ? 0 : minimumWidthOf(part);
    return bar_->width() - (layout->minimumSize().width() - partsMinimum);
}

void StatusBarParts::fitState(bool widen) {
    const QString whole = QString::fromStdString(text_.whole());
    const QString head = drawn::oneLine(QString::fromStdString(text_.head));
    const QString address = drawn::oneLine(QString::fromStdString(text_.address));
    const QString tail = drawn::oneLine(QString::fromStdString(text_.tail));
    const QString line = head + address + tail;
    const auto widthFor = [this](const QString& text) {
        state_->setText(text);
        return state_->sizeHint().width();
    };
    const QFontMetrics metrics = state_->fontMetrics();
    const int wanted = widthFor(line);
    // The state with its words and its reason whole, the address as "…".
    const int words = address.isEmpty() ? wanted : widthFor(head + QStringLiteral("…") + tail);
    int notesLeast = 0;
    for (ElidedLabel* note : notes_)
        notesLeast += note->isHidden() ? 0 : note->minimumSizeHint().width();
    const bool messageShown = !message_->isHidden();
    const int messageWhole = messageShown ? static_cast<MessageLabel*>(message_)->wholeWidth() : 0;
    const int messageLeast = messageShown ? message_->minimumSizeHint().width() : 0;
    // A bar not shown has no width of its own yet: every part whole until it
    // shows.
    int room = bar_->isVisible() ? partsRoom() : kUnbounded;
    // The window widens for the state (not for the message), as far as the
    // screen allows.
    const int least = room - notesLeast - messageLeast;
    if (widen && wanted > least)
        room += widenWindow(wanted - least);
    // The notes give way first, to the state and then to the message; then
    // the address, to the message; the words and the reason last, where the
    // bar cannot hold them beside the narrowest message.
    int stateRoom = room - notesLeast - messageWhole;
    if (stateRoom < words)
        stateRoom = std::min(words, room - notesLeast - messageLeast);
    // Where the room is short, the address gives way: the text within the
    // room less the part's own edges (margins, and what the label draws
    // beside its text's advance).
    QString drawn = line;
    int edges = wanted - metrics.horizontalAdvance(line);
    for (int tries = 0; tries < 64 && widthFor(drawn) > stateRoom; ++tries, ++edges)
        drawn = elideMiddlePart(head, address, tail, metrics, stateRoom - edges);
    const int stateWidth = widthFor(drawn);
    state_->setToolTip(drawn == whole ? QString() : whole);
    // The message, whole where it can be, takes what the notes leave.
    shareNotes(room - stateWidth - messageWhole);
    // Laid out now, at the widths it ends with.
    if (QLayout* layout = bar_->layout())
        layout->activate();
}

void StatusBarParts::shareNotes(int room) {
    QList<ElidedLabel*> shown;
    for (ElidedLabel* note : notes_)
        if (!note->isHidden())
            shown << note;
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
