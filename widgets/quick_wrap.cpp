#include "widgets/quick_wrap.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace quickwrap {

namespace {

// A white space the layout breaks a line at.
bool isBlank(QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; }

} // namespace

bool wrapsAnywhere(const QString& line, int runChars) {
    // The squares add up to at most the square of the line's length.
    if (line.size() <= runChars)
        return false;
    const long long bound = static_cast<long long>(runChars) * runChars;
    long long squares = 0;
    long long run = 0;
    for (const QChar c : line) {
        if (!isBlank(c)) {
            ++run;
            continue;
        }
        squares += run * run;
        run = 0;
        if (squares > bound)
            return true;
    }
    return squares + run * run > bound;
}

bool wrapsAnywhere(const QTextDocument& doc, int runChars) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // length() counts the block's separator.
        if (b.length() - 1 > runChars && wrapsAnywhere(b.text(), runChars))
            return true;
    }
    return false;
}

void keepQuick(QTextEdit* edit) {
    const QTextOption::WrapMode ordinary = edit->wordWrapMode();
    QTextDocument* doc = edit->document();
    const auto follow = [edit, doc, ordinary] {
        const QTextOption::WrapMode mode = wrapsAnywhere(*doc) ? QTextOption::WrapAnywhere : ordinary;
        // A change of mode lays the whole document out again.
        if (edit->wordWrapMode() != mode)
            edit->setWordWrapMode(mode);
    };
    // The document reports a change before its layout sees it: a line that
    // came in is laid out once, in the mode it needs.
    QObject::connect(doc, &QTextDocument::contentsChange, edit, follow);
    follow();
}

} // namespace quickwrap
