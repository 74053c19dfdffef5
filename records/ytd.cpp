#include "records/ytd.h"

#include "server/fetch.h"
#include "server/serverconnection.h"
#include "core/textfile.h"

#include <QDir>
#include <QFile>

namespace {

// Records of 12 characters or fewer are fragments, not records.
constexpr qsizetype FragmentLength = 12;

// The whole file, or nothing when it is missing, unreadable or too large.
bool readWholeFile(const QString &path, QByteArray &bytes)
{
    // A regular file within the limit only: nothing put in its place can
    // block the lookup or fill memory.
    const std::optional<QByteArray> read = TextFile::readBytes(path, MaxYtdFileBytes);
    if (!read)
        return false;
    bytes = *read;
    return true;
}

QString shownValue(QStringView value)
{
    return QStringLiteral("$ ") + (value.isEmpty() ? QStringLiteral("N/A") : value.toString());
}

// Looks through the records of one line; Match or BadRecord end the search.
YtdLookup searchLine(QStringView line, QStringView organizationId)
{
    YtdLookup result;
    qsizetype from = 0;
    // Each turn moves past at least one character, so every line ends.
    while (line.size() - from > FragmentLength) {
        const qsizetype end = line.indexOf(u'\n', from);
        const qsizetype stop = end < 0 ? line.size() : end;
        const QStringView record = line.mid(from, stop - from);
        from = stop + 1;
        if (record.isEmpty())
            continue;
        const qsizetype comma = record.indexOf(u',');
        if (comma < 0) {
            result.outcome = YtdLookup::Outcome::BadRecord;
            return result;
        }
        if (!organizationId.isEmpty() && record.left(comma) == organizationId) {
            result.outcome = YtdLookup::Outcome::Match;
            result.values = YtdValuesFromFields(record.mid(comma + 1));
            return result;
        }
    }
    return result;
}

} // namespace

YtdIndicatorColours YtdIndicatorLook(YtdIndicator indicator)
{
    if (indicator == YtdIndicator::Lit)
        return {0x00000000u, 0x0000FF00u};   // black, green
    return {0x80000010u, 0x00E0E0E0u};       // button shadow, light grey
}

YtdValues YtdValuesFromFields(QStringView fields)
{
    YtdValues values;
    QStringView rest = fields;
    for (QString &value : values) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            value = shownValue(rest);
            continue;
        }
        value = shownValue(rest.left(comma));
        rest = rest.mid(comma + 1);
    }
    return values;
}

YtdLookup FindYtdRecord(QStringView fileText, QStringView organizationId)
{
    qsizetype from = 0;
    while (from < fileText.size()) {
        qsizetype end = fileText.indexOf(u'\r', from);
        if (end < 0)
            end = fileText.size();
        const YtdLookup found = searchLine(fileText.mid(from, end - from), organizationId);
        if (found.outcome != YtdLookup::Outcome::NoMatch)
            return found;
        from = end + 1;
        if (from < fileText.size() && fileText.at(from) == u'\n')
            ++from;   // CR LF ends the line as one
    }
    return {};
}

YearToDate::YearToDate(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
}

QString YearToDate::filePath() const
{
    return QDir(m_dataFolder).filePath(QString::fromLatin1(YtdFileName));
}

bool YearToDate::FetchYtdTotals(ServerConnection &server)
{
    // Judged by its first character, not by the common answer rule.
    const ServerAnswer reply = server.fetchServerFile(QString::fromLatin1(YtdServerPath));
    const QString answer = reply.replied() ? reply.text : QString();
    if (!PassesFirstCharacterCheck(answer) || answer.size() + 2 > MaxYtdFileBytes) {
        m_state = YtdState::NotDownloaded;
        return false;
    }
    if (!TextFile::writeAtomically(filePath(), TextFile::encode(answer) + "\r\n"))
        return false;
    m_fileWritten = true;
    m_state = YtdState::Downloaded;
    return true;
}

YtdIndicator YearToDate::ShowYtdForSelection(const QString &organizationId)
{
    QByteArray bytes;
    if (!m_fileWritten || !readWholeFile(filePath(), bytes)) {
        m_indicator = YtdIndicator::Dark;
        m_state = YtdState::LookupFailed;
        return m_indicator;
    }
    const YtdLookup found = FindYtdRecord(TextFile::decode(bytes), organizationId);
    switch (found.outcome) {
    case YtdLookup::Outcome::Match:
        m_values = found.values;
        m_indicator = YtdIndicator::Lit;
        break;
    case YtdLookup::Outcome::NoMatch:
        m_indicator = YtdIndicator::Dark;
        break;
    case YtdLookup::Outcome::BadRecord:
        m_indicator = YtdIndicator::Dark;
        m_state = YtdState::LookupFailed;
        break;
    }
    return m_indicator;
}

void YearToDate::DeleteYtdFile()
{
    if (m_state != YtdState::NotDownloaded)
        QFile::remove(filePath());
}
