#include "catalogue/donornames.h"

#include "core/datapaths.h"
#include "core/textfile.h"

#include <QFileInfo>

namespace {

// A list of typed names; far more than anyone types in a lifetime.
constexpr qint64 OtherNamesReadLimit = 16 * 1024 * 1024;

} // namespace

QStringList ReadOtherNames()
{
    const auto lines = TextFile::readLines(DataFilePath(QString::fromLatin1(OtherNamesFileName)), OtherNamesReadLimit);
    return lines ? *lines : QStringList();
}

bool AppendOtherName(const QString &name)
{
    const QString path = DataFilePath(QString::fromLatin1(OtherNamesFileName));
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
    bytes += TextFile::encode(line);
    bytes += "\r\n";
    return TextFile::writeAtomically(path, bytes);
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
