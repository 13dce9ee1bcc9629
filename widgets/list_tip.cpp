#include "widgets/list_tip.h"

#include <cmath>
#include <functional>
#include <utility>

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QVector>

#include "widgets/drawn_name.h"
#include "widgets/fit_size.h"
#include "widgets/one_line.h"

namespace drawn {

namespace {

// The most characters (UTF-16 units) a line takes: more than the widest screens show of the
// narrowest characters, and a bound on the work for items of characters
// that take no room at all.
constexpr int kLineChars = 512;

// What a tool tip's label draws around its text: a margin of one pixel and
// the style's frame width on each side, an indent and the pixel the tool tip
// adds; and two pixels each way for what measuring line by line and the
// label's own layout may differ by.
QSize tipChrome() {
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    const int margins = 2 * (1 + frame);
    return QSize(margins + 2 + 2, margins + 1 + 2);
}

// A line of the tip as its font lays it out.
struct Line {
    QString text;
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
};

// How a tip's text is measured: in its font, on its screen.
struct Measure {
    const QFont& font;
    QPaintDevice* device;
};

// `text` in lines no wider than `width` (unless one character is), broken
// anywhere between two characters, or as `wrap` says.
QVector<Line> linesOf(const QString& text, const Measure& measure, qreal width,
                      QTextOption::WrapMode wrap = QTextOption::WrapAnywhere) {
    QTextLayout layout(text, measure.font, measure.device);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    QVector<Line> out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.push_back({text.mid(line.textStart(), line.textLength()), line.naturalTextWidth(), line.ascent(),
                       line.descent()});
    }
    layout.endLayout();
    if (out.isEmpty()) {
        const QFontMetricsF metrics(measure.font, measure.device);
        out.push_back({QString(), 0, metrics.ascent(), metrics.descent()});
    }
    return out;
}

// The height of lines stacked as a label stacks them: the font's leading
// (which may be below 0) between two lines, each line on a whole pixel.
class Stack {
public:
    explicit Stack(qreal leading) : leading_(leading) {}
    void add(const Line& line) {
        bottom_ = std::ceil(lines_++ > 0 ? bottom_ + leading_ : bottom_) + line.ascent + line.descent;
    }
    void add(const QVector<Line>& lines) {
        for (const Line& line : lines)
            add(line);
    }
    qreal height() const { return std::ceil(bottom_); }

private:
    qreal leading_;
    qreal bottom_ = 0;
    int lines_ = 0;
};

// Shows `text(room)` as the tool tip of `widget` for the ToolTip `event`,
// where `room` is what the pointer leaves the tip.
void showTip(QWidget* widget, QEvent* event, const std::function<QString(const QSize&)>& text) {
    const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
    QToolTip::showText(at, text(fitsize::tipRoom(widget, at)), widget);
}

// `text` in the lines a plain label breaks it into: at each character that
// breaksLine, a carriage return with the line feed after it one break.
QStringList linesBrokenAt(const QString& text) {
    QStringList lines{QString()};
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!breaksLine(c)) {
            lines.last() += c;
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        lines << QString();
    }
    return lines;
}

QStringList textsOf(const QVector<Line>& lines) {
    QStringList out;
    for (const Line& line : lines)
        out << line.text;
    return out;
}

// The items of a list tip in lines below its heading (`headed`), within
// `width` and `height`: an item goes on the line before it where it fits
// there whole, else it starts a line.
class ItemLines {
public:
    ItemLines(const QStringList& items, const Measure& measure, const Stack& headed, qreal width, qreal height,
              qreal gap)
        : items_(items), measure_(measure), headed_(headed), width_(width), height_(height), gap_(gap) {}

    // The items from the first on in `lines`, as long as each fits whole
    // above `tail`; how many do.
    int place(const QVector<Line>& tail, QStringList& lines) {
        Stack closed = headed_;
        Line current;
        bool open = false;
        int listed = 0;
        for (; listed < items_.size(); ++listed) {
            QVector<Line> closing;
            const Line next = follow(current, open, piecesOf(listed), closing);
            Stack after = closed;
            after.add(closing);
            Stack whole = after;
            whole.add(next);
            whole.add(tail);
            if (whole.height() > height_)
                break;
            lines += textsOf(closing);
            closed = after;
            current = next;
            open = true;
        }
        if (open)
            lines << current.text;
        return listed;
    }

private:
    // Item `i` with the comma that follows it, in its lines; each item is
    // measured once, and only as far as the lines reach.
    const QVector<Line>& piecesOf(int i) {
        while (measured_.size() <= i) {
            const int at = measured_.size();
            measured_.push_back(
                linesOf(name(items_[at]) + (at + 1 < items_.size() ? "," : ""), measure_, width_));
        }
        return measured_[i];
    }

    // The line open after an item of `pieces` follows the `current` line
    // (`open`: there is one); the lines it closes go to `closing`.
    Line follow(const Line& current, bool open, const QVector<Line>& pieces, QVector<Line>& closing) const {
        const Line& first = pieces.front();
        if (pieces.size() == 1 && open && current.width + gap_ + first.width <= width_ &&
            current.text.size() + 1 + first.text.size() <= kLineChars) {
            Line next = current;
            next.text += QLatin1Char(' ') + first.text;
            next.width += gap_ + first.width;
            next.ascent = qMax(next.ascent, first.ascent);
            next.descent = qMax(next.descent, first.descent);
            return next;
        }
        if (open)
            closing << current;
        closing += pieces.mid(0, pieces.size() - 1);
        return pieces.back();
    }

    const QStringList& items_;
    const Measure& measure_;
    const Stack& headed_;
    const qreal width_;
    const qreal height_;
    const qreal gap_;
    QVector<QVector<Line>> measured_;
};

} // namespace

QString listTip(const QString& heading, const QStringList& items, const QString& leftOut, const QFont& font,
                QPaintDevice* device, const QSize& room) {
    const Measure measure{font, device};
    const QSize chrome = tipChrome();
    const qreal width = qMax(1, room.width() - chrome.width());
    const qreal height = room.height() - chrome.height();
    const QFontMetricsF metrics(font, device);
    const QVector<Line> headingLines = linesOf(heading, measure, width);
    Stack headed(metrics.leading());
    headed.add(headingLines);
    ItemLines itemLines{items, measure, headed, width, height, metrics.horizontalAdvance(QLatin1Char(' '))};

    QStringList lines = textsOf(headingLines);
    QStringList listedLines;
    int listed = itemLines.place({}, listedLines);
    if (listed < items.size()) {
        // Room for the last line, written with the largest count it may give.
        listedLines.clear();
        listed = itemLines.place(linesOf(leftOut.arg(items.size()), measure, width), listedLines);
        listedLines += textsOf(linesOf(leftOut.arg(items.size() - listed), measure, width));
    }
    return (lines + listedLines).join(QLatin1Char('\n'));
}

QString plainTip(const QString& text, const QFont& font, QPaintDevice* device, const QSize& room) {
    const Measure measure{font, device};
    const QSize chrome = tipChrome();
    const qreal width = qMax(1, room.width() - chrome.width());
    const qreal height = room.height() - chrome.height();
    const QFontMetricsF metrics(font, device);
    Stack stack(metrics.leading());
    QStringList lines;
    bool cut = false;
    for (const QString& paragraph : linesBrokenAt(text)) {
        for (const Line& line :
             linesOf(oneLine(paragraph), measure, width, QTextOption::WrapAtWordBoundaryOrAnywhere)) {
            Stack next = stack;
            next.add(line);
            if (!lines.isEmpty() && next.height() > height) {
                cut = true;
                break;
            }
            stack = next;
            lines << line.text;
        }
        if (cut)
            break;
    }
    if (cut) {
        const QString last = lines.last() + QChar(0x2026);
        lines.last() = metrics.horizontalAdvance(last) <= width ? last : metrics.elidedText(last, Qt::ElideRight, width);
    }
    const QString tip = lines.join(QLatin1Char('\n'));
    if (!Qt::mightBeRichText(tip))
        return tip;
    // Escaped, in the lines above and no others.
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

PlainTip::PlainTip(QWidget* widget) : QObject(widget), widget_(widget) { widget->installEventFilter(this); }

bool PlainTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || event->type() != QEvent::ToolTip || widget_->toolTip().isEmpty())
        return QObject::eventFilter(watched, event);
    showTip(widget_, event, [this](const QSize& room) {
        return plainTip(widget_->toolTip(), QToolTip::font(), widget_, room);
    });
    return true;
}

ListTip::ListTip(QWidget* widget, QString heading, QString leftOut)
    : QObject(widget), widget_(widget), heading_(std::move(heading)), leftOut_(std::move(leftOut)) {
    widget->installEventFilter(this);
}

bool ListTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || event->type() != QEvent::ToolTip || items_.isEmpty())
        return QObject::eventFilter(watched, event);
    showTip(widget_, event, [this](const QSize& room) {
        return listTip(heading_, items_, leftOut_, QToolTip::font(), widget_, room);
    });
    return true;
}

} // namespace drawn
