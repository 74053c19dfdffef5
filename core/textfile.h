#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Data files are 8-bit text (Latin-1 here) with CR LF line ends; a lone CR
// also ends a line when reading. Every rewrite goes through QSaveFile so that
// a failure never leaves a half-written file.
namespace TextFile {

std::optional<QByteArray> readBytes(const QString &path);
// Lines without their ends; nullopt when the file cannot be read.
std::optional<QStringList> readLines(const QString &path);
QStringList splitLines(const QString &text);

QString decode(QByteArrayView bytes);     // Latin-1
QByteArray encode(QStringView text);      // Latin-1, unmappable characters as '?'

// Writes the lines, each followed by CR LF, replacing the file atomically.
bool writeLines(const QString &path, const QStringList &lines);
bool writeBytes(const QString &path, const QByteArray &bytes);
// Appends lines (CR LF each) by rewriting the whole file atomically.
bool appendLines(const QString &path, const QStringList &lines);

} // namespace TextFile
