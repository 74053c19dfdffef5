// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <optional>

// Data files are 8-bit text (Latin-1 here) with CR LF line ends; a lone CR
// also ends a line when reading. Every rewrite goes through writeAtomically,
// so that a failure (a full disk, a size limit, a lost device) never leaves a
// half-written or emptied file behind.
namespace TextFile {

// No data file of the program comes near this; a larger one is damaged or
// not ours, and reading it would only exhaust the memory.
inline constexpr qint64 DefaultReadLimit = qint64(256) * 1024 * 1024;

// Opens a regular file (after links) of at most maxSize bytes for reading.
// Anything else, a pipe, a device such as /dev/zero, a folder, fails at
// once without waiting for a writer or reading a byte.
bool openRegularFile(QFile &file, const QString &path, qint64 maxSize = DefaultReadLimit);

// The whole file; nullopt when it cannot be read, is not a regular file or
// holds more than maxSize bytes (also when it grew past that while read).
std::optional<QByteArray> readBytes(const QString &path, qint64 maxSize = DefaultReadLimit);
// Lines without their ends; nullopt as for readBytes.
std::optional<QStringList> readLines(const QString &path, qint64 maxSize = DefaultReadLimit);
QStringList splitLines(const QString &text);

QString decode(QByteArrayView bytes);     // Latin-1
QByteArray encode(QStringView text);      // Latin-1, unmappable characters as '?'
// Text that this program writes as UTF-8 where earlier versions wrote
// Latin-1, both perhaps in one file: each line reads as UTF-8 where it is
// valid UTF-8 and as Latin-1 where it is not. Line ends are kept; a leading
// byte-order mark is dropped.
QString decodeUtf8OrLatin1(QByteArrayView bytes);

// Who may read a file that the write creates; an existing file keeps its own
// permissions.
enum class NewFileAccess { Shared, OwnerOnly };

// Replaces the file with bytes, or leaves it exactly as it was and returns
// false: every write, the flush and the file's error state are checked before
// the new content takes the old one's place.
bool writeAtomically(const QString &path, QByteArrayView bytes,
                     NewFileAccess access = NewFileAccess::Shared);

// A file written piece by piece (an answer streamed from the server) that
// takes the old one's place only at commit(), when every write, the flush
// and the sync succeeded; on any failure, and when the writer goes without
// commit(), the old file stays exactly as it was.
class AtomicWriter final
{
public:
    explicit AtomicWriter(const QString &path);
    ~AtomicWriter();
    Q_DISABLE_COPY_MOVE(AtomicWriter)

    bool open();
    // False once any write has failed; later writes are not tried.
    bool write(QByteArrayView bytes);
    bool commit();
    qint64 written() const { return m_written; }

private:
    QSaveFile m_file;
    bool m_ok = false;
    qint64 m_written = 0;
};

// Adds bytes at the end of the file, creating it when needed. On any failure
// the file is cut back to its old size (a file that did not exist is
// removed), so no half record stays, and the result is false.
bool appendChecked(const QString &path, QByteArrayView bytes);

// Writes the lines, each followed by CR LF, replacing the file atomically.
bool writeLines(const QString &path, const QStringList &lines);
bool writeBytes(const QString &path, const QByteArray &bytes);
// Appends lines (CR LF each) by rewriting the whole file atomically.
bool appendLines(const QString &path, const QStringList &lines);

} // namespace TextFile
