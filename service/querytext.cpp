// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "querytext.h"

#include <algorithm>

namespace {

// Gives 0 to 15 for a hexadecimal digit in either case and -1 for any other character, which
// PercentDecode takes as the sign to leave the "%" alone.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Writes the code point without checking it for surrogates or range. The callers here pass one
// byte, 0 to 255, so at most the two-byte branch runs: 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string &out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads one code point of valid UTF-8 at pos; false for anything malformed
// (overlong forms, surrogates, beyond U+10FFFF, cut short).
bool nextCodePoint(std::string_view text, std::size_t &pos, unsigned &code)
{
    // char may be signed; the cast keeps bytes from 0x80 up positive, as the mask tests below
    // need.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(pos);
    int extra = 0;
    // The smallest code that needs this sequence length. 0xC0 0x80 decodes to 0, which is below
    // 0x80, and is refused as overlong.
    unsigned min = 0;
    if (lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (pos + extra >= text.size())
        return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    // pos moves on success alone; after a false it still points at the bad sequence, while code
    // may hold a partial value.
    pos += extra + 1;
    return true;
}

} // namespace

std::string PercentDecode(std::string_view text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text: "%41" becomes "A", but "%4" at the end is copied
        // unchanged.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += (plusIsBlank && c == '+') ? ' ' : c;
    }
    return out;
}

QueryPairs ParseQueryText(std::string_view query, bool plusIsBlank)
{
    QueryPairs pairs;
    std::size_t start = 0;
    // The search result npos is cut to the size, so the last piece ends there and the next start
    // lies one past it, which ends the loop.
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        if (!piece.empty()) {
            // Splitting comes before decoding, so encoded separators stay part of the text:
            // "a=b%3Dc%26d" gives key "a" and value "b=c&d".
            const std::size_t equals = piece.find('=');
            if (equals == std::string_view::npos)
                pairs.emplace_back(PercentDecode(piece, plusIsBlank), std::string());
            else
                pairs.emplace_back(PercentDecode(piece.substr(0, equals), plusIsBlank),
                                   PercentDecode(piece.substr(equals + 1), plusIsBlank));
        }
        start = end + 1;
    }
    return pairs;
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    unsigned code = 0;
    while (pos < bytes.size()) {
        if (!nextCodePoint(bytes, pos, code))
            return false;
    }
    return true;
}

std::string ToUtf8(const std::string &bytes)
{
    if (IsValidUtf8(bytes))
        return bytes;
    std::string out;
    // A Latin-1 byte takes at most two bytes in UTF-8.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string Utf8ToLatin1(const std::string &text)
{
    // The conversion guarantees that nextCodePoint succeeds below. Its result is not tested there,
    // and on malformed bytes pos would stay put and the loop would not end.
    const std::string valid = ToUtf8(text);
    std::string out;
    std::size_t pos = 0;
    unsigned code = 0;
    while (pos < valid.size()) {
        nextCodePoint(valid, pos, code);
        out += code <= 0xFF ? static_cast<char>(code) : '?';
    }
    return out;
}

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Working on bytes is enough: the escaped characters are ASCII, and no byte of a multi-byte
    // UTF-8 sequence equals one. A single pass also keeps the "&" of a new entity from being
    // escaped again.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text)
        appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}
