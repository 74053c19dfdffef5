// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Query texts as the program sends them: "key=value" pairs joined by "&",
// every value percent-encoded. Keys may be empty (the relay's body has none).
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// "%XX" becomes its byte; a "%" without two hexadecimal digits stays as it
// is. With plusIsBlank, "+" is a blank (form encoding in a query string).
std::string PercentDecode(std::string_view text, bool plusIsBlank);

// Splits at "&", then at the first "=" of each piece; both sides decoded.
// A piece without "=" is a key with an empty value; empty pieces are skipped.
QueryPairs ParseQueryText(std::string_view query, bool plusIsBlank);

// Valid UTF-8 stays as it is; anything else is read as Latin-1 and converted,
// so that no byte is lost and the result is always valid UTF-8.
std::string ToUtf8(const std::string &bytes);
bool IsValidUtf8(std::string_view bytes);

// Code points of valid UTF-8 as 8-bit codes, anything above 255 as "?".
std::string Utf8ToLatin1(const std::string &text);

// &, <, >, " and ' as entities.
std::string HtmlEscape(std::string_view text);

// 8-bit codes as the characters U+0000 to U+00FF.
std::string Latin1ToUtf8(std::string_view text);
