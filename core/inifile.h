#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// An INI file in the form QSettings reads and writes (sections, "\"-separated
// and %-escaped keys, quoted and backslash-escaped UTF-8 values), kept as the
// exact bytes it was read from. A change rewrites only the line it concerns,
// so comments, the order of the lines and values of types the program never
// reads (lists, byte arrays, variants) survive unchanged.
//
// Keys are full QSettings keys: "Software/Varno/Alvora/ALVDB".
class IniDocument final
{
public:
    static IniDocument parse(QByteArrayView data);

    // The value as text; nullopt when the key is missing or its value is not
    // a plain text (a list, a byte array, a serialized variant, invalid).
    std::optional<QString> text(const QString &key) const;
    bool contains(const QString &key) const;
    // Whether any key lies under group (group itself excluded).
    bool hasKeysUnder(const QString &group) const;

    // A file that a broken line (an open quote at its end) would keep from
    // showing the new value is written afresh from the values that read,
    // the way QSettings rewrites a whole file.
    void setText(const QString &key, const QString &text);
    // Removes the key group and every key beneath it.
    void removeGroup(const QString &group);

    QByteArray toBytes() const;

    // The text and key forms on their own, for the tests.
    static QByteArray escapedText(const QString &text);
    static QByteArray escapedKey(const QString &key);

private:
    enum class Kind { Filler, Section, Entry, Other };
    struct Segment
    {
        Kind kind = Kind::Filler;
        QByteArray raw;
        QString section;          // Section: the section's key prefix, "" or ending in "/"
        QString key;              // Entry: the full key
        qsizetype valueStart = 0; // Entry: where the value begins in raw
    };

    qsizetype lastEntry(const QString &key) const;
    void setRawValue(const QString &key, const QByteArray &value);
    IniDocument rebuilt() const;
    QByteArray lineEnd() const;

    QList<Segment> m_segments;
};
