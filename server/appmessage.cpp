/*
 * Turns numeric message codes and title kinds into the wording and title of a notice. One extra
 * string passes through both steps, text first, and the text step may change what the title step
 * sees. Unknown codes and title kinds give empty strings instead of failing. The About notice is
 * put together from version numbers, and the catalogue version is formatted from an integer count
 * of ten-thousandths.
 */
#include "server/appmessage.h"

#include "catalogue/catalogue.h"
#include "core/config.h"

#include <QStringList>

#include <cmath>

namespace {

const QString crlf = QStringLiteral("\r\n");

} // namespace

QString FormatCatalogueVersion(float version)
{
    const double value = static_cast<double>(version);
    // Beyond this the scaled count no longer fits; such a version is no
    // catalogue's, but it must still print rather than overflow.
    if (!std::isfinite(value) || std::fabs(value) >= 1e14)
        return QStringLiteral(".0.000");
    // Rounding comes before the split so that a carry reaches the integer part: 0.99996 becomes
    // 10000, which splits into 1 and 0 and prints as "1.0.000".
    const qint64 scaled = std::llround(std::fabs(value) * 10000.0);
    const qint64 whole = scaled / 10000;
    // The padding to four digits keeps leading zeros: a remainder of 23 becomes "0023" and prints
    // as ".0.023", where a bare "23" would give ".2.3".
    const QString fraction = QStringLiteral("%1").arg(scaled % 10000, 4, 10, QLatin1Char('0'));
    QString text;
    // The sign is tested against the rounded count, so -0.00001 prints as ".0.000" without a stray
    // minus.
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
        QStringLiteral("          Alvora        Version ") + QString::number(major) + QLatin1Char('.') + QString::number(minor),
        QStringLiteral("          Database          Version ") + FormatCatalogueVersion(catalogueVersion),
        QString(),
        QStringLiteral("          Written by the Alvora developers"),
        QStringLiteral("          Free software: share it with anyone"),
        QString(),
        QStringLiteral("  "),
    };
    // Every line gets its own CR LF, the last one included, and the empty entries become blank
    // lines.
    QString text;
    for (const QString &line : lines)
        text += line + crlf;
    return text;
}

QString AppMessageText(quint8 code, QString &extra)
{
    switch (code) {
    case 1:
        return QStringLiteral("Server could not be found or there is not an Internet connection ");
    case 2:
        return QStringLiteral("No updates found at this time");
    case 3:
        return QStringLiteral("Update downloaded successfuly");
    case 6:
        return QStringLiteral("This organization does not have a web service");
    case 7:
        return AboutText(VersionMajor(), VersionMinor(), CatalogueVersion());
    case 8:
        return QStringLiteral("The server may be busy or no Internet connection is present. Please try again later");
    case 9:
        return QStringLiteral("Normal operation can be resumed");
    case 10:
        return QStringLiteral("Failed to contact mail server. Press Send to retry");
    case 11:
        return QStringLiteral("This service is unavailable at this time. Please try again later");
    case 12:
        return QStringLiteral("Notice sent. Thank you");
    case 13: {
        const QString text = QStringLiteral("With the present options the maximum donation is: $") + extra + QStringLiteral("   ");
        // The amount is already copied into the text, so emptying the caller's string loses
        // nothing from the message.
        extra.clear();
        return text;
    }
    case 14:
        return QStringLiteral("Your local database seems to be newer than the one at our server and that is not possible.")
            + crlf + QStringLiteral("We sugest you to reinstall the software after checking for viruses.") + crlf
            + QStringLiteral("Select Go to ALV web site from the Help menu to download a clean copy");
    default:
        return {};   // 55 and every unknown code
    }
}

QString AppMessageTitleWord(quint8 titleKind)
{
    switch (titleKind) {
    case 1:
        return QStringLiteral("Recoverable Error #0");
    case 2:
        return QStringLiteral("Input Error");
    case 3:
        return QStringLiteral("Failed to Connect");
    case 4:
        return QStringLiteral("Suspicious Error");
    default:
        return {};
    }
}

// An unknown title kind leaves the word empty, so the title is then the product name, " - " and
// extra.
QString AppMessageTitle(quint8 titleKind, const QString &extra)
{
    return ProductName() + QStringLiteral(" - ") + AppMessageTitleWord(titleKind) + extra;
}

AppMessage BuildAppMessage(quint8 code, quint8 titleKind, QString &extra)
{
    AppMessage message;
    // The text must be built before the title: with code 13 and extra "50" the text ends in "$50
    // " and the title gets an empty extra; the other way round, the title would show the 50 too.
    message.text = AppMessageText(code, extra);
    message.title = AppMessageTitle(titleKind, extra);
    return message;
}
