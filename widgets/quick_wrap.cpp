#include "widgets/quick_wrap.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>
#include <memory>

namespace quickwrap {

namespace {

// A white space the layout breaks a line at.
bool isBlank(QChar c) { return c.isSpace() && c.decompositionTag() != QChar::NoBreak; }

} // namespace

long long weightOf(const QString& text) {
    long long weight = 0;
    long long run = 0;
    const auto endRun = [&] {
        if (run > kShortRun)
            weight += run * run;
        run = 0;
    };
    for (const QChar c : text) {
        if (isBlank(c))
            endRun();
        else
            ++run;
    }
    endRun();
    return weight;
}

bool wrapsAnywhere(long long weight, bool anywhereNow) {
    return weight > (anywhereNow ? kBlanksWeight : kAnywhereWeight);
}

void DocumentWeight::recount(const QTextDocument& doc) {
    lines_.clear();
    total_ = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        lines_.push_back(weightOf(b.text()));
        total_ += lines_.back();
    }
}

void DocumentWeight::follow(const QTextDocument& doc, int position, int charsAdded) {
    // Runs end at a line's end: the blocks before the change and those after
    // it weigh what they did, those after moved by the blocks it added.
    const int before = static_cast<int>(lines_.size());
    const QTextBlock first = doc.findBlock(position);
    const QTextBlock last = doc.findBlock(std::min(position + charsAdded, doc.characterCount() - 1));
    if (!first.isValid() || !last.isValid())
        return recount(doc);
    const int from = first.blockNumber();
    const int lastBefore = last.blockNumber() - (doc.blockCount() - before);
    if (lastBefore < from || lastBefore >= before)
        return recount(doc);
    std::vector<long long> changed;
    for (QTextBlock b = first;; b = b.next()) {
        changed.push_back(weightOf(b.text()));
        total_ += changed.back();
        if (b == last)
            break;
    }
    const auto gone = lines_.begin() + from;
    const auto goneEnd = lines_.begin() + lastBefore + 1;
    for (auto it = gone; it != goneEnd; ++it)
        total_ -= *it;
    lines_.insert(lines_.erase(gone, goneEnd), changed.begin(), changed.end());
}

void keepQuick(QTextEdit* edit) {
    const QTextOption::WrapMode ordinary = edit->wordWrapMode();
    QTextDocument* doc = edit->document();
    auto weight = std::make_shared<DocumentWeight>();
    weight->recount(*doc);
    const auto apply = [edit, weight, ordinary] {
        const bool anywhereNow = edit->wordWrapMode() != ordinary;
        const QTextOption::WrapMode mode =
            wrapsAnywhere(weight->total(), anywhereNow) ? QTextOption::WrapAnywhere : ordinary;
        // A change of mode lays the whole document out again.
        if (edit->wordWrapMode() != mode)
            edit->setWordWrapMode(mode);
    };
    // The document reports a change before its layout sees it: the lines that
    // came in are laid out once, in the mode they need.
    QObject::connect(doc, &QTextDocument::contentsChange, edit, [doc, weight, apply](int position, int, int added) {
        weight->follow(*doc, position, added);
        apply();
    });
    apply();
}

} // namespace quickwrap
