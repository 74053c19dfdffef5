// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/donornames.h"

#include "core/datapaths.h"
#include "core/fieldtext.h"
#include "core/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Names are short, but a file written before they were held to a length
// may hold one huge line: it is read, so that the names beside it are not
// lost with it, and that line is left out.
constexpr qint64 OtherNamesReadLimit = TextFile::DefaultReadLimit;

} // namespace

QStringList ReadOtherNames(const DataPaths &paths, int *skipped)
{
    if (skipped)
        *skipped = 0;
    const auto lines =
        TextFile::readLines(paths.donorFile(QString::fromLatin1(OtherNamesFileName)), OtherNamesReadLimit);
    if (!lines)
        return {};
    QStringList names;
    names.reserve(lines->size());
    for (const QString &line : *lines) {
        if (IsFieldTextAllowed(FieldKind::FromName, line))
            names.append(line);
        else if (skipped)
            ++*skipped;
    }
    return names;
}

bool AppendOtherName(const DataPaths &paths, const QString &name)
{
    const QString path = paths.donorFile(QString::fromLatin1(OtherNamesFileName));
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        const auto existing = TextFile::readBytes(path, OtherNamesReadLimit);
        if (!existing)
            return false;   // never replace a file we could not read
        bytes = *existing;
        // A last line without its end (file edited elsewhere) must not run
        // into the new name.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    QString line = name;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!IsFieldTextAllowed(FieldKind::FromName, line))
        return false;
    bytes += TextFile::encode(line);
    bytes += "\r\n";
    return TextFile::writeAtomically(path, bytes);
}

QString SkippedOtherNamesText(int skipped)
{
    const QString why = QCoreApplication::translate("DonorNames", ": a name cannot hold a comma, a line break or control characters, or be longer than %1 characters.")
                            .arg(FieldMaxLength(FieldKind::FromName));
    if (skipped == 1)
        return QCoreApplication::translate("DonorNames", "One remembered donor name could not be used and was left out of the list") + why;
    return QCoreApplication::translate("DonorNames", "%1 remembered donor names could not be used and were left out of the list").arg(skipped)
        + why;
}

QString OwnNameEntry(const QString &fullName)
{
    return fullName.isEmpty() ? QString::fromLatin1(NoOwnNamePlaceholder) : fullName;
}

bool ShouldRememberName(const QString &text, const QStringList &items)
{
    if (text.isEmpty() || items.isEmpty())
        return false;
    if (items.first() == QLatin1String(NoOwnNamePlaceholder) || text == items.first())
        return false;
    return !items.mid(1).contains(text);
}
