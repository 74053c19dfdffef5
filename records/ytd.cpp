#include "records/ytd.h"

#include "server/fetch.h"
#include "server/serverconnection.h"
#include "core/textfile.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <optional>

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

// The id as the file's bytes would spell it; nullopt when no record can
// match it: empty (a country row), or holding a character that Latin-1
// lacks, a "," or a line end.
std::optional<QByteArray> idBytes(QStringView organizationId)
{
    if (organizationId.isEmpty())
        return std::nullopt;
    QByteArray id;
    id.reserve(organizationId.size());
    for (const QChar c : organizationId) {
        if (c.unicode() > 0xff || c == u',' || c == u'\n' || c == u'\r')
            return std::nullopt;
        id.append(char(c.unicode()));
    }
    return id;
}

const char *findByte(const char *from, const char *end, char byte)
{
    const void *at = std::memchr(from, byte, size_t(end - from));
    return at ? static_cast<const char *>(at) : end;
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
    return FindYtdRecord(QByteArrayView(TextFile::encode(fileText)), organizationId);
}

YtdLookup FindYtdRecord(QByteArrayView fileBytes, QStringView organizationId)
{
    YtdLookup result;
    const std::optional<QByteArray> id = idBytes(organizationId);
    const char *const end = fileBytes.data() + fileBytes.size();
    const char *line = fileBytes.data();
    while (line < end) {
        // A line ends at CR (CR LF as one); within it records end at LF.
        const char *const lineEnd = findByte(line, end, '\r');
        const char *from = line;
        // Each turn moves past at least one byte, so every line ends.
        while (lineEnd - from > FragmentLength) {
            const char *const stop = findByte(from, lineEnd, '\n');
            const char *const record = from;
            from = stop + 1;
            if (stop == record)
                continue;   // an empty record
            const char *comma = record;
            while (comma < stop && *comma != ',')
                ++comma;
            if (comma == stop) {
                result.outcome = YtdLookup::Outcome::BadRecord;
                return result;
            }
            if (id && comma - record == id->size() && std::memcmp(record, id->constData(), size_t(id->size())) == 0) {
                result.outcome = YtdLookup::Outcome::Match;
                result.values = YtdValuesFromFields(TextFile::decode(QByteArrayView(comma + 1, stop)));
                return result;
            }
        }
        line = lineEnd + 1;
        if (line < end && *line == '\n')
            ++line;
    }
    return result;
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
    // Straight to disk: a register-size answer is never held in memory, and
    // "ytd.dat" changes only when the whole answer was accepted.
    TextFile::AtomicWriter file(filePath());
    if (!file.open())
        return false;
    bool writeFailed = false;
    const auto sink = [&](QByteArrayView chunk) {
        // An error page shows at its first byte; the rest need not come.
        if (file.written() == 0 && chunk.front() == '<')
            return false;
        writeFailed = !file.write(chunk);
        return !writeFailed;
    };
    qint64 received = 0;
    // The answer and the CR LF written after it must fit the lookup's limit.
    const bool arrived =
        server.streamServerFile(QString::fromLatin1(YtdServerPath), sink, MaxYtdFileBytes - 2, &received);
    if (writeFailed)
        return false;
    // No answer, an empty one, an error page, one too large.
    if (!arrived || received == 0) {
        m_state = YtdState::NotDownloaded;
        return false;
    }
    if (!file.write("\r\n") || !file.commit())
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
    const YtdLookup found = FindYtdRecord(QByteArrayView(bytes), organizationId);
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
