// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mailrelay.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Turns a relay query into a checked message, that message into mail text, and a checkout notice
// into a readable ledger line. The request reader runs first, because the later steps put the
// addresses into headers and split the body without checking them again. Mail text and ledger line
// are both built from the same checked message, and the atomic writer can then store either. The
// functions share no mutable state; failures come back as an empty optional or false, with a
// reason in error where the caller passes one.
constexpr std::size_t MaxLineOctets = 998;   // RFC 5322's limit without the CR LF
// Longest encoded line, counting the "=" of a soft break but not the CR LF.
constexpr std::size_t QpLineOctets = 76;

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Checks the shape only. The limit of 254 counts bytes, and letters outside ASCII pass as long as
// they are valid UTF-8.
bool looksLikeAddress(const std::string &address)
{
    if (address.size() > 254 || !IsValidUtf8(address))
        return false;
    const std::size_t at = address.find('@');
    // Something must stand on both sides of the "@": "a@" has it at 1 with size 2, so at + 1
    // equals the size and it is refused.
    if (at == std::string::npos || at == 0 || at + 1 == address.size())
        return false;
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        // No blanks or controls (a line break would start a header of its
        // own) and none of the characters that separate addresses.
        if (c <= 0x20 || c == 0x7F || std::strchr("<>()[]\\,;:\"", ch))
            return false;
    }
    return true;
}

// CR LF, a lone CR and a lone LF all end a line.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise count as a second, empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // The rest after the last break is a line even when empty: "a\n" gives "a" and "", and an
    // empty text gives one empty line.
    lines.push_back(line);
    return lines;
}

std::string base64(std::string_view bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
            | static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // One or two bytes are left over. "Ma" is 0x4D 0x61, which yields the digits 19, 22 and 4 and
    // one pad: "TWE=". A single byte gives two digits and two pads.
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Decides whether a subject may stand in its header unencoded. The 900 bytes leave room for
// "Subject: " below the line limit, "=?" is refused because a reader could take it for an encoded
// word, and the range check keeps out line breaks, which would end the header.
bool isPlainHeaderText(const std::string &text)
{
    if (text.size() > 900 || text.find("=?") != std::string::npos)
        return false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// RFC 2047 encoded words of at most 45 bytes each, cut between characters,
// one per folded line.
std::string encodedWords(const std::string &utf8)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // 45 bytes become 60 base64 digits; with the 12 characters of "=?UTF-8?B?" and "?=" a word
        // is 72 long, within the 75 that RFC 2047 allows.
        std::size_t end = std::min(pos + 45, utf8.size());
        // utf8[end] would begin the next word, so step back while it is a continuation byte
        // (10xxxxxx).
        while (end < utf8.size() && end > pos && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Reached only when stepping back used up the whole piece, which valid UTF-8 cannot cause.
        // Cutting at 45 bytes anyway keeps pos moving; otherwise the loop would never end.
        if (end == pos)
            end = std::min(pos + 45, utf8.size());
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64(std::string_view(utf8).substr(pos, end - pos)) + "?=";
        pos = end;
    }
    return out;
}

// Encodes one line without its line end; the caller adds the CR LF, so only soft breaks appear in
// the result.
std::string quotedPrintableLine(const std::string &line)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        std::string token;
        // A blank at the end of the line is encoded, as mail systems may strip trailing blanks.
        // One before a soft break needs no encoding, since the "=" follows it.
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last)) {
            token = static_cast<char>(c);
        } else {
            token = {'=', digits[c >> 4], digits[c & 15]};
        }
        // Room for the soft break's "=" within the line length.
        if (width + token.size() > QpLineOctets - 1) {
            // A token moves to the next line whole, so an escape such as "=C3" is never split: at
            // width 73 its three characters would make 76, over the 75 allowed here.
            out += "=\r\n";
            width = 0;
        }
        out += token;
        width += token.size();
    }
    return out;
}

// Quotes a value so that it stays on one ledger line and its end can be found: a line feed becomes
// \x0A, and quotes and backslashes get a backslash. UTF-8 bytes above 0x7F pass unchanged.
std::string escapeLedgerValue(const std::string &utf8)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Returns at least one part, even for an empty text, and callers may rely on that. With maxParts
// the last part keeps its separators: "a,b,c" in at most 2 parts gives "a" and "b,c".
std::vector<std::string> splitAt(const std::string &text, char separator, std::size_t maxParts = std::string::npos)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = parts.size() + 1 < maxParts ? text.find(separator, start) : std::string::npos;
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool isEvenHex(const std::string &text)
{
    return !text.empty() && text.size() % 2 == 0 && std::all_of(text.begin(), text.end(), isHex);
}

} // namespace

std::optional<RelayMessage> ReadRelayRequest(std::string_view query, std::string &error)
{
    // Ties each query key to the member it fills, so that one loop stores the values and another
    // checks them. Keys not in the table are ignored.
    struct Field
    {
        const char *key;
        std::string RelayMessage::*member;
        bool seen = false;
    };
    Field fields[] = {{"email", &RelayMessage::sender},
                      {"recipient", &RelayMessage::recipient},
                      {"subject", &RelayMessage::subject},
                      {"", &RelayMessage::body}};
    RelayMessage message;
    for (const auto &[key, value] : ParseQueryText(query, true)) {
        for (Field &field : fields) {
            if (key != field.key)
                continue;
            // A second occurrence is an error even if the first was empty, so no value silently
            // replaces another.
            if (field.seen) {
                error = "parameter \"" + std::string(field.key) + "\" given twice";
                return std::nullopt;
            }
            field.seen = true;
            message.*field.member = value;
        }
    }
    for (const Field &field : fields) {
        // Covers a key that never came as well as one that came empty, as both leave the member
        // empty.
        if ((message.*field.member).empty()) {
            error = *field.key ? "missing or empty parameter \"" + std::string(field.key) + "\"" : "missing or empty message body";
            return std::nullopt;
        }
        if ((message.*field.member).find('\0') != std::string::npos) {
            error = "NUL byte in a parameter";
            return std::nullopt;
        }
    }
    if (!looksLikeAddress(message.sender)) {
        error = "not an e-mail address: sender";
        return std::nullopt;
    }
    if (!looksLikeAddress(message.recipient)) {
        error = "not an e-mail address: recipient";
        return std::nullopt;
    }
    // Texts come as UTF-8; anything else is taken as Latin-1.
    message.subject = ToUtf8(message.subject);
    // Conversion waits until the checks are done. The addresses need none, since looksLikeAddress
    // has already demanded valid UTF-8.
    message.body = ToUtf8(message.body);
    return message;
}

std::string RelayRequestPath(const std::string &relayAddressFile)
{
    const std::size_t comma = relayAddressFile.find(',');
    if (comma == std::string::npos)
        return {};
    std::string path = relayAddressFile.substr(0, comma);
    const std::size_t query = path.find('?');
    if (query != std::string::npos)
        path.erase(query);
    // Nothing before the "?" or the comma means no relay path, and a "<" refuses text that looks
    // like markup.
    if (path.empty() || path.find('<') != std::string::npos)
        return {};
    return "/" + path;
}

std::string MailDate(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    // Mail dates need English names, while those from strftime would follow the locale.
    static constexpr const char *days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday % 7], utc.tm_mday,
                  months[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Sender, recipient and messageId go into the headers as they are, so they must be free of line
// breaks; ReadRelayRequest ensures this for the addresses. The messageId must bring its own angle
// brackets.
std::string BuildMailMessage(const RelayMessage &message, std::time_t when, const std::string &messageId)
{
    const std::vector<std::string> lines = splitLines(message.body);
    // The transfer encoding holds for the whole body, so a single line of 999 bytes switches all
    // lines to quoted-printable.
    const bool longLines = std::any_of(lines.begin(), lines.end(),
                                       [](const std::string &line) { return line.size() > MaxLineOctets; });
    std::string out;
    out += "From: " + message.sender + "\r\n";
    out += "To: " + message.recipient + "\r\n";
    out += "Subject: " + (isPlainHeaderText(message.subject) ? message.subject : encodedWords(message.subject)) + "\r\n";
    out += "Date: " + MailDate(when) + "\r\n";
    out += "Message-ID: " + messageId + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += std::string("Content-Transfer-Encoding: ") + (longLines ? "quoted-printable" : "8bit") + "\r\n";
    out += "\r\n";
    for (const std::string &line : lines)
        out += (longLines ? quotedPrintableLine(line) : line) + "\r\n";
    return out;
}

bool WriteFileAtomically(const fs::path &target, const std::string &content, std::string &error)
{
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    // Its name depends only on the target, so two writers of one target must not run at the same
    // time.
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // The message is made before close and unlink, which could overwrite errno.
        if (n <= 0) {
            error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot complete " + temporary.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot rename to " + target.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Checks the form only, not whether the date part is a real date. A text that passes holds just
// digits, dots, hyphens and one capital letter, so the ledger line can carry it unquoted.
bool IsTransactionId(const std::string &text)
{
    static const std::regex pattern(R"(^[0-9]+(\.[0-9]+)?-[0-9]{1,7}-[0-9]{6,8}[CAE]$)");
    return std::regex_match(text, pattern);
}

std::optional<std::string> UnscrambleHex(const std::string &hex, const std::string &key)
{
    // An empty key has no byte to combine with, and the step modulo key.size() below would divide
    // by zero.
    if (key.empty())
        return hex.empty() ? std::optional<std::string>(std::string()) : std::nullopt;
    // Checked up front because std::stoi throws on a text that does not start with a digit.
    if (!std::all_of(hex.begin(), hex.end(), isHex))
        return std::nullopt;
    std::string out;
    std::size_t keyPos = 0;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // An odd-length text ends with one digit that is a number of its own.
        const int value = std::stoi(hex.substr(i, 2), nullptr, 16);
        // Combines by exclusive or: "0A" with the key byte "K" (0x4B) gives 0x41, "A".
        out += static_cast<char>(static_cast<unsigned char>(value) ^ static_cast<unsigned char>(key[keyPos]));
        keyPos = (keyPos + 1) % key.size();
    }
    return out;
}

// Takes the body apart from both ends: the contact code from the front, then the ranking name and
// flag from the back. What remains in tokens is the donation records, whose number varies, so they
// can be counted only after both ends are gone.
std::optional<std::string> NoticeLedgerLine(const RelayMessage &message, const std::string &transmissionKey,
                                            std::time_t received)
{
    if (!IsTransactionId(message.subject) || message.body.rfind(message.subject + "/", 0) != 0)
        return std::nullopt;
    // The scrambler works on 8-bit codes, so a key character beyond ASCII must count as one byte,
    // not as its two UTF-8 bytes.
    const std::string key = Utf8ToLatin1(transmissionKey);
    std::vector<std::string> tokens = splitAt(message.body.substr(message.subject.size() + 1), ',');
    const std::string contactCode = tokens.front();
    tokens.erase(tokens.begin());

    char stamp[32];
    std::tm utc{};
    gmtime_r(&received, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);
    std::string line = std::string(stamp) + " id=" + message.subject;

    static constexpr const char *contactNames[] = {"name", "address", "city", "state", "postal-code", "country", "email"};
    if (const auto contact = UnscrambleHex(contactCode, key)) {
        // Seven parts at most, so commas in the last field, the e-mail, stay in it. Fields that
        // are missing are written as "".
        const std::vector<std::string> fields = splitAt(*contact, ',', 7);
        for (std::size_t i = 0; i < 7; ++i)
            line += std::string(" ") + contactNames[i] + "=" + escapeLedgerValue(i < fields.size() ? Latin1ToUtf8(fields[i]) : "");
    } else {
        line += " contact=undecodable";
    }

    // The tail: ranking flag, and after a "1" possibly the scrambled name.
    std::optional<std::string> rankingName;
    std::string rankingFlag;
    // The even length tells a name from a flag: in a tail "1,1" the last token has one digit, so
    // it is read as the flag and not as a name.
    if (tokens.size() >= 2 && tokens[tokens.size() - 2] == "1" && isEvenHex(tokens.back())) {
        rankingName = UnscrambleHex(tokens.back(), key);
        tokens.pop_back();
    }
    // Any other last token stays among the records, and the ranking is then shown as "?".
    if (!tokens.empty() && (tokens.back() == "0" || tokens.back() == "1")) {
        rankingFlag = tokens.back();
        tokens.pop_back();
    }

    // Records are six fields each; a From text with a comma upsets the count,
    // and then the list is kept as it came.
    std::string records;
    // No tokens at all also pass and give "donations=0 []". With 13 tokens the count is unknown,
    // and the line shows "donations=?" with one joined value.
    if (tokens.size() % 6 == 0) {
        for (std::size_t i = 0; i < tokens.size(); i += 6) {
            std::string record;
            for (std::size_t j = i; j < i + 6; ++j)
                record += (j > i ? "," : "") + tokens[j];
            records += (i ? " " : "") + escapeLedgerValue(record);
        }
    } else {
        std::string joined;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            joined += (i ? "," : "") + tokens[i];
        records = escapeLedgerValue(joined);
    }
    line += " donations=" + (tokens.size() % 6 == 0 ? std::to_string(tokens.size() / 6) : std::string("?")) + " ["
        + records + "]";
    line += " ranking=" + (rankingFlag.empty() ? std::string("?") : rankingFlag);
    // The decoded name is in 8-bit codes and needs converting; the records above come straight
    // from the body, which is UTF-8 already.
    if (rankingName)
        line += " ranking-name=" + escapeLedgerValue(Latin1ToUtf8(*rankingName));
    return line;
}
