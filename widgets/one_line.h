#pragma once
// Which characters of a text break its line, hide what follows them or
// reorder it, and the text as drawn on one line: the one rule for every text
// the window draws on a line of its own (the connection state, the status
// bar's notes and messages, names read from files, the lines of a tool tip).

#include <QChar>
#include <QString>

namespace drawn {

// A line feed, a carriage return or a paragraph separator: plain text starts
// a new paragraph after each (a document a new text block).
bool endsParagraph(QChar c);

// What starts a new line of plain text drawn by a label or a tool tip: the
// characters that end a paragraph, and the line separator.
bool breaksLine(QChar c);

// A character that takes a text off its one line: any control character
// (the line breaks included), the line and paragraph separators, and the
// characters that reorder what follows them: direction embeddings,
// overrides and isolates, and the direction marks.
bool disturbsLine(QChar c);

// `text` as drawn on one line: a line feed as "↵", every other character
// that disturbsLine as "\u" and its four hexadecimal digits (upper case).
// What the result holds draws as it stands: oneLine(oneLine(t)) == oneLine(t).
QString oneLine(const QString& text);

} // namespace drawn
