// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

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
    // Every key a lookup can reach, in file order, once each.
    QStringList keys() const;

    // A line with a quote left open reads as damaged: its value ends at the
    // line end and every other line reads as it stands. Whether the parse
    // met such a line.
    bool isDamaged() const;
    // Writes each damaged line afresh from what it read (a line that holds
    // no value goes), so that the file reads the same and no longer counts
    // as damaged.
    void repairDamage();

    // A file whose lines would keep the new value from reading back is
    // written afresh from the values that read, the way QSettings rewrites
    // a whole file. Damaged lines stay as they are (see repairDamage).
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
        bool damaged = false;     // a quote left open on the line
    };

    qsizetype lastEntry(const QString &key) const;
    void setRawValue(const QString &key, const QByteArray &value);
    void removeSegment(qsizetype index);
    IniDocument rebuilt() const;
    QByteArray lineEnd() const;

    QList<Segment> m_segments;
};
