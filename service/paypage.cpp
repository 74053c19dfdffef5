// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paypage.h"

#include "querytext.h"

namespace {

constexpr std::string_view Prefix = "/pay/xclick";

// Returns the value of the first pair whose key matches, so a repeated key keeps its earliest
// value; a missing key gives an empty string. The text is made valid UTF-8 before it is escaped,
// which lets the caller put the result straight between tags.
std::string field(const QueryPairs &pairs, const std::string &key)
{
    for (const auto &[k, v] : pairs) {
        if (k == key)
            return HtmlEscape(ToUtf8(v));
    }
    return {};
}

} // namespace

std::optional<std::string> PaymentPage(const std::string &target)
{
    if (target.compare(0, Prefix.size(), Prefix) != 0)
        return std::nullopt;
    std::string rest = target.substr(Prefix.size());
    std::string query;
    // Cut at the "?" before anything is decoded: a "%3F" inside a field is still encoded here and
    // does not start the query.
    if (const std::size_t mark = rest.find('?'); mark != std::string::npos) {
        query = rest.substr(mark + 1);
        rest.erase(mark);
    }
    // "/pay/xclick" alone passes and gives a page with empty cells, while "/pay/xclicker" is
    // refused because the prefix must end at a "/" or at the end of the path.
    if (!rest.empty() && rest.front() != '/')
        return std::nullopt;
    if (!rest.empty())
        rest.erase(0, 1);
    // The program puts the fields into the path; "+" is a plain character there.
    QueryPairs pairs = ParseQueryText(rest, false);
    const QueryPairs fromQuery = ParseQueryText(query, true);
    // Query pairs go behind the path pairs, so field() prefers the path when both carry the same
    // key.
    pairs.insert(pairs.end(), fromQuery.begin(), fromQuery.end());

    const std::string currency = field(pairs, "currency_code");
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Demo payment page</title></head>\n<body>\n"
        "<h1>Demo payment page</h1>\n"
        "<p>This page stands in for the payment site. No money is moved.</p>\n<table>\n";
    page += "<tr><th align=\"left\">Payee</th><td id=\"payee\">" + field(pairs, "business") + "</td></tr>\n";
    page += "<tr><th align=\"left\">Item</th><td id=\"item\">" + field(pairs, "item_name") + "</td></tr>\n";
    page += "<tr><th align=\"left\">Identity</th><td id=\"identity\">" + field(pairs, "item_number") + "</td></tr>\n";
    page += "<tr><th align=\"left\">Amount</th><td id=\"amount\">" + field(pairs, "amount")
        + (currency.empty() ? "" : " " + currency) + "</td></tr>\n";
    // Always the service's own pages: an address from the request is not
    // followed.
    page += "</table>\n<p><a href=\"/thank.html\">Pay now</a> &nbsp; <a href=\"/cncl.html\">Cancel</a></p>\n"
            "</body></html>\n";
    return page;
}
