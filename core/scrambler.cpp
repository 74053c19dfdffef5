// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scrambler.h"

#include "core/config.h"

namespace {

// Characters are 8-bit codes; anything outside Latin-1 counts as '?'.
uchar codeOf(QChar c)
{
    return c.unicode() <= 0xFF ? static_cast<uchar>(c.unicode()) : uchar('?');
}

int hexDigit(QChar c)
{
    // Both cases are accepted, although encoding writes upper case only.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString ScrambleKey(int keyNumber)
{
    switch (keyNumber) {
    case ExecutableNameKey:
        return ExecutableBaseName();
    case TransmissionKey:
        return Config().transmissionKey;
    case WordListKey:
        return Config().wordListKey;
    default:
        return {};
    }
}

bool Scramble(QString &text, int keyNumber, int direction)
{
    return Scramble(text, ScrambleKey(keyNumber), direction);
}

bool Scramble(QString &text, const QString &key, int direction)
{
    // Copied before clearing, so each failing return below leaves text empty.
    const QString source = text;
    text.clear();
    if (direction != ScrambleEncode && direction != ScrambleDecode)
        return true;
    // Tested before the key, so an empty text succeeds even with an empty key.
    if (source.isEmpty())
        return true;
    if (key.isEmpty())
        return false;

    static constexpr char digits[] = "0123456789ABCDEF";
    qsizetype keyPos = 0;
    auto nextKey = [&] {
        const uchar k = codeOf(key[keyPos]);
        // Each call advances the key, so call it exactly once per character. With the key "AB" the
        // third character uses "A" again.
        keyPos = keyPos + 1 == key.size() ? 0 : keyPos + 1;
        return k;
    };

    if (direction == ScrambleEncode) {
        QString out(source.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < source.size(); ++i) {
            // Example: "H" (0x48) with key character "k" (0x6B) gives 0x23, written as "23";
            // decoding applies the same key character and returns 0x48.
            const uchar v = codeOf(source[i]) ^ nextKey();
            out[2 * i] = QLatin1Char(digits[v >> 4]);
            out[2 * i + 1] = QLatin1Char(digits[v & 0xF]);
        }
        text = out;
        return true;
    }

    QString out;
    // Rounded up for a lone last digit: five digits give three characters.
    out.reserve((source.size() + 1) / 2);
    for (qsizetype i = 0; i < source.size(); i += 2) {
        // An odd-length text ends with one digit that is a number of its own.
        int value = hexDigit(source[i]);
        // The characters decoded so far are in out only and are dropped.
        if (value < 0)
            return false;
        // "23F" is read as 0x23 and then 0x0F.
        if (i + 1 < source.size()) {
            const int low = hexDigit(source[i + 1]);
            if (low < 0)
                return false;
            value = value * 16 + low;
        }
        out.append(QChar(static_cast<char16_t>(static_cast<uchar>(value) ^ nextKey())));
    }
    text = out;
    return true;
}
