// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/inidocument.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// Splits INI bytes into segments that, joined in order, give the same bytes again, and answers
// lookups and edits on that list. parse drives readLine, which finds one logical line at a time;
// the bytes between lines become Filler. Lookups decode a value only when asked, through
// unescapedValue and textOfStored. Writes go the other way: escapedText adds a marker where
// needed, escapedStored turns the text into bytes, and setRawValue places them. The reading and
// writing halves must stay exact inverses, because setText checks its own result by parsing it
// again.
QByteArray escapedStored(const QString &str);

// Byte classes of the INI reader: blanks between lines, and the bytes that
// can end or change the meaning of a line.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    // readLine skips any byte outside this set untested, and its last branch takes what is left to
    // be ';'. A byte added here needs its own branch there.
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

// One logical line from dataPos on: blanks, empty lines and whole-line
// comments before it are skipped, a backslash-continued part may span
// physical lines. A quote left open ends with its physical line, which then
// counts as damaged (openQuote): QSettings never writes a line end inside
// quotes, and letting the quote run on would swallow every later line into
// one value. False at the end of the data.
bool readLine(QByteArrayView data, qsizetype &dataPos, qsizetype &lineStart, qsizetype &lineLen,
              qsizetype &equalsPos, bool &openQuote)
{
    const qsizetype dataLen = data.size();
    bool inQuotes = false;
    equalsPos = -1;
    lineStart = dataPos;
    while (lineStart < dataLen && isSpace(data[lineStart]))
        ++lineStart;

    qsizetype i = lineStart;
    while (i < dataLen) {
        char ch = data[i];
        while (!isSpecial(ch)) {
            // Data that ends without a line end still yields its last line.
            if (++i == dataLen)
                goto done;
            ch = data[i];
        }
        ++i;
        if (ch == '=') {
            // Only the first '=' outside quotes separates key from value, so "a=b=c" has the value
            // "b=c". The position counts from the start of data, not of the line.
            if (!inQuotes && equalsPos == -1)
                equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else {
                // The line end is left unread. The next call skips it as a blank, and parse then
                // keeps it as Filler.
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            // The byte after a backslash is taken along with it, so an escaped quote does not
            // toggle inQuotes and an escaped line end continues the line. A two-byte line end
            // counts as one, or its second half would end the line after all.
            if (i < dataLen) {
                const char next = data[i++];
                if (i < dataLen) {
                    const char after = data[i];
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {   // ';'
            // A ';' at the start makes the whole line a comment. The start then moves past it and
            // the blanks after it, and the search goes on from the next line.
            if (i == lineStart + 1) {
                while (i < dataLen && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < dataLen && isSpace(data[i]))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                // A ';' further on ends the line before itself. In "a=1 ; note" the line is "a=1
                // ", and the next call starts at ';' and skips the rest as a comment.
                --i;
                goto done;
            }
        }
    }
done:
    dataPos = i;
    lineLen = i - lineStart;
    openQuote = inQuotes;
    return lineLen > 0;
}

char hexUpper(uint v)
{
    // The mask lets callers pass a shifted value whole: each call writes only the lowest four
    // bits.
    return "0123456789ABCDEF"[v & 0xF];
}

// Reverses escapedKey: a backslash becomes "/", "%20" a blank and "%U20AC" the single character
// U+20AC. A '%' without valid digits after it stays as a plain '%', and reading goes on with the
// next character.
QString unescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        const char16_t ch = decoded[i].unicode();
        if (ch == u'\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            result += QChar(ch);
            ++i;
            continue;
        }
        int digits = 2;
        qsizetype first = i + 1;
        if (decoded[first] == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // The length is tested before slicing, since sliced may not reach past the end. Too few
        // digits leave ok false, just as bad digits do.
        const ushort code = first + digits > size ? 0 : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Cuts blanks and tabs from the end of s but never below limit characters. This is what keeps a
// blank that was written as an escape.
void chopTrailingSpaces(QString &s, qsizetype limit)
{
    qsizetype n = s.size();
    while (n > limit && (s[n - 1] == QLatin1Char(' ') || s[n - 1] == QLatin1Char('\t')))
        --n;
    s.truncate(n);
}

// The stored value: a text, or a list when it holds unquoted commas.
struct ParsedValue
{
    // Set by the first unquoted comma, so "a," is a list of two items, the second one empty. The
    // text field then still holds the last item, so this flag has to be tested before text is
    // used.
    bool isList = false;
    QString text;        // a single value; while reading, the current item
    QStringList items;   // a list's items
};

// Decodes the bytes after '=' in one pass, collecting the current item in s and moving it to items
// at each unquoted comma. Markers such as "@@" are left in place; textOfStored deals with those.
ParsedValue unescapedValue(QByteArrayView str)
{
    ParsedValue out;
    QString &s = out.text;
    // One decoder for the whole value, as QSettings reads it: a sequence cut
    // off at the end yields nothing.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool inQuoted = false;
    // Unlike inQuoted, this stays set after the closing quote until the item ends. It turns off
    // the trimming, since blanks inside quotes belong to the value.
    bool quoted = false;
    qsizetype i = 0;
    const qsizetype n = str.size();
    auto skipSpaces = [&] {
        while (i < n && (str[i] == ' ' || str[i] == '\t'))
            ++i;
    };
    skipSpaces();
    // The length of s that trimming must not go below. Each escape moves it up: in "a\x20  " it is
    // 2 after the escape, so the two plain blanks go and the escaped one stays.
    qsizetype chopLimit = 0;
    while (i < n) {
        const char c = str[i];
        if (c == '\\') {
            ++i;
            if (i >= n) {
                // A last backslash: the blanks before it stay.
                if (out.isList)
                    out.items.append(s);
                return out;
            }
            const char e = str[i++];
            static constexpr char Codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
            bool named = false;
            for (const auto &code : Codes) {
                if (e == code[0]) {
                    s += QLatin1Char(code[1]);
                    named = true;
                    break;
                }
            }
            if (named) {
                chopLimit = s.size();
                continue;
            }
            auto isHex = [](char h) {
                return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
            };
            if (e == 'x') {
                if (i < n && isHex(str[i])) {
                    char16_t v = 0;
                    // Takes every hex digit that follows, however many, and keeps the low 16 bits.
                    // "\x1F" gives 1, then 1 * 16 + 15 = 31. This is why escapedStored also
                    // escapes a hex digit that comes right after such an escape.
                    while (i < n && isHex(str[i])) {
                        const char h = str[i++];
                        v = char16_t((v << 4) + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10));
                    }
                    s += QChar(v);
                    chopLimit = s.size();
                    continue;
                }
            } else if (e >= '0' && e <= '7') {
                char16_t v = char16_t(e - '0');
                // Octal digits are read with the same greed, so "\0" followed by a plain "1" would
                // read as character 1.
                while (i < n && str[i] >= '0' && str[i] <= '7')
                    v = char16_t((v << 3) + (str[i++] - '0'));
                s += QChar(v);
                chopLimit = s.size();
                continue;
            } else if (e == '\n' || e == '\r') {
                // An escaped line end adds nothing to the value. The second byte of a two-byte
                // line end is skipped too, or it would land in the text.
                if (i < n && (str[i] == '\n' || str[i] == '\r') && str[i] != e)
                    ++i;
            }
            // Any other escaped character is dropped.
            chopLimit = s.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuoted = !inQuoted;
            if (!inQuoted) {
                // Blanks between a closing quote and the next comma or the end are layout, not
                // value.
                skipSpaces();
                chopLimit = s.size();
            }
            continue;
        }
        if (c == ',' && !inQuoted) {
            out.isList = true;
            if (!quoted)
                chopTrailingSpaces(s, chopLimit);
            out.items.append(s);
            s.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
            continue;
        }
        // The byte at i is taken without a test, which is how a comma inside quotes ends up as
        // text. It also makes sure that each pass moves forward.
        qsizetype j = i + 1;
        while (j < n && str[j] != '\\' && str[j] != '"' && str[j] != ',')
            ++j;
        s += fromUtf8(str.sliced(i, j - i));
        i = j;
    }
    if (!quoted)
        chopTrailingSpaces(s, chopLimit);
    if (out.isList)
        out.items.append(s);
    return out;
}

// The markers with which QSettings stores values that are not plain text.
std::optional<QString> textOfStored(const QString &s)
{
    // Text without a leading '@' carries no marker. Of the rest, "@String(abc)" gives "abc", "@@x"
    // gives "@x", and an unknown form such as "@x" is returned unchanged.
    if (!s.startsWith(QLatin1Char('@')))
        return s;
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@String(")))
            return s.sliced(8).chopped(1);
        for (const char *marker : {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
            if (s.startsWith(QLatin1String(marker)))
                return std::nullopt;
        }
        if (s == QLatin1String("@Invalid()"))
            return std::nullopt;
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

// Drops leading, trailing and doubled slashes: "/a//b/" becomes "a/b". Lookups pass their key
// through here but compare it with the entry's key as parsed, so an entry stored as "a//b" is
// never found.
QString normalizedKey(const QString &key)
{
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (out.isEmpty() || out.endsWith(QLatin1Char('/'))))
            continue;
        out += c;
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Length of the line end at the start (or the end) of bytes, 0 when none.
qsizetype leadingLineEnd(const QByteArray &b)
{
    if (b.startsWith("\r\n"))
        return 2;
    return !b.isEmpty() && isLineEnd(b.front()) ? 1 : 0;
}

// Counts one line end at most: "\n\n" gives 1, while "\r\n" gives 2 so that the pair is never
// split.
qsizetype trailingLineEnd(const QByteArray &b)
{
    if (b.endsWith("\r\n"))
        return 2;
    return !b.isEmpty() && isLineEnd(b.back()) ? 1 : 0;
}

} // namespace

IniDocument IniDocument::parse(QByteArrayView data)
{
    IniDocument doc;
    // A byte order mark is kept as its own Filler. Left in the data, it would hide a '[' at the
    // start of the first line.
    if (data.startsWith("\xef\xbb\xbf")) {
        doc.m_segments.append({Kind::Filler, data.first(3).toByteArray(), {}, {}, 0});
        data = data.sliced(3);
    }
    // The prefix for the keys that follow, valid until the next header. Keys before any header get
    // none, the same as keys under [General].
    QString section;
    qsizetype dataPos = 0, lineStart = 0, lineLen = 0, equalsPos = -1;
    bool openQuote = false;
    for (;;) {
        const qsizetype before = dataPos;
        if (!readLine(data, dataPos, lineStart, lineLen, equalsPos, openQuote)) {
            // What is left holds no further line, only blanks or comments, but it has to be kept
            // for toBytes to return the input.
            if (before < data.size())
                doc.m_segments.append({Kind::Filler, data.sliced(before).toByteArray(), {}, {}, 0});
            break;
        }
        if (lineStart > before)
            doc.m_segments.append({Kind::Filler, data.sliced(before, lineStart - before).toByteArray(), {}, {}, 0});
        const QByteArrayView line = data.sliced(lineStart, lineLen);
        Segment seg;
        seg.raw = line.toByteArray();
        seg.damaged = openQuote;
        if (line.startsWith('[')) {
            qsizetype close = line.indexOf(']');
            // A header without "]" takes its name from the whole line.
            if (close < 0)
                close = line.size();
            const QByteArrayView name = line.first(close).sliced(1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                // "[%General]" stands for a real group called General, since the plain name means
                // no group. Dropping the '%' keeps the case in which it was written.
                section = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.sliced(1))
                                                                              : unescapedKey(name);
                section += QLatin1Char('/');
            }
            seg.kind = Kind::Section;
            seg.section = section;
        } else if (equalsPos < 0) {
            seg.kind = Kind::Other;
        } else {
            // Turns the position in data into one within the line. For a line at 10 with '=' at
            // 12, eq is 2 and the value starts at 3.
            const qsizetype eq = equalsPos - lineStart;
            seg.kind = Kind::Entry;
            seg.key = section + unescapedKey(line.first(eq).trimmed());
            seg.valueStart = eq + 1;
        }
        doc.m_segments.append(std::move(seg));
    }
    return doc;
}

// Searches from the end, so when a key is given twice the last one counts, both for reading and
// for setRawValue. Returns -1 when there is none.
qsizetype IniDocument::lastEntry(const QString &key) const
{
    const QString k = normalizedKey(key);
    for (qsizetype i = m_segments.size() - 1; i >= 0; --i) {
        if (m_segments[i].kind == Kind::Entry && m_segments[i].key == k)
            return i;
    }
    return -1;
}

QByteArray IniDocument::lineEnd() const
{
    // The first "\r\n" found between lines decides for the document; without one, as in an empty
    // document, new lines end in "\n".
    for (const Segment &s : m_segments) {
        if (s.kind == Kind::Filler && s.raw.contains("\r\n"))
            return QByteArrayLiteral("\r\n");
    }
    return QByteArrayLiteral("\n");
}

std::optional<QString> IniDocument::text(const QString &key) const
{
    const qsizetype i = lastEntry(key);
    if (i < 0)
        return std::nullopt;
    const Segment &seg = m_segments[i];
    const ParsedValue value = unescapedValue(QByteArrayView(seg.raw).sliced(seg.valueStart));
    if (value.isList)
        return std::nullopt;
    return textOfStored(value.text);
}

bool IniDocument::contains(const QString &key) const
{
    return lastEntry(key) >= 0;
}

bool IniDocument::hasKeysUnder(const QString &group) const
{
    const QString g = normalizedKey(group);
    // The slash keeps "ab/c" from counting as a key under "a". An empty group gives an empty
    // prefix, which fits every entry.
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    for (const Segment &s : m_segments) {
        if (s.kind == Kind::Entry && s.key.startsWith(prefix))
            return true;
    }
    return false;
}

void IniDocument::setText(const QString &key, const QString &text)
{
    setRawValue(key, escapedText(text));
    // The check reads the bytes afresh because neighbouring lines can change what they mean. If
    // the last line ends in a backslash, a line appended after it is read as its continuation, and
    // the new key is not found.
    if (parse(toBytes()).text(key) == text)
        return;
    *this = rebuilt();
    setRawValue(key, escapedText(text));
}

namespace {

// A value as QSettings would write it again from what it read.
QByteArray storedValue(const ParsedValue &value)
{
    // The text still carries its marker, so it goes to escapedStored and not to escapedText, which
    // would put a second '@' in front.
    if (!value.isList)
        return escapedStored(value.text);
    QByteArray stored;
    // Each item is quoted on its own, so a comma inside an item stays apart from the separators.
    // The blank after a separator is skipped on reading.
    for (qsizetype i = 0; i < value.items.size(); ++i)
        stored += (i > 0 ? ", " : "") + escapedStored(value.items[i]);
    return stored;
}

} // namespace

bool IniDocument::isDamaged() const
{
    for (const Segment &s : m_segments) {
        if (s.damaged)
            return true;
    }
    return false;
}

void IniDocument::repairDamage()
{
    // Runs backwards because removeSegment shifts the segments behind i, which are already done.
    for (qsizetype i = m_segments.size() - 1; i >= 0; --i) {
        Segment &s = m_segments[i];
        if (!s.damaged)
            continue;
        s.damaged = false;
        if (s.kind == Kind::Entry) {
            const ParsedValue value = unescapedValue(QByteArrayView(s.raw).sliced(s.valueStart));
            // The key part stays byte for byte and only the value is written anew: a="x becomes
            // a=x.
            s.raw = s.raw.first(s.valueStart) + storedValue(value);
        } else if (s.kind == Kind::Section) {
            // The name as it stands, its quotes and semicolons escaped (they
            // read back as themselves); what follows the "]" meant nothing.
            const qsizetype close = s.raw.indexOf(']');
            QByteArray name = s.raw.mid(1, close < 0 ? -1 : close - 1);
            // With the open quote gone, a bare ';' would end the line in the middle of the name.
            name.replace('"', "%22").replace(';', "%3B");
            s.raw = '[' + name + ']';
        } else {
            // A line without a value: nothing reads it, so it goes with one
            // line end, as a removed key does.
            removeSegment(i);
        }
    }
}

QStringList IniDocument::keys() const
{
    QStringList out;
    for (const Segment &s : m_segments) {
        // Keys no lookup can reach ("a//b", "/a") are left out.
        if (s.kind == Kind::Entry && s.key == normalizedKey(s.key) && !out.contains(s.key))
            out.append(s.key);
    }
    return out;
}

// Replays the entries in order into an empty document, so a later duplicate overwrites an earlier
// one. Comments and lines without a value are dropped, keys are grouped anew by their first part,
// and line ends become "\n" because there is no Filler to copy them from.
IniDocument IniDocument::rebuilt() const
{
    // Every value as QSettings would write it again from what it read.
    IniDocument clean;
    for (const Segment &s : m_segments) {
        // Keys no lookup can reach ("a//b", "/a") would merge with others.
        if (s.kind != Kind::Entry || s.key != normalizedKey(s.key))
            continue;
        clean.setRawValue(s.key, storedValue(unescapedValue(QByteArrayView(s.raw).sliced(s.valueStart))));
    }
    return clean;
}

// Expects value in its escaped form and writes it as given. It replaces the last entry of that
// key, or adds a line to a section that fits, or else appends a new section.
void IniDocument::setRawValue(const QString &key, const QByteArray &value)
{
    const QString k = normalizedKey(key);
    if (const qsizetype i = lastEntry(k); i >= 0) {
        Segment &seg = m_segments[i];
        // Everything up to and including '=' stays, so the key keeps the spelling it has in the
        // file.
        seg.raw = seg.raw.first(seg.valueStart) + value;
        return;
    }

    const QByteArray eol = lineEnd();
    // The most specific section that can hold the key; keys with a group
    // never go to [General], as QSettings would not put them there.
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        const Segment &s = m_segments[i];
        if (s.kind != Kind::Section)
            continue;
        const bool fits = s.section.isEmpty() ? !k.contains(QLatin1Char('/'))
                                              : k.startsWith(s.section) && k.size() > s.section.size();
        // The longest prefix wins: for "A/B/c", a section "A/B/" is chosen over "A/". Among equal
        // sections the later one is taken.
        if (fits && (best < 0 || s.section.size() >= m_segments[best].section.size()))
            best = i;
    }
    if (best >= 0) {
        qsizetype after = best;
        for (qsizetype i = best + 1; i < m_segments.size() && m_segments[i].kind != Kind::Section; ++i) {
            // Stops at the section's last real line, so blank lines and comments before the next
            // header stay below the new entry.
            if (m_segments[i].kind != Kind::Filler)
                after = i;
        }
        const QString sectionName = m_segments[best].section;
        // Only the part of the key below the section is written: "A/B/c" in section "A/B/" becomes
        // "c=".
        Segment entry{Kind::Entry, escapedKey(k.sliced(sectionName.size())) + '=', {}, k, 0};
        entry.valueStart = entry.raw.size();
        entry.raw += value;
        // The line end goes in front of the entry. The Filler that followed the old line now ends
        // the new one.
        m_segments.insert(after + 1, {Kind::Filler, eol, {}, {}, 0});
        m_segments.insert(after + 2, std::move(entry));
        return;
    }

    // A new section named after the key's first part, as QSettings writes it.
    if (!m_segments.isEmpty()) {
        // Ends an unfinished last line first; the line end added after that leaves a blank line
        // before the header.
        if (trailingLineEnd(m_segments.back().raw) == 0)
            m_segments.append({Kind::Filler, eol, {}, {}, 0});
        m_segments.append({Kind::Filler, eol, {}, {}, 0});
    }
    // Splits at the first slash only: "A/B/c" gives the header [A] and the line "B\c=", while "c"
    // alone goes under [General].
    const qsizetype slash = k.indexOf(QLatin1Char('/'));
    const QString first = slash < 0 ? QString() : k.first(slash);
    const QString rest = slash < 0 ? k : k.sliced(slash + 1);
    QByteArray header = escapedKey(first);
    if (header.isEmpty())
        header = "[General]";
    else if (header.compare("general", Qt::CaseInsensitive) == 0)
        header = "[%" + header + ']';
    else
        header = '[' + header + ']';
    m_segments.append({Kind::Section, header, first.isEmpty() ? QString() : first + QLatin1Char('/'), {}, 0});
    m_segments.append({Kind::Filler, eol, {}, {}, 0});
    Segment entry{Kind::Entry, escapedKey(rest) + '=', {}, k, 0};
    // Taken before the value is added, so it points just past the '='.
    entry.valueStart = entry.raw.size();
    entry.raw += value;
    m_segments.append(std::move(entry));
    m_segments.append({Kind::Filler, eol, {}, {}, 0});
}

void IniDocument::removeGroup(const QString &group)
{
    const QString g = normalizedKey(group);
    const QString prefix = g.isEmpty() ? QString() : g + QLatin1Char('/');
    // Goes backwards so that removals do not move segments still to be visited. Every duplicate
    // goes too, while section headers stay. An empty group removes all entries.
    for (qsizetype i = m_segments.size() - 1; i >= 0; --i) {
        const Segment &s = m_segments[i];
        if (s.kind != Kind::Entry || !(s.key == g || s.key.startsWith(prefix)))
            continue;
        removeSegment(i);
    }
}

void IniDocument::removeSegment(qsizetype i)
{
    // The line goes with one line end: the one after it, or at the end
    // of the file the one before it.
    if (i + 1 < m_segments.size() && m_segments[i + 1].kind == Kind::Filler
        && leadingLineEnd(m_segments[i + 1].raw) > 0) {
        // The neighbour is changed before removeAt, while the indexes still hold. A Filler left
        // empty may stay in the list, as it adds no bytes.
        m_segments[i + 1].raw.remove(0, leadingLineEnd(m_segments[i + 1].raw));
    } else if (i > 0 && m_segments[i - 1].kind == Kind::Filler) {
        m_segments[i - 1].raw.chop(trailingLineEnd(m_segments[i - 1].raw));
    }
    m_segments.removeAt(i);
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const Segment &s : m_segments)
        out += s.raw;
    return out;
}

// Letters, digits, '_', '-' and '.' stay, and "/" becomes a backslash. The rest is written as
// UTF-16 units, so "a b" gives "a%20b", U+20AC gives "%U20AC", and a real backslash gives "%5C",
// distinct from the separator.
QByteArray IniDocument::escapedKey(const QString &key)
{
    QByteArray result;
    for (const QChar qc : key) {
        const uint ch = qc.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += hexUpper(ch >> 4);
            result += hexUpper(ch);
        } else {
            result += "%U";
            result += hexUpper(ch >> 12);
            result += hexUpper(ch >> 8);
            result += hexUpper(ch >> 4);
            result += hexUpper(ch);
        }
    }
    return result;
}

QByteArray IniDocument::escapedText(const QString &text)
{
    // Texts that would read as a marker are marked as texts.
    QString str = text;
    // The null test comes first, so a text with both a null and a leading '@' is wrapped once.
    // "@x" becomes "@@x", and textOfStored takes the extra '@' off again.
    if (str.contains(QChar::Null))
        str = QStringLiteral("@String(") + str + QLatin1Char(')');
    else if (str.startsWith(QLatin1Char('@')))
        str.prepend(QLatin1Char('@'));
    return escapedStored(str);
}

namespace {

QByteArray escapedStored(const QString &str)
{
    // Serialized values keep to 8 bits; everything else is UTF-8.
    const bool utf8 = !(str.startsWith(QLatin1String("@ByteArray(")) || str.startsWith(QLatin1String("@Variant("))
                        || str.startsWith(QLatin1String("@DateTime(")));
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar qch = str[i];
        const uint ch = qch.unicode();
        // Unquoted, ';' would end the line and ',' would turn the value into a list.
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        const bool hexDigit = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
        // The character 1 followed by "a" is written "\x1\x61", because "\x1a" would read as one
        // character. The flag stays set, so further hex digits directly after it are escaped too.
        if (escapeNextIfDigit && hexDigit) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0': result += "\\0"; escapeNextIfDigit = true; break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            // A byte order mark would vanish when it came first in a run of
            // UTF-8, and a lone surrogate has no UTF-8 form: both travel as
            // escapes.
            const bool pair = qch.isHighSurrogate() && i + 1 < str.size() && str[i + 1].isLowSurrogate();
            if (ch <= 0x1F || (ch >= 0x7F && !utf8) || ch == 0xFEFF || (qch.isSurrogate() && !pair)) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (!utf8) {
                result += char(ch);
            } else if (pair) {
                // Both halves are encoded together as one UTF-8 sequence, and the second is then
                // skipped.
                result += QStringView(str).sliced(i, 2).toUtf8();
                ++i;
            } else {
                result += QStringView(&qch, 1).toUtf8();
            }
        }
    }
    // The reader drops plain blanks at both ends of a value, so a value that starts or ends with
    // one needs quotes as well.
    if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' '))) {
        result.prepend('"');
        result += '"';
    }
    return result;
}

} // namespace
