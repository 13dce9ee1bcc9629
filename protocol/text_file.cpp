#include "protocol/text_file.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Zuno {

namespace {

FileBytes refused(FileBytes::Status status, const QString& reason) {
    FileBytes out;
    out.status = status;
    out.reason = reason;
    return out;
}

QString missing() { return QStringLiteral("文件不存在"); }
QString aFolder() { return QStringLiteral("这是一个文件夹"); }
QString notRegular() { return QStringLiteral("不是普通文件"); }
QString brokenLink() { return QStringLiteral("链接指向的文件不存在"); }

#ifndef Q_OS_WIN
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Closes the descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};
#endif

// The text of a file's bytes as a text-mode reading gives it line by line:
// "\r\n" read as "\n", a NUL cuts the rest of its line (line feed included).
QByteArray linesOf(const QByteArray& bytes) {
    QByteArray text;
    text.reserve(bytes.size());
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith("\r\n"))
            line.replace(line.size() - 2, 2, "\n");
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        text += line;
        start = end;
    }
    return text;
}

// The UTF-8 byte-order mark.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// `utf8` in UTF-16, each byte that is no UTF-8 replaced by U+FFFD and every
// character kept: QString::fromUtf8 also drops a byte-order mark at the
// start, which here is text (the file's own mark is gone already).
QString utf16Of(const QByteArray& utf8) {
    QString text = QString::fromUtf8(utf8);
    if (utf8.startsWith(kByteOrderMark))
        text.prepend(QChar(0xFEFF));
    return text;
}

} // namespace

QString fileTooLargeReason() { return QStringLiteral("文件超过%1 MB").arg(kMaxFileBytes / (1024 * 1024)); }

FileBytes readRegularFile(const QString& path) {
#ifndef Q_OS_WIN
    // Opened without waiting (a FIFO would wait for a writer), then judged
    // by what was opened: a check of the path before opening could be
    // outrun by a change of the file.
    const QByteArray name = QFile::encodeName(path);
    Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refused(FileBytes::Missing, missing());
        return refused(FileBytes::Unreadable, systemReason(error));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return refused(FileBytes::Unreadable, systemReason(errno));
    if (S_ISDIR(info.st_mode))
        return refused(FileBytes::Unreadable, aFolder());
    if (!S_ISREG(info.st_mode))
        return refused(FileBytes::Unreadable, notRegular());
    if (info.st_size > kMaxFileBytes)
        return refused(FileBytes::Unreadable, fileTooLargeReason());
    // Read to the end, not to the size the file had when opened: one byte
    // past the bound tells a file that grew beyond it.
    QByteArray bytes(static_cast<int>(std::min<qint64>(info.st_size, kMaxFileBytes) + 1), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > kMaxFileBytes)
                return refused(FileBytes::Unreadable, fileTooLargeReason());
            bytes.resize(static_cast<int>(std::min<qint64>(2 * done, kMaxFileBytes + 1)));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(FileBytes::Unreadable, systemReason(errno));
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(static_cast<int>(done));
    FileBytes out;
    out.bytes = std::move(bytes);
    return out;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return refused(FileBytes::Missing, missing());
    if (info.isDir())
        return refused(FileBytes::Unreadable, aFolder());
    if (!info.isFile())
        return refused(FileBytes::Unreadable, notRegular());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(FileBytes::Unreadable, file.errorString());
    FileBytes out;
    out.bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(FileBytes::Unreadable, file.errorString());
    if (out.bytes.size() > kMaxFileBytes)
        return refused(FileBytes::Unreadable, fileTooLargeReason());
    return out;
#endif
}

QString notRegularFileReason(const QString& path) {
#ifndef Q_OS_WIN
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : systemReason(errno);
    if (S_ISLNK(info.st_mode) && ::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? brokenLink() : systemReason(errno);
    if (S_ISDIR(info.st_mode))
        return aFolder();
    return S_ISREG(info.st_mode) ? QString() : notRegular();
#else
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return brokenLink();
    if (!info.exists() || info.isFile())
        return QString();
    return info.isDir() ? aFolder() : notRegular();
#endif
}

bool isValidUtf8(const QByteArray& bytes) {
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

FileText decodeFileText(const QByteArray& bytes) {
    FileText out;
    out.utf8 = isValidUtf8(bytes);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        out.nulLine = 1 + static_cast<std::size_t>(bytes.left(nul).count('\n'));
    QByteArray text = linesOf(bytes);
    // The mark says how the file is encoded; it is no part of its text.
    if (text.startsWith(kByteOrderMark))
        text.remove(0, static_cast<int>(sizeof kByteOrderMark) - 1);
    if (out.utf8) {
        out.text = text.toStdString();
    } else {
        out.text = utf16Of(text).toUtf8().toStdString();
        out.raw = text.toStdString();
    }
    return out;
}

QString readTextFile(const QString& path) {
    const FileBytes file = readRegularFile(path);
    return file.ok() ? utf16Of(QByteArray::fromStdString(decodeFileText(file.bytes).text)) : QString();
}

} // namespace Zuno
