// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/yeartodate.h"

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

namespace {

// How far a scan of the text read so far came: decided (a match or a bad
// record, or no match once the whole file was seen), or the offset of the
// first record it could not judge yet, from which the next read goes on.
struct YtdScan
{
    bool decided = false;
    YtdLookup lookup;
    qsizetype consumed = 0;
};

// The records of text, which is the whole rest of the file when final, or
// else its next piece. A record is judged only once its end is there and it
// is known whether more than FragmentLength bytes of its line follow its
// start; anything short of that waits for the next piece.
YtdScan scanRecords(QByteArrayView text, bool final, const std::optional<QByteArray> &id)
{
    YtdScan scan;
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    const char *line = begin;
    while (line < end) {
        // A line ends at CR (CR LF as one); within it records end at LF.
        const char *const cr = findByte(line, end, '\r');
        const bool lineEndKnown = cr < end || final;
        const char *from = line;
        // Each turn moves past at least one byte, so every line ends.
        for (;;) {
            if (cr - from <= FragmentLength) {
                if (!lineEndKnown) {
                    scan.consumed = from - begin;
                    return scan;
                }
                break;   // a fragment, or the line is done
            }
            const char *const stop = findByte(from, cr, '\n');
            if (stop == cr && !lineEndKnown) {
                scan.consumed = from - begin;
                return scan;
            }
            const char *const record = from;
            from = stop + 1;
            if (stop == record)
                continue;   // an empty record
            const char *comma = record;
            while (comma < stop && *comma != ',')
                ++comma;
            if (comma == stop) {
                scan.decided = true;
                scan.lookup.outcome = YtdLookup::Outcome::BadRecord;
                return scan;
            }
            if (id && comma - record == id->size() && std::memcmp(record, id->constData(), size_t(id->size())) == 0) {
                scan.decided = true;
                scan.lookup.outcome = YtdLookup::Outcome::Match;
                scan.lookup.values = YtdValuesFromFields(TextFile::decode(QByteArrayView(comma + 1, stop)));
                return scan;
            }
        }
        line = cr + 1;
        if (line < end && *line == '\n')
            ++line;
    }
    scan.decided = final;
    scan.consumed = text.size();
    return scan;
}

// The pieces a lookup reads the file in: large enough that the scan, not
// the reads, sets the pace, small enough to stay in the caches.
constexpr qint64 ReadPieceBytes = 1024 * 1024;

// Looks the id up in the file, read piece by piece so that a register-size
// file never sits in memory whole. Nothing when the file is missing,
// unreadable, not a regular file or larger than MaxYtdFileBytes.
std::optional<YtdLookup> lookUpInFile(const QString &path, QStringView organizationId)
{
    QFile file;
    if (!TextFile::openRegularFile(file, path, MaxYtdFileBytes))
        return std::nullopt;
    const std::optional<QByteArray> id = idBytes(organizationId);
    QByteArray buffer;
    qint64 total = 0;
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + ReadPieceBytes);
        const qint64 n = file.read(buffer.data() + kept, ReadPieceBytes);
        if (n < 0)
            return std::nullopt;
        total += n;
        if (total > MaxYtdFileBytes)
            return std::nullopt;   // it grew while it was read
        buffer.resize(kept + n);
        const bool final = n == 0;
        const YtdScan scan = scanRecords(buffer, final, id);
        if (scan.decided)
            return scan.lookup;
        // The records not judged yet go on with the next piece.
        buffer.remove(0, scan.consumed);
    }
}

} // namespace

YtdLookup FindYtdRecord(QByteArrayView fileBytes, QStringView organizationId)
{
    return scanRecords(fileBytes, true, idBytes(organizationId)).lookup;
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
    const std::optional<YtdLookup> read = m_fileWritten ? lookUpInFile(filePath(), organizationId) : std::nullopt;
    if (!read) {
        m_indicator = YtdIndicator::Dark;
        m_state = YtdState::LookupFailed;
        return m_indicator;
    }
    const YtdLookup &found = *read;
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
