#pragma once
// Keeping a text edit's layout quick under runs it cannot break at blanks.
//
// A text edit's ordinary wrapping (at word boundaries, else anywhere) looks
// for a word boundary from the start of each visual line to the end of the
// run of characters it stands in: a run that holds no blank takes time that
// grows with the square of its length. One unbroken line of 131,082
// hexadecimal digits (the longest frame there is) holds the event loop for
// seconds at a paste and again at every resize; wrapping anywhere lays it out
// in tens of milliseconds. The edit lays out all its lines at once when it
// shows the cursor after a paste or a resize, so many lines that each take
// the ordinary wrapping a little hold the loop as long as they all take
// together: two hundred lines of 16,384 digits, seconds. An edit kept quick
// wraps anywhere once its text, all its lines together, would take the
// ordinary wrapping long, and as before once it would take it well below
// that. A change of mode lays the whole text out again (some 0.6 s for a
// thousand frames of 2 KB typed with blanks): between the two bounds the
// mode stays as it is, so keys back and forth at either bound (a line pasted
// and undone, a digit typed and taken back) do not change it at each key.

#include <QString>

#include <vector>

class QTextDocument;
class QTextEdit;

namespace quickwrap {

// The run bound, in characters (UTF-16 units). Text whose runs between
// blanks, their lengths squared and added up over all its lines, come to
// more than one run of this many starts to wrap anywhere. In a box as wide
// as the main window's input box the ordinary wrapping lays out a run at the
// bound in some 30 ms, one of 131,082 characters in 1.8 s; so does text of
// many shorter runs, on one line or on many, whose squares add up alike. The
// longest run of a frame of up to 2 KB, in any notation the analyser reads
// ("0x12," a byte: 10,240 characters), stays below the bound: such a line
// wraps as ever, and so do a few of them together.
constexpr int kRunChars = 16384;

// Runs of up to this many characters count nothing: the ordinary wrapping
// lays them out about as fast as wrapping anywhere does (a thousand of them,
// counted, would weigh as one run of 8,100), and frames typed with blanks
// between their bytes, however many, never add up to the bound.
constexpr int kShortRun = 256;

// The weight of `text`: its runs between blanks longer than kShortRun, their
// lengths squared and added up. A line feed is a blank. A blank is a white
// space the layout breaks at: not a no-break space. The other places where
// the layout may break (after a hyphen, between ideographs) are not counted,
// so text the layout would find quick may still be wrapped anywhere, never
// the other way round.
long long weightOf(const QString& text);

// Past this weight (one run at the bound) an edit that wraps at blanks
// starts to wrap anywhere.
constexpr long long kAnywhereWeight = static_cast<long long>(kRunChars) * kRunChars;

// At this weight or below (half of the other: one run of 11,585 characters,
// eight of a quarter of the bound) an edit that wraps anywhere wraps at
// blanks again. Between the two it keeps its mode.
constexpr long long kBlanksWeight = kAnywhereWeight / 2;

// Whether text of this weight is to be wrapped anywhere, in an edit that
// wraps anywhere now (`anywhereNow`) or at blanks.
bool wrapsAnywhere(long long weight, bool anywhereNow);

// The weight of a document, kept up to date from the changes it reports, at
// the cost of the lines each change touches: a line added to the end weighs
// that line alone.
class DocumentWeight {
public:
    // Weighs `doc` whole.
    void recount(const QTextDocument& doc);

    // Follows a change of `doc`, as its contentsChange() reports it (where
    // it starts, and the characters it added), from the document this
    // weight saw last.
    void follow(const QTextDocument& doc, int position, int charsAdded);

    long long total() const { return total_; }

private:
    std::vector<long long> lines_; // the weight of each block, in order
    long long total_ = 0;
};

// From now on, `edit` wraps anywhere while its document (the one it has now)
// is to be wrapped anywhere, and in its present mode otherwise, whatever puts
// the text in or takes it out: typing, paste, drop, undo, or the program.
// The mode changes as the document reports a change, before its layout lays
// the change out; it starts in the present mode unless the document is past
// kAnywhereWeight.
void keepQuick(QTextEdit* edit);

} // namespace quickwrap
