// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/appmessage.h"

#include "core/catalogueversion.h"
#include "core/config.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

// Turns a notice code and a title kind into the text and title shown to the user. BuildAppMessage
// joins the two halves: it asks AppMessageText for the wording first and AppMessageTitle second,
// and both work with the caller's extra string, which the text step may empty. The About notice
// draws on the program's version and the stored catalogue version, the latter laid out by
// FormatCatalogueVersion. A code or kind without wording gives an empty string.
const QString crlf = QStringLiteral("\r\n");

} // namespace

QString FormatCatalogueVersion(float version)
{
    const double value = static_cast<double>(version);
    // Beyond this the scaled count no longer fits; such a version is no
    // catalogue's, but it must still print rather than overflow.
    if (!std::isfinite(value) || std::fabs(value) >= 1e14)
        return QStringLiteral(".0.000");
    // A float often sits just beside the decimal it was written as, so the count of
    // ten-thousandths is rounded, not cut: 2.3f is about 2.29999995 and gives 23000, where cutting
    // would give 22999 and print 2.2.999.
    const qint64 scaled = std::llround(std::fabs(value) * 10000.0);
    const qint64 whole = scaled / 10000;
    // Padding to four digits keeps leading zeros in place: for 1.0023 the remainder is 23, padded
    // to 0023, which the last step splits into 0 and 023.
    const QString fraction = QStringLiteral("%1").arg(scaled % 10000, 4, 10, QLatin1Char('0'));
    QString text;
    // The sign depends on the rounded count as well, so -0.00001, which rounds to 0, prints as
    // .0.000 without a minus.
    if (value < 0 && scaled != 0)
        text += QLatin1Char('-');
    if (whole != 0)
        text += QString::number(whole);
    text += QLatin1Char('.') + fraction.left(1) + QLatin1Char('.') + fraction.mid(1);
    return text;
}

QString AboutText(int major, int minor, float catalogueVersion)
{
    const QStringList lines = {
        QCoreApplication::translate("AppMessage", "          Alvora        Version ") + QString::number(major) + QLatin1Char('.') + QString::number(minor),
        QCoreApplication::translate("AppMessage", "          Database          Version ") + FormatCatalogueVersion(catalogueVersion),
        QString(),
        QCoreApplication::translate("AppMessage", "          Written by the Alvora developers"),
        QCoreApplication::translate("AppMessage", "          Free software: share it with anyone"),
        QString(),
        QStringLiteral("  "),
    };
    QString text;
    // The last line gets its break too, so the text ends in CRLF.
    for (const QString &line : lines)
        text += line + crlf;
    return text;
}

QString AppMessageText(quint8 code, QString &extra)
{
    switch (code) {
    case AppMessageCode::ServerNotFound:
        return QCoreApplication::translate("AppMessage", "Server could not be found or there is not an Internet connection ");
    case AppMessageCode::NoUpdates:
        return QCoreApplication::translate("AppMessage", "No updates found at this time");
    case AppMessageCode::UpdateDownloaded:
        return QCoreApplication::translate("AppMessage", "Update downloaded successfuly");
    case AppMessageCode::NoWebService:
        return QCoreApplication::translate("AppMessage", "This organization does not have a web service");
    case AppMessageCode::About:
        return AboutText(VersionMajor(), VersionMinor(), CatalogueVersion());
    case AppMessageCode::ServerBusy:
        return QCoreApplication::translate("AppMessage", "The server may be busy or no Internet connection is present. Please try again later");
    case AppMessageCode::NormalOperation:
        return QCoreApplication::translate("AppMessage", "Normal operation can be resumed");
    case AppMessageCode::MailServerFailed:
        return QCoreApplication::translate("AppMessage", "Failed to contact mail server. Press Send to retry");
    case AppMessageCode::ServiceUnavailable:
        return QCoreApplication::translate("AppMessage", "This service is unavailable at this time. Please try again later");
    case AppMessageCode::NoticeSent:
        return QCoreApplication::translate("AppMessage", "Notice sent. Thank you");
    case AppMessageCode::MaximumDonation: {
        // The amount goes in exactly as the caller formatted it, right behind the dollar sign: an
        // extra of 250 reads $250.
        const QString text = QCoreApplication::translate("AppMessage", "With the present options the maximum donation is: $") + extra + QStringLiteral("   ");
        extra.clear();
        return text;
    }
    case AppMessageCode::LocalCatalogueNewer:
        return QCoreApplication::translate("AppMessage", "Your local database seems to be newer than the one at our server and that is not possible.")
            + crlf + QCoreApplication::translate("AppMessage", "We sugest you to reinstall the software after checking for viruses.") + crlf
            + QCoreApplication::translate("AppMessage", "Select Go to ALV web site from the Help menu to download a clean copy");
    default:
        return {};   // RightsRefused and every unknown code
    }
}

QString AppMessageTitleWord(quint8 titleKind)
{
    switch (titleKind) {
    // AppMessageTitle puts extra straight behind this word, so an extra of 7 makes it read
    // Recoverable Error #07.
    case AppMessageTitleKind::RecoverableError:
        return QCoreApplication::translate("AppMessage", "Recoverable Error #0");
    case AppMessageTitleKind::InputError:
        return QCoreApplication::translate("AppMessage", "Input Error");
    case AppMessageTitleKind::FailedToConnect:
        return QCoreApplication::translate("AppMessage", "Failed to Connect");
    case AppMessageTitleKind::SuspiciousError:
        return QCoreApplication::translate("AppMessage", "Suspicious Error");
    default:
        return {};
    }
}

QString AppMessageTitle(quint8 titleKind, const QString &extra)
{
    // The dash stays even when the word is empty: Plain gives the product name, the dash and then
    // extra.
    return ProductName() + QStringLiteral(" - ") + AppMessageTitleWord(titleKind) + extra;
}

AppMessage BuildAppMessage(quint8 code, quint8 titleKind, QString &extra)
{
    AppMessage message;
    // Must run before the title is built: code 13 empties extra here, and in the other order the
    // amount would show in both.
    message.text = AppMessageText(code, extra);
    message.title = AppMessageTitle(titleKind, extra);
    return message;
}
