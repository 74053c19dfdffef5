// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

class ServerConnection;

// The mail relay: a script on the service's web server that sends e-mail for
// the program. One GET carries sender, recipient, subject and body.

inline constexpr auto RelayAddressPath = "53rv3r/ctact.dat";
inline constexpr auto ContactListPath = "infoDB/idcontacts.dat";
inline constexpr auto ContactListMarker = "VARNO";

// The relay address file: "relay path,notice recipient".
struct RelayAddress
{
    bool available = false;     // a valid answer holding a ","
    QString relayPath;          // before the first ","; holds the script and the "?" that opens its query
    QString noticeRecipient;    // all text after the first ","
};

RelayAddress ParseRelayAddress(const QString &answer);
RelayAddress FetchRelayAddress(ServerConnection &server);

// Percent-encodes every byte of the UTF-8 form outside the unreserved
// characters, so "&", "=", "+" and line breaks travel as data.
QString EncodeRelayValue(const QString &value);

// Service URL, relay path, then email=, &recipient=, &subject= and &= (the
// body's key is empty), each value encoded.
QString BuildRelayUrl(const QString &serviceUrl, const QString &relayPath, const QString &sender,
                      const QString &recipient, const QString &subject, const QString &body);

struct RelayReply
{
    bool acknowledged = false;  // not empty and holding "Thank You" (case-sensitive)
    QString text;               // the answer as received, "" on a transfer failure
};

// The request line SendRelayMessage would send on Inet1 for these values,
// so that a message too long for a web server's line limit is never sent.
QByteArray RelayRequestLine(const ServerConnection &server, const QString &relayPath, const QString &sender,
                            const QString &recipient, const QString &subject, const QString &body);

// The limit a relayed request line keeps to is the MaxRequestLength
// setting (Settings::maxRequestLineBytes); a longer line is not sent at all.
// Whether the request line for these values is longer than the limit.
bool RelayRequestTooLong(const ServerConnection &server, qint64 maxRequestLineBytes, const QString &relayPath,
                         const QString &sender, const QString &recipient, const QString &subject,
                         const QString &body);
// What the composer and tell-a-friend say instead of sending such a message.
QString MessageTooLongText();

// Sends one message through the relay on Inet1.
RelayReply SendRelayMessage(ServerConnection &server, const QString &relayPath, const QString &sender,
                            const QString &recipient, const QString &subject, const QString &body);

// One organization's entry in the contact list.
struct OrgContact
{
    enum class Status {
        Found,
        NotListed,         // the list has no record for the id
        ListUnavailable,   // no answer, or one without the "VARNO" marker
    };
    Status status = Status::ListUnavailable;
    QString contact;       // an e-mail address, or a web page (begins with "http") taking messages
    QString webAddress;    // the organization's web site, begins with "http" when there is one
};

// Reads the records of a contact list text (marker included) for the id.
OrgContact FindOrgContact(const QString &contactList, const QString &organizationId);
// Fetches the contact list and looks the id up; the caller shows message 10
// (title kind 3) for ListUnavailable.
OrgContact LookupOrgContact(ServerConnection &server, const QString &organizationId);

// What "Contact this Organization" does with a looked-up contact.
enum class ContactAction {
    ShowPage,            // the contact is a web page: show it in the information window
    AskContactDetails,   // e-mail address or full name missing: the contact dialog first (reason 3)
    OpenComposer,        // the composer, with the contact as recipient (possibly empty)
};
ContactAction DecideContactAction(const QString &contact, const QString &senderEmail, const QString &fullName);

// The composer's body as relayed: the text, ".", CRLF and the courtesy line.
QString ComposerRelayBody(const QString &text, const QString &serviceUrl);

// The composer's message to an organization: whom it goes to, as the
// contact list gave it. The recipient is set by "Contact this Organization"
// and lives only while the composer is open; without one Send does nothing.
class MailComposer final
{
public:
    const QString &recipient() const { return m_recipient; }
    void setRecipient(const QString &recipient) { m_recipient = recipient; }
    bool canSend() const { return !m_recipient.isEmpty(); }
    // The composer closed.
    void close() { m_recipient.clear(); }

private:
    QString m_recipient;
};

// The tell-a-friend subject and body.
QString TellAFriendSubject(const QString &friendName);
QString TellAFriendBody(const QString &friendName, const QString &yourName, const QString &yourEmail,
                        const QString &serviceUrl);

// Tell-a-friend's address rule: holds both "@" and ".".
bool LooksLikeEmailAddress(const QString &text);
