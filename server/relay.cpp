// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/relay.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// Sends messages through the service's relay script and looks up organization contacts, with
// parsing and text building kept apart from the network calls. A fetched relay address supplies
// the path; path and message fields become one GET URL, and the reply decides whether the message
// counts as acknowledged. The length check builds its URL with the same function as the sending,
// so both see the same text, but SendRelayMessage does not run that check itself: the caller has
// to do it first. A contact lookup is independent of this, and its result feeds the choice between
// page, details dialog and composer.
const QString crlf = QStringLiteral("\r\n");

} // namespace

RelayAddress ParseRelayAddress(const QString &answer)
{
    RelayAddress address;
    const qsizetype comma = answer.indexOf(QLatin1Char(','));
    if (!IsValidServerAnswer(answer) || comma < 0)
        return address;
    // The first comma splits, later ones stay in the recipient. With "mail.php?,desk,east" the
    // comma is at 9, so the path is "mail.php?" and the recipient "desk,east".
    address.available = true;
    address.relayPath = answer.left(comma);
    address.noticeRecipient = answer.mid(comma + 1);
    return address;
}

RelayAddress FetchRelayAddress(ServerConnection &server)
{
    const ServerAnswer answer = server.fetchServerText(QString::fromLatin1(RelayAddressPath));
    return answer.ok() ? ParseRelayAddress(answer.text) : RelayAddress();
}

QString EncodeRelayValue(const QString &value)
{
    // QUrlQuery would leave "+" alone, which a relay script reads as a blank;
    // encoding every byte outside the unreserved set keeps the text exact.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The separators are added as plain text around encoded values, so a value cannot end its own
// field: the subject "A & B" travels as "A%20%26%20B".
QString BuildRelayUrl(const QString &serviceUrl, const QString &relayPath, const QString &sender,
                      const QString &recipient, const QString &subject, const QString &body)
{
    return serviceUrl + relayPath + QStringLiteral("email=") + EncodeRelayValue(sender)
        + QStringLiteral("&recipient=") + EncodeRelayValue(recipient) + QStringLiteral("&subject=")
        + EncodeRelayValue(subject) + QStringLiteral("&=") + EncodeRelayValue(body);
}

QByteArray RelayRequestLine(const ServerConnection &server, const QString &relayPath, const QString &sender,
                            const QString &recipient, const QString &subject, const QString &body)
{
    Net::FetchRequest request;
    request.url = BuildRelayUrl(server.serviceUrl(), relayPath, sender, recipient, subject, body);
    // Must stay the channel SendRelayMessage uses, or the measured line would describe a different
    // request.
    request.channel = TransferChannel::Inet1;
    return server.fetchService().requestLine(request);
}

bool RelayRequestTooLong(const ServerConnection &server, qint64 maxRequestLineBytes, const QString &relayPath,
                         const QString &sender, const QString &recipient, const QString &subject,
                         const QString &body)
{
    // A line of exactly the limit still passes.
    return RelayRequestLine(server, relayPath, sender, recipient, subject, body).size() > maxRequestLineBytes;
}

QString MessageTooLongText()
{
    return QCoreApplication::translate("Relay", "This message is too long to be sent. Please shorten it");
}

RelayReply SendRelayMessage(ServerConnection &server, const QString &relayPath, const QString &sender,
                            const QString &recipient, const QString &subject, const QString &body)
{
    // The relay acknowledges with a page of its own: its content is judged by
    // the acknowledgement alone, not by the common answer rule.
    const ServerAnswer answer = server.fetchUrlText(
        TransferChannel::Inet1, BuildRelayUrl(server.serviceUrl(), relayPath, sender, recipient, subject, body));
    RelayReply reply;
    // Kept before the verdict, so the caller has the reply's text even when it is no
    // acknowledgement.
    reply.text = answer.text;
    // A reply with an error status is no delivery, whatever it says.
    reply.acknowledged = answer.replied() && IsRelayAcknowledgement(reply.text);
    return reply;
}

// The status moves from ListUnavailable to NotListed once the marker is seen, and to Found at the
// first record whose whole id matches, case included. Later records with the same id are not
// reached.
OrgContact FindOrgContact(const QString &contactList, const QString &organizationId)
{
    OrgContact found;
    if (!contactList.startsWith(QLatin1String(ContactListMarker)))
        return found;
    found.status = OrgContact::Status::NotListed;

    // Marker and its separator, then "id:contact;web" records, each ended by
    // a line feed. A record cut short ends the list: its fields are unknown.
    qsizetype pos = qsizetype(qstrlen(ContactListMarker)) + 1;
    // At least two characters must remain, so a lone trailing one is not read as a record. In
    // "VARNO\n7:a;b\n" the scan starts at 6, finds the colon at 7, the semicolon at 9 and the line
    // feed at 11, giving contact "a" and web address "b"; for another id it moves to 12 and stops.
    while (contactList.size() - pos > 1) {
        const qsizetype colon = contactList.indexOf(QLatin1Char(':'), pos);
        if (colon < 0)
            break;
        const qsizetype semicolon = contactList.indexOf(QLatin1Char(';'), colon + 1);
        if (semicolon < 0)
            break;
        const qsizetype lineEnd = contactList.indexOf(QLatin1Char('\n'), semicolon + 1);
        // Without a closing line feed the web address runs to the end of the text.
        const qsizetype webEnd = lineEnd < 0 ? contactList.size() : lineEnd;
        if (QStringView(contactList).mid(pos, colon - pos) == organizationId) {
            found.status = OrgContact::Status::Found;
            found.contact = contactList.mid(colon + 1, semicolon - colon - 1);
            found.webAddress = contactList.mid(semicolon + 1, webEnd - semicolon - 1);
            return found;
        }
        if (lineEnd < 0)
            break;
        pos = lineEnd + 1;
    }
    return found;
}

OrgContact LookupOrgContact(ServerConnection &server, const QString &organizationId)
{
    // The list is judged by its marker, not by the common answer rule.
    const ServerAnswer answer = server.fetchServerText(QString::fromLatin1(ContactListPath));
    return answer.replied() ? FindOrgContact(answer.text, organizationId) : OrgContact();
}

ContactAction DecideContactAction(const QString &contact, const QString &senderEmail, const QString &fullName)
{
    // Tested before the sender's details, because showing a page needs neither name nor e-mail
    // address. The prefix also covers "https".
    if (contact.startsWith(QLatin1String("http")))
        return ContactAction::ShowPage;
    if (senderEmail.isEmpty() || fullName.isEmpty())
        return ContactAction::AskContactDetails;
    return ContactAction::OpenComposer;
}

QString ComposerRelayBody(const QString &text, const QString &serviceUrl)
{
    return text + QLatin1Char('.') + crlf + QStringLiteral(" This message was sent courtesy of Alvora ") + serviceUrl;
}

QString TellAFriendSubject(const QString &friendName)
{
    return friendName + QStringLiteral(" Check this out - Alvora");
}

QString TellAFriendBody(const QString &friendName, const QString &yourName, const QString &yourEmail,
                        const QString &serviceUrl)
{
    // The download path follows serviceUrl directly, so that URL has to end with a slash.
    return QStringLiteral("Dear ") + friendName
        + QStringLiteral(" I'm using Alvora for all my charity donations. I believe it will be useful for you too."
                         " You can download it for FREE at ")
        + serviceUrl + QStringLiteral("downloads/alvora1.zip ") + crlf + QStringLiteral("Best Regards, ") + yourName
        + QLatin1Char(' ') + crlf + yourEmail;
}

bool LooksLikeEmailAddress(const QString &text)
{
    // Tests presence alone; position and order of the two characters play no part.
    return text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.'));
}
