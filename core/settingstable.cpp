#include "core/settingstable.h"

#include "core/numbers.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

using namespace SettingsTable;

std::optional<bool> ReadTruthValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (Numbers::isNumeric(trimmed))
        return Numbers::readValue(trimmed) != 0.0;
    return std::nullopt;
}

qint64 MaxRequestLineFromSetting(const QString &text)
{
    if (!Numbers::isNumeric(text))
        return DefaultMaxRequestLineBytes;
    const double value = Numbers::readValue(text);
    // Beyond a megabyte no server takes the line anyway.
    if (!(value >= 1) || value > 1024 * 1024)
        return DefaultMaxRequestLineBytes;
    return static_cast<qint64>(value);
}

std::optional<Money> YearlyGoalFromSetting(const QString &text)
{
    bool digit = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c.unicode() >= '0' && c.unicode() <= '9')
            digit = true;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    const std::optional<Money> goal = Money::fromValueText(text);
    if (!goal || *goal <= Money())
        return std::nullopt;
    return goal;
}

namespace Settings {

namespace {

QString favoriteName(int index)
{
    return Numbers::signedText(qint64(index));
}

} // namespace

QString text(const SettingValue &value)
{
    return ReadSetting(value.root, QString::fromLatin1(value.keyPath), QString::fromLatin1(value.name));
}

bool setText(const SettingValue &value, const QString &text)
{
    return WriteSetting(value.root, QString::fromLatin1(value.keyPath), QString::fromLatin1(value.name), text);
}

bool setTextUnder(SettingsRoot root, const SettingValue &value, const QString &text)
{
    return setText({value.name, root, value.keyPath, value.kind, value.defaultText}, text);
}

double databaseVersion()
{
    return Numbers::readValue(text(DatabaseVersion));
}

bool setDatabaseVersion(double version)
{
    return setText(DatabaseVersion, Numbers::signedText(version));
}

bool setDatabaseVersionDefault()
{
    return setText(DatabaseVersion, QString::fromLatin1(DatabaseVersion.defaultText));
}

bool setLanguageVersionDefault()
{
    return setText(LanguageVersion, QString::fromLatin1(LanguageVersion.defaultText));
}

std::optional<bool> showWizard()
{
    const QString stored = text(ShowWizard);
    if (stored.isEmpty())
        return true;
    return ReadTruthValue(stored);
}

bool setShowWizard(bool on)
{
    return setText(ShowWizard, on ? QStringLiteral("True") : QStringLiteral("False"));
}

bool updaterRan()
{
    return text(UpdaterRan) == QLatin1String("1");
}

bool clearUpdaterRan()
{
    return setText(UpdaterRan, QString());
}

int timeoutSeconds()
{
    const QString stored = text(TimeOut);
    if (Numbers::isNumeric(stored)) {
        const qint64 seconds = Numbers::roundHalfEven(Numbers::readValue(stored));
        // A zero or negative time-out would wait forever or not at all.
        if (seconds > 0 && seconds <= 3600)
            return static_cast<int>(seconds);
    }
    return 5;
}

bool setTimeoutSeconds(int seconds)
{
    return setText(TimeOut, QString::number(seconds));
}

qint64 maxRequestLineBytes()
{
    return MaxRequestLineFromSetting(text(MaxRequestLength));
}

QByteArray windowGeometry()
{
    const QByteArray decoded = text(WindowGeometry).toLatin1();
    const QByteArray::FromBase64Result geometry =
        QByteArray::fromBase64Encoding(decoded, QByteArray::AbortOnBase64DecodingErrors);
    return geometry ? *geometry : QByteArray();
}

bool setWindowGeometry(const QByteArray &geometry)
{
    return setText(WindowGeometry, QString::fromLatin1(geometry.toBase64()));
}

std::optional<Money> yearlyGoal()
{
    return YearlyGoalFromSetting(text(YearlyGoal));
}

bool setYearlyGoal(const std::optional<Money> &goal)
{
    return setText(YearlyGoal, goal && *goal > Money() ? goal->toPlainText() : QString());
}

bool setMaxRequestLineBytes(qint64 bytes)
{
    return setText(MaxRequestLength, QString::number(bytes));
}

bool donorRanking()
{
    const QString stored = text(DonRank);
    return Numbers::isNumeric(stored.trimmed()) && Numbers::readValue(stored) == 1.0;
}

bool setDonorRanking(bool participate)
{
    return setText(DonRank, participate ? QStringLiteral("1") : QStringLiteral("0"));
}

int favoriteCount()
{
    const double stored = Numbers::readValue(text(Favorites));
    // A count is whole; anything else (negative, not a number) means none.
    return std::isfinite(stored) && stored >= 1 ? int(std::min(std::floor(stored), double(INT_MAX))) : 0;
}

bool setFavoriteCount(int count)
{
    return setText(Favorites, favoriteName(count));
}

QString favorite(int index)
{
    return ReadSetting(Favorites.root, QString::fromLatin1(Favorites.keyPath), favoriteName(index));
}

bool setFavorite(int index, const QString &caption)
{
    return WriteSetting(Favorites.root, QString::fromLatin1(Favorites.keyPath), favoriteName(index), caption);
}

bool clearFavorites()
{
    return DeleteSettingsKey(Favorites.root, QString::fromLatin1(Favorites.keyPath));
}

namespace {

constexpr char ShareSeparator = '|';
// Kept as they are in a caption: printable ASCII but the escape and the
// separator.
const QByteArray PlainCaptionBytes = [] {
    QByteArray plain;
    for (char c = ' '; c <= '~'; ++c) {
        if (c != '%' && c != ShareSeparator)
            plain.append(c);
    }
    return plain;
}();

// "%" and two hex digits is a byte; any other "%" stands for itself (Qt's
// own decoder makes something of a broken escape).
QString decodedCaption(QStringView encoded)
{
    const QByteArray bytes = encoded.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '%' && i + 2 < bytes.size() && std::isxdigit(uchar(bytes[i + 1]))
            && std::isxdigit(uchar(bytes[i + 2]))) {
            decoded.append(char(bytes.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            decoded.append(bytes[i]);
        }
    }
    return QString::fromUtf8(decoded);
}

} // namespace

QHash<QString, int> favoriteShares()
{
    QHash<QString, int> shares;
    const QString stored = text(FavoriteShares);
    for (const QStringView item : QStringView(stored).split(QLatin1Char(ShareSeparator))) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString caption = decodedCaption(item.sliced(colon + 1));
        bool whole = false;
        const int share = item.first(colon).toInt(&whole);
        if (!shares.contains(caption))
            shares.insert(caption, whole && share >= 1 && share <= MaxFavoriteShare ? share : 1);
    }
    return shares;
}

bool setFavoriteShares(const QList<std::pair<QString, int>> &shares)
{
    QStringList items;
    for (const auto &[caption, share] : shares) {
        const QByteArray encoded = caption.toUtf8().toPercentEncoding(PlainCaptionBytes);
        items.append(QString::number(std::clamp(share, 1, MaxFavoriteShare)) + QLatin1Char(':')
                     + QString::fromLatin1(encoded));
    }
    return setText(FavoriteShares, items.join(QLatin1Char(ShareSeparator)));
}

} // namespace Settings
