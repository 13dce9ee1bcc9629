#pragma once
// Reading a file whole: the one bounded reader (readRegularFile) and the one
// decoding of a text file's bytes (decodeFileText), under readTextFile and
// under config/'s reader and writer of conf/, which are the program's only
// users of them.

#include <cstddef>
#include <string>

#include <QByteArray>
#include <QString>

namespace Zuno {

// The largest file the program reads whole.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// Why a file past kMaxFileBytes is not read (or not written): "文件超过4 MB".
QString fileTooLargeReason();

// What reading a file whole gave.
struct FileBytes {
    enum Status { Ok, Missing, Unreadable };
    Status status = Ok;
    QString reason; // for the user; empty when ok
    QByteArray bytes;
    bool ok() const { return status == Ok; }
};

// The bytes of the regular file at `path` (a link is followed): at most
// kMaxFileBytes of them. A FIFO, a device, a socket or a folder is
// unreadable and never waited for; so is a file larger than that, or one
// that grows past it while it is read.
FileBytes readRegularFile(const QString& path);

// Why a file may not be put at `path`: an empty text when nothing is there
// or a regular file (a link is followed to one), else the reason (a folder,
// a FIFO, a device, a link that leads nowhere).
QString notRegularFileReason(const QString& path);

// Whether the bytes are UTF-8 throughout: no stray, missing or overlong
// continuation byte, no surrogate and nothing beyond U+10FFFF.
bool isValidUtf8(const QByteArray& bytes);

// A text file's bytes decoded.
struct FileText {
    // UTF-8, as a text-mode reading gives it line by line: "\r\n" read as
    // "\n", a NUL cuts the rest of its line (line feed included); a
    // byte-order mark at the start dropped (one further on is text and
    // kept); bytes that are no UTF-8 replaced by U+FFFD.
    std::string text;
    bool utf8 = true;        // whether the file's bytes are UTF-8 throughout
    std::size_t nulLine = 0; // the first line a NUL byte cut, from 1; 0 when none
    // When the bytes are no UTF-8: the same text with the file's own bytes,
    // none replaced (the mark dropped all the same); empty otherwise.
    std::string raw;
};

// The one decoding of a text file's bytes: every reader of a text file
// (readTextFile, config/'s readConfigText) gives what this gives. A file
// that is UTF-8 throughout is only cut into its lines, never converted.
FileText decodeFileText(const QByteArray& bytes);

// Whole text of a file (decodeFileText of readRegularFile's bytes); "" when
// the file cannot be read. The program itself reads every text file it
// reads, those of conf/, through config/'s readConfigText, built on the same
// decoding: it must tell a missing file from an unreadable one and from one
// that is no UTF-8, which an empty or a replaced text cannot say, and keep
// the file's own bytes for a rewrite.
QString readTextFile(const QString& path);

} // namespace Zuno
