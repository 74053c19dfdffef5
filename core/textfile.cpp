// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TextFile {

bool openRegularFile(QFile &file, const QString &path, qint64 maxSize)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    // Opened without blocking, so that a pipe does not wait for a writer;
    // the kind and size are then taken from the open file itself, so that
    // nothing can be swapped in between the check and the read.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
        ::close(fd);
        return false;
    }
    // Reads of a regular file never block; back to the ordinary mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxSize)
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) && file.size() <= maxSize;
#endif
}

std::optional<QByteArray> readBytes(const QString &path, qint64 maxSize)
{
    QFile file;
    if (!openRegularFile(file, path, maxSize))
        return std::nullopt;
    // Read to the end but never past the limit: a file that grows while it
    // is read stops counting as readable instead of filling the memory.
    QByteArray bytes;
    bytes.reserve(qsizetype(qMin(file.size(), maxSize)));
    constexpr qint64 Chunk = 1024 * 1024;
    for (;;) {
        const qint64 room = maxSize - bytes.size();
        const qint64 want = qMin(Chunk, room + 1);
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(want));
        const qint64 n = file.read(bytes.data() + at, want);
        if (n < 0 || file.error() != QFileDevice::NoError)
            return std::nullopt;
        bytes.resize(at + qsizetype(n));
        if (bytes.size() > maxSize)
            return std::nullopt;
        if (n == 0)
            break;
    }
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

QString decodeUtf8OrLatin1(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        while (end < bytes.size() && (bytes[end] == '\r' || bytes[end] == '\n'))
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(line);
        text += utf8.hasError() ? decode(line) : decoded;
        start = end;
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        out[i] = u < 256 ? static_cast<char>(u) : '?';
    }
    return out;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        } else if (c == QLatin1Char('\n')) {
            // A bare LF (a file edited elsewhere) ends a line too.
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::optional<QStringList> readLines(const QString &path, qint64 maxSize)
{
    const auto bytes = readBytes(path, maxSize);
    if (!bytes)
        return std::nullopt;
    return splitLines(decode(*bytes));
}

namespace {

// Pushes the written bytes to the device. A file system that cannot sync
// (some special files and pipes) is not a failure; a failed write-back is.
bool syncToDevice(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd < 0)
        return false;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        return false;
#else
    Q_UNUSED(file);
#endif
    return true;
}

bool writeAll(QFileDevice &file, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    // A buffered tail that cannot be written shows only here.
    return file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace

bool writeAtomically(const QString &path, QByteArrayView bytes, NewFileAccess access)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile renames its temporary file over the target even when its own
    // last flush failed, which replaces the file with a cut-off copy; so
    // nothing reaches commit() unless every step above it succeeded.
    bool ok = writeAll(file, bytes) && syncToDevice(file);
    if (ok && !existed && access == NewFileAccess::OwnerOnly)
        ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!ok || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

AtomicWriter::AtomicWriter(const QString &path)
    : m_file(path)
{
}

AtomicWriter::~AtomicWriter()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool AtomicWriter::open()
{
    m_ok = m_file.open(QIODevice::WriteOnly);
    return m_ok;
}

bool AtomicWriter::write(QByteArrayView bytes)
{
    if (!m_ok)
        return false;
    qsizetype done = 0;
    while (m_ok && done < bytes.size()) {
        const qint64 n = m_file.write(bytes.data() + done, bytes.size() - done);
        m_ok = n > 0;
        done += n;
    }
    m_ok = m_ok && m_file.error() == QFileDevice::NoError;
    if (m_ok)
        m_written += bytes.size();
    return m_ok;
}

bool AtomicWriter::commit()
{
    // As in writeAtomically: nothing reaches commit() unless every step
    // before it succeeded.
    if (!m_ok || !m_file.flush() || m_file.error() != QFileDevice::NoError || !syncToDevice(m_file)) {
        m_file.cancelWriting();
        m_ok = false;
        return false;
    }
    m_ok = false;
    return m_file.commit();
}

bool appendChecked(const QString &path, QByteArrayView bytes)
{
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 oldSize = file.size();
    if (writeAll(file, bytes) && syncToDevice(file))
        return true;
    // Cut back to the last whole record; shrinking needs no room.
    const bool restored = existed ? file.resize(oldSize) : file.remove();
    if (!restored)
        qWarning("Could not undo a failed append to %s", qPrintable(path));
    return false;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    return writeAtomically(path, bytes);
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

bool appendLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const auto existing = readBytes(path);
        if (!existing)
            return false;   // never replace a file we could not read
        bytes = *existing;
    }
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    return writeBytes(path, bytes);
}

} // namespace TextFile
