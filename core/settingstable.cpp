// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settingstable.h"

#include "core/numbers.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

using namespace SettingsTable;

// Turns stored setting texts into typed values and back. A setting's descriptor supplies root, key
// path and name; text() and setText() hand these to the given store, and the typed accessors build
// on that pair. Beyond the pair, only the batch write and the favourites' captions and removal
// call the store directly. Three parsers that need no store decide what a truth value, a request
// limit or a yearly goal may look like. Nothing is cached here between calls, and bad text becomes
// a fallback value or nullopt, never an error.
std::optional<bool> ReadTruthValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number but zero counts as true, so "2" reads as true and "0" as false.
    if (Numbers::isNumeric(trimmed))
        return Numbers::readValue(trimmed) != 0.0;
    return std::nullopt;
}

qint64 MaxRequestLineFromSetting(const QString &text)
{
    if (!Numbers::isNumeric(text))
        return DefaultMaxRequestLineBytes;
    // The negated comparison also turns away NaN, which fails every ordering test. The fraction is
    // cut, not rounded: 1.9 gives 1, while 0.5 is below 1 and gives the default. Exactly 1048576
    // is still accepted.
    const double value = Numbers::readValue(text);
    // Beyond a megabyte no server takes the line anyway.
    if (!(value >= 1) || value > 1024 * 1024)
        return DefaultMaxRequestLineBytes;
    return static_cast<qint64>(value);
}

std::optional<Money> YearlyGoalFromSetting(const QString &text)
{
    // Checks the characters before Money sees the text, so a sign, a blank or a second point is
    // refused whatever Money's own parser would accept. At least one digit is required, which
    // rules out "" and ".".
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

// Gives both the value names of the captions and the text of the count. Reader and writer must
// share it, because the blank in the sign position is part of the stored name.
QString favoriteName(int index)
{
    return Numbers::signedText(qint64(index));
}

} // namespace

QString text(const SettingsStore &store, const SettingValue &value)
{
    return store.read(value.root, QString::fromLatin1(value.keyPath), QString::fromLatin1(value.name));
}

bool setText(const SettingsStore &store, const SettingValue &value, const QString &text)
{
    return store.write(value.root, QString::fromLatin1(value.keyPath), QString::fromLatin1(value.name), text);
}

bool setTextUnder(const SettingsStore &store, SettingsRoot root, const SettingValue &value, const QString &text)
{
    // Copies the descriptor with only the root replaced; the initialisers follow the member order
    // of SettingValue.
    return setText(store, {value.name, root, value.keyPath, value.kind, value.defaultText}, text);
}

// All or none holds within one root only. The machine-wide root goes first, and its failure does
// not stop the per-user write, so false can mean that one root was stored. A root without values
// is not touched, and an empty list returns true.
bool setTexts(const SettingsStore &store, const QList<std::pair<SettingValue, QString>> &values)
{
    bool written = true;
    for (const SettingsRoot root : {SettingsRoot::LocalMachine, SettingsRoot::CurrentUser}) {
        QList<SettingsStore::Value> ofRoot;
        for (const auto &[value, text] : values) {
            if (value.root == root)
                ofRoot.append({QString::fromLatin1(value.keyPath), QString::fromLatin1(value.name), text});
        }
        if (!ofRoot.isEmpty() && !store.writeAll(root, ofRoot))
            written = false;
    }
    return written;
}

double databaseVersion(const SettingsStore &store)
{
    return Numbers::readValue(text(store, DatabaseVersion));
}

bool setDatabaseVersion(const SettingsStore &store, double version)
{
    return setText(store, DatabaseVersion, Numbers::signedText(version));
}

bool setDatabaseVersionDefault(const SettingsStore &store)
{
    return setText(store, DatabaseVersion, QString::fromLatin1(DatabaseVersion.defaultText));
}

bool setLanguageVersionDefault(const SettingsStore &store)
{
    return setText(store, LanguageVersion, QString::fromLatin1(LanguageVersion.defaultText));
}

std::optional<bool> showWizard(const SettingsStore &store)
{
    const QString stored = text(store, ShowWizard);
    if (stored.isEmpty())
        return true;
    return ReadTruthValue(stored);
}

bool setShowWizard(const SettingsStore &store, bool on)
{
    return setText(store, ShowWizard, on ? QStringLiteral("True") : QStringLiteral("False"));
}

bool updaterRan(const SettingsStore &store)
{
    // An exact text match: "1" with a blank beside it does not count.
    return text(store, UpdaterRan) == QLatin1String("1");
}

bool clearUpdaterRan(const SettingsStore &store)
{
    return setText(store, UpdaterRan, QString());
}

int timeoutSeconds(const SettingsStore &store)
{
    const QString stored = text(store, TimeOut);
    if (Numbers::isNumeric(stored)) {
        // The range is tested after rounding: 2.5 gives 2, 3600.5 gives 3600, but 0.5 becomes 0
        // and ends at the default of 5.
        const qint64 seconds = Numbers::roundHalfEven(Numbers::readValue(stored));
        // A zero or negative time-out would wait forever or not at all.
        if (seconds > 0 && seconds <= 3600)
            return static_cast<int>(seconds);
    }
    return 5;
}

bool setTimeoutSeconds(const SettingsStore &store, int seconds)
{
    return setText(store, TimeOut, QString::number(seconds));
}

qint64 maxRequestLineBytes(const SettingsStore &store)
{
    return MaxRequestLineFromSetting(text(store, MaxRequestLength));
}

QByteArray windowGeometry(const SettingsStore &store)
{
    const QByteArray decoded = text(store, WindowGeometry).toLatin1();
    // Strict decoding makes one bad character void the whole text; Qt's default would skip it and
    // return altered bytes.
    const QByteArray::FromBase64Result geometry =
        QByteArray::fromBase64Encoding(decoded, QByteArray::AbortOnBase64DecodingErrors);
    return geometry ? *geometry : QByteArray();
}

bool setWindowGeometry(const SettingsStore &store, const QByteArray &geometry)
{
    return setText(store, WindowGeometry, QString::fromLatin1(geometry.toBase64()));
}

std::optional<Money> yearlyGoal(const SettingsStore &store)
{
    return YearlyGoalFromSetting(text(store, YearlyGoal));
}

bool setYearlyGoal(const SettingsStore &store, const std::optional<Money> &goal)
{
    // The empty text holds no digit, so YearlyGoalFromSetting reads it back as no goal.
    return setText(store, YearlyGoal, goal && *goal > Money() ? goal->toPlainText() : QString());
}

bool setMaxRequestLineBytes(const SettingsStore &store, qint64 bytes)
{
    return setText(store, MaxRequestLength, QString::number(bytes));
}

bool donorRanking(const SettingsStore &store)
{
    const QString stored = text(store, DonRank);
    return Numbers::isNumeric(stored.trimmed()) && Numbers::readValue(stored) == 1.0;
}

bool setDonorRanking(const SettingsStore &store, bool participate)
{
    return setText(store, DonRank, participate ? QStringLiteral("1") : QStringLiteral("0"));
}

int favoriteCount(const SettingsStore &store)
{
    const double stored = Numbers::readValue(text(store, Favorites));
    // A count is whole; anything else (negative, not a number) means none.
    return std::isfinite(stored) && stored >= 1 ? int(std::min(std::floor(stored), double(INT_MAX))) : 0;
}

bool setFavoriteCount(const SettingsStore &store, int count)
{
    return setText(store, Favorites, favoriteName(count));
}

QString favorite(const SettingsStore &store, int index)
{
    return store.read(Favorites.root, QString::fromLatin1(Favorites.keyPath), favoriteName(index));
}

bool setFavorite(const SettingsStore &store, int index, const QString &caption)
{
    return store.write(Favorites.root, QString::fromLatin1(Favorites.keyPath), favoriteName(index), caption);
}

bool clearFavorites(const SettingsStore &store)
{
    // The count lives in this key too and goes with the captions; the shares are stored under
    // SettingsKey and stay.
    return store.deleteKey(Favorites.root, QString::fromLatin1(Favorites.keyPath));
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
        // Both digits must lie inside the text, so "100%" stays as it is while "%7C" becomes "|".
        if (bytes[i] == '%' && i + 2 < bytes.size() && std::isxdigit(uchar(bytes[i + 1]))
            && std::isxdigit(uchar(bytes[i + 2]))) {
            decoded.append(char(bytes.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
        } else {
            decoded.append(bytes[i]);
        }
    }
    // Converted only once all bytes are joined, because one character may span several escapes:
    // "%C3%A9" is a single letter.
    return QString::fromUtf8(decoded);
}

} // namespace

QHash<QString, int> favoriteShares(const SettingsStore &store)
{
    QHash<QString, int> shares;
    const QString stored = text(store, FavoriteShares);
    // Split before decoding, so an escaped "|" inside a caption cannot end its item. The views
    // point into stored, which must outlive the loop.
    for (const QStringView item : QStringView(stored).split(QLatin1Char(ShareSeparator))) {
        // Only the first colon separates: "3:Fund: A" is share 3 of "Fund: A". Items without a
        // colon, such as the one from an empty setting, are skipped.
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

bool setFavoriteShares(const SettingsStore &store, const QList<std::pair<QString, int>> &shares)
{
    QStringList items;
    for (const auto &[caption, share] : shares) {
        const QByteArray encoded = caption.toUtf8().toPercentEncoding(PlainCaptionBytes);
        // Out-of-range shares are clamped here, whereas the reader turns them into 1: 2000 for
        // "A|B" is stored as "1000:A%7CB".
        items.append(QString::number(std::clamp(share, 1, MaxFavoriteShare)) + QLatin1Char(':')
                     + QString::fromLatin1(encoded));
    }
    return setText(store, FavoriteShares, items.join(QLatin1Char(ShareSeparator)));
}

} // namespace Settings
