// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "querytext.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

// The relay script's side: a request of sender, recipient, subject and body
// becomes one RFC 5322 message file; a checkout notice also becomes one line
// of the ledger.
struct RelayMessage
{
    std::string sender;
    std::string recipient;
    std::string subject;
    std::string body;
};

// Reads email=, recipient=, subject= and the body under the empty key. Each
// must be there once and not be empty; addresses must look like one. On
// failure error says why and nothing is returned.
std::optional<RelayMessage> ReadRelayRequest(std::string_view query, std::string &error);

// The relay path published in the site's 53rv3r/ctact.dat as a request path:
// "cgi-bin/relay?,..." gives "/cgi-bin/relay"; "" when there is none.
std::string RelayRequestPath(const std::string &relayAddressFile);

// "Fri, 18 Dec 2026 17:35:42 +0000".
std::string MailDate(std::time_t when);

// The whole message: From, To, Subject, Date, Message-ID, MIME-Version and a
// UTF-8 plain text body with CR LF line ends. A subject that is not plain
// printable ASCII goes as RFC 2047 encoded words; a body with lines too long
// for SMTP goes quoted-printable.
std::string BuildMailMessage(const RelayMessage &message, std::time_t when, const std::string &messageId);

// Writes content beside target under a temporary name, syncs it and renames
// it into place: readers see the whole file or none. The file is private to
// the owner.
bool WriteFileAtomically(const std::filesystem::path &target, const std::string &content, std::string &error);

// "45123.45-523117-2003817C": time part, random part, date part and method.
bool IsTransactionId(const std::string &text);

// The scrambler's decode direction: hexadecimal pairs combined with the
// cyclic key (8-bit codes); nullopt for text that is not hexadecimal.
std::optional<std::string> UnscrambleHex(const std::string &hex, const std::string &key);

// A checkout notice has a transaction identity as subject and a body
// "identity/contact code,records...,ranking flag[,ranking name]". Returns its
// ledger line (no line end, readable, UTF-8), or nullopt when the message is
// no notice.
std::optional<std::string> NoticeLedgerLine(const RelayMessage &message, const std::string &transmissionKey,
                                            std::time_t received);
