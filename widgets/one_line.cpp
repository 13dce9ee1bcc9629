#include "widgets/one_line.h"

namespace drawn {

namespace {

// The marks and controls that set the direction of what follows them: the
// Arabic letter mark, the left-to-right and right-to-left marks, the
// embeddings and overrides with the pop that ends them, and the isolates.
bool setsDirection(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

bool endsParagraph(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

bool breaksLine(QChar c) { return endsParagraph(c) || c == QChar::LineSeparator; }

bool disturbsLine(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || setsDirection(c.unicode());
}

QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += QChar(0x21B5);
        else if (disturbsLine(c))
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

} // namespace drawn
