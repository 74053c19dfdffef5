#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// Data files are 8-bit text (Latin-1 here) with CR LF line ends; a lone CR
// also ends a line when reading. Every rewrite goes through writeAtomically,
// so that a failure (a full disk, a size limit, a lost device) never leaves a
// half-written or emptied file behind.
namespace TextFile {

std::optional<QByteArray> readBytes(const QString &path);
// Lines without their ends; nullopt when the file cannot be read.
std::optional<QStringList> readLines(const QString &path);
QStringList splitLines(const QString &text);

QString decode(QByteArrayView bytes);     // Latin-1
QByteArray encode(QStringView text);      // Latin-1, unmappable characters as '?'

// Who may read a file that the write creates; an existing file keeps its own
// permissions.
enum class NewFileAccess { Shared, OwnerOnly };

// Replaces the file with bytes, or leaves it exactly as it was and returns
// false: every write, the flush and the file's error state are checked before
// the new content takes the old one's place.
bool writeAtomically(const QString &path, QByteArrayView bytes,
                     NewFileAccess access = NewFileAccess::Shared);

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
