#pragma once
// Keeping a text edit's layout quick under a line it cannot break at blanks.
//
// A text edit's ordinary wrapping (at word boundaries, else anywhere) looks
// for a word boundary from the start of each visual line to the end of the
// run of characters it stands in: a run that holds no blank takes time that
// grows with the square of its length. One unbroken line of 131,082
// hexadecimal digits (the longest frame there is) holds the event loop for
// seconds at a paste and again at every resize; wrapping anywhere lays it out
// in tens of milliseconds. An edit kept quick wraps anywhere while it holds
// such a line, and as before once it holds none.

#include <QString>

class QTextDocument;
class QTextEdit;

namespace quickwrap {

// The run bound, in characters (UTF-16 units). A line whose runs between blanks, their
// lengths squared and added up, come to more than one run of this many is
// wrapped anywhere. In a box as wide as the main window's input box the
// ordinary wrapping lays out a run at the bound in some 30 ms, one of
// 131,082 characters in 1.8 s; so does a line of many shorter runs whose
// squares add up alike. The longest run of a frame of up to 2 KB, in any
// notation the analyser reads ("0x12," a byte: 10,240 characters), stays
// well below the bound: such lines wrap as ever.
constexpr int kRunChars = 16384;

// Whether `line` (one line, without line feeds) is to be wrapped anywhere.
// A blank is a white space the layout breaks at: not a no-break space. The
// other places where the layout may break (after a hyphen, between
// ideographs) are not counted, so a line the layout would find quick may
// still be wrapped anywhere, never the other way round.
bool wrapsAnywhere(const QString& line, int runChars = kRunChars);

// Whether any line of `doc` is to be wrapped anywhere.
bool wrapsAnywhere(const QTextDocument& doc, int runChars = kRunChars);

// From now on, `edit` wraps anywhere while its document (the one it has now)
// holds a line that wrapsAnywhere(), and in its present mode otherwise,
// whatever puts the text in or takes it out: typing, paste, drop, undo, or
// the program. The mode changes as the document reports a change, before
// its layout lays the change out.
void keepQuick(QTextEdit* edit);

} // namespace quickwrap
