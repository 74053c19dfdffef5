// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Which key Scramble combines the text with.
enum ScrambleKeyNumber {
    ExecutableNameKey = 1,   // settings store: the executable's base name
    TransmissionKey = 2,     // what goes to the service
    WordListKey = 3          // the shipped country names
};
enum ScrambleDirection { ScrambleEncode = 1, ScrambleDecode = 2 };

// Replaces text with its scrambled form (each Latin-1 code exclusive-or'ed
// with the cyclic key, as two upper-case hexadecimal digits) or back.
// Returns false, with text left empty, when decoding text that is not
// hexadecimal or when a non-empty text meets an empty or unknown key. Any
// other direction empties the text.
bool Scramble(QString &text, int keyNumber, int direction);
// The same with the key given as text.
bool Scramble(QString &text, const QString &key, int direction);

// The key of a key number; "" for an unknown number.
QString ScrambleKey(int keyNumber);
