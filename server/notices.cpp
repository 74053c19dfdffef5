// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/notices.h"

#include "core/config.h"
#include "core/money.h"
#include "server/fetch.h"
#include "server/serverconnection.h"

#include <QCoreApplication>

namespace {

// Decides whether a user is let on and turns a fetched news text into the state of the news
// indicator. FetchNews gets the answer, NoticeFromNewsAnswer reduces it to a notice or an empty
// string, and arm() stores that or clears. A later click() hands the stored notice to
// NewsClickFor, which picks an action from the number before the first comma. Between the two, the
// Waiting state alone drives blinking and colours.
const QLatin1String UpdatePrefix("2,");

} // namespace

bool RightsAnswerAllows(const QString &answer, const QString &fullName, const QString &email)
{
    if (!IsValidServerAnswer(answer))
        return true;
    const qsizetype comma = answer.indexOf(QLatin1Char(','));
    if (comma < 0)
        return true;
    // The text is compared untrimmed and with nothing between name and address: for name "AB" and
    // address "c", the answer "ABc,x" returns false, while "AB c,x" returns true.
    return answer.left(comma) != fullName + email;
}

bool CheckUserRights(ServerConnection &connection, const QString &fullName, const QString &email)
{
    if (fullName.isEmpty() || email.isEmpty())
        return true;
    // Whatever went wrong, the user goes on.
    const ServerAnswer answer = connection.fetchServerText(QString::fromLatin1(RightsPath));
    return !answer.ok() || RightsAnswerAllows(answer.text, fullName, email);
}

bool CheckUserRights(ServerConnection &connection, const QStringList &contactFields)
{
    // QStringList::value gives an empty string for an index past the end, so a list that is too
    // short counts as missing data and lets the donor on.
    return CheckUserRights(connection, contactFields.value(0), contactFields.value(6));
}

bool IsNewerVersionText(const QString &noticeVersion, const QString &programVersion)
{
    // A news file saved with a line end would otherwise offer the running
    // version as an update: "1.0.0\r\n" sorts after "1.0.0".
    QString version = noticeVersion;
    while (!version.isEmpty()
           && (version.back() == QLatin1Char('\r') || version.back() == QLatin1Char('\n')
               || version.back() == QLatin1Char(' ') || version.back() == QLatin1Char('\t')))
        version.chop(1);
    // Equal texts compare as 0, so the running version is not newer than itself.
    return QString::compare(version, programVersion, Qt::CaseSensitive) > 0;
}

QString NoticeFromNewsAnswer(const QString &answer, const QString &programVersion)
{
    if (!IsValidServerAnswer(answer))
        return {};
    if (!answer.startsWith(UpdatePrefix))
        return answer;
    const qsizetype equals = answer.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    // With program version "1.0.0", "2,Get it=1.1.0" yields the notice "2,Get it", while "2,Get
    // it=1.0.0" yields nothing. Since the first "=" cuts, the message itself cannot contain one.
    if (!IsNewerVersionText(answer.mid(equals + 1), programVersion))
        return {};
    return answer.left(equals);
}

qint64 NewsKind(const QString &notice)
{
    const qsizetype comma = notice.indexOf(QLatin1Char(','));
    // "2.5,x" gives 2 and "3.5,x" gives 4. The view points into the notice, which outlives this
    // expression.
    return Numbers::roundHalfEven(Numbers::readValue(comma < 0 ? QStringView(notice) : QStringView(notice).left(comma)));
}

NewsClick NewsClickFor(const QString &notice, bool selfUpdate)
{
    NewsClick click;
    if (notice.isEmpty())
        return click;
    click.title = ProductName();
    const qsizetype comma = notice.indexOf(QLatin1Char(','));
    // Tested before the kind, so a bare "1" opens no message box.
    if (comma < 0) {
        click.action = NewsAction::ResetOnly;
        return click;
    }
    // Only the first comma separates: "1,Closed today, sorry" keeps "Closed today, sorry" whole.
    click.message = notice.mid(comma + 1);
    switch (NewsKind(notice)) {
    case 0:
        click.action = NewsAction::Nothing;
        break;
    case 1:
        click.action = NewsAction::ShowMessage;
        break;
    case 2:
        click.action = selfUpdate ? NewsAction::OfferUpdate : NewsAction::AnnounceVersion;
        break;
    default:
        click.action = NewsAction::OfferNewsPage;
        break;
    }
    return click;
}

QString NewVersionElsewhereText(const QString &serviceUrl)
{
    return QCoreApplication::translate("Notices", "A new version of %1 is out. This copy is kept up to date by your system's package "
                          "manager: install the new version from there, or get it from the service's web site, %2")
        .arg(ProductName(), serviceUrl);
}

QString NewsPageUrl(const QString &serviceUrl)
{
    return serviceUrl + QLatin1String(NewsPagePath);
}

void NewsIndicator::clear()
{
    m_state = State::Off;
    m_notice.clear();
    m_shape7Solid = false;
}

void NewsIndicator::arm(const QString &notice)
{
    if (notice.isEmpty()) {
        clear();
        return;
    }
    // This also leaves the Read state, so fetching the same notice again makes the indicator blink
    // anew.
    m_state = State::Waiting;
    m_notice = notice;
}

void NewsIndicator::applyNewsAnswer(const QString &answer, const QString &programVersion)
{
    arm(NoticeFromNewsAnswer(answer, programVersion));
}

NewsClick NewsIndicator::click(bool selfUpdate)
{
    const NewsClick click = NewsClickFor(m_notice, selfUpdate);
    // A notice of kind 0 stays in Waiting and goes on blinking after the click.
    if (m_notice.isEmpty() || (click.action == NewsAction::Nothing))
        return click;
    m_state = State::Read;
    // Ticks change nothing once the state is Read, so a shape left solid here would stay solid.
    m_shape7Solid = false;
    return click;
}

void NewsIndicator::tick()
{
    // The state is checked here too, so a tick that arrives after a click or clear() cannot turn
    // the shape solid again.
    if (m_state == State::Waiting)
        m_shape7Solid = !m_shape7Solid;
}

SystemColour NewsIndicator::labelColour() const
{
    return m_state == State::Waiting ? SystemColour::DarkShadow3D : SystemColour::InactiveBorder;
}

SystemColour NewsIndicator::shape5Fill() const
{
    return m_state == State::Waiting ? SystemColour::Light3D : SystemColour::ButtonFace;
}

void FetchNews(ServerConnection &connection, NewsIndicator &indicator, const QString &programVersion)
{
    // Whatever went wrong, there is no notice.
    const ServerAnswer answer = connection.fetchServerFile(QString::fromLatin1(NewsPath));
    // An empty answer always ends as an empty notice, so a failed fetch also drops a notice held
    // from before.
    indicator.applyNewsAnswer(answer.ok() ? answer.text : QString(), programVersion);
}
