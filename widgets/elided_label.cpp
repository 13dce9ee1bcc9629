#include "widgets/elided_label.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include "widgets/list_tip.h"
#include "widgets/one_line.h"

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    new drawn::PlainTip(this);
}

void ElidedLabel::setFullText(const QString& text) {
    setText(drawn::oneLine(text));
    setToolTip(text);
}

QString ElidedLabel::shownText() const {
    const int room = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(room, 0));
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    const int width = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return {width + m.left() + m.right() + 2 * margin(), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

QString elideMiddlePart(const QString& head, const QString& middle, const QString& tail,
                        const QFontMetrics& metrics, int width) {
    const QString whole = head + middle + tail;
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    const QString ellipsis = QStringLiteral("…");
    if (!middle.isEmpty()) {
        // The parts drawn together may be a pixel wider than apart: the
        // middle's room shrinks until the whole fits.
        int room = width - metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail);
        while (room >= metrics.horizontalAdvance(ellipsis)) {
            const QString shortened = metrics.elidedText(middle, Qt::ElideMiddle, room);
            const QString text = head + (shortened.isEmpty() ? ellipsis : shortened) + tail;
            if (metrics.horizontalAdvance(text) <= width)
                return text;
            --room;
        }
        // Measured apart, the head and the tail may come to a pixel more
        // than drawn together: where the loop found no room even for the
        // ellipsis, the three may still fit.
        const QString bare = head + ellipsis + tail;
        if (metrics.horizontalAdvance(bare) <= width)
            return bare;
    }
    return metrics.elidedText(head + (middle.isEmpty() ? QString() : ellipsis) + tail, Qt::ElideMiddle,
                              std::max(width, 0));
}
