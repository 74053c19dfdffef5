// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/appmessage.h"

#include <QString>
#include <QStringList>

class ServerConnection;

// The two small server files through which the service talks to its users:
// the rights list, which can bar one donor, and the news notice behind the
// main window's "System Message" indicator.

inline constexpr auto RightsPath = "53rv3r/rights.txt";
inline constexpr auto NewsPath = "53rv3r/news.txt";
inline constexpr auto NewsPagePath = "53rv3r/alvnews.html";

// --- Donor rights -------------------------------------------------------------

// The rule on a fetched rights list: false only when the text before the
// first "," is exactly the full name followed directly by the e-mail address
// (case-sensitive). An invalid answer or one without a comma lets anybody on.
bool RightsAnswerAllows(const QString &answer, const QString &fullName, const QString &email);

// True when the donor may go on. Without a full name or an e-mail address no
// request is made. Every failure lets the donor on; nothing is shown. On false
// the caller shows message 55 (title kind 0) and ends the program at once.
bool CheckUserRights(ServerConnection &connection, const QString &fullName, const QString &email);
// The same from the seven contact fields (full name first, e-mail last).
bool CheckUserRights(ServerConnection &connection, const QStringList &contactFields);

// --- News notice --------------------------------------------------------------

// "2," notices apply only when their version, compared as text character by
// character, is greater than the program's: "1.0.10" is lower than "1.0.9".
// The line end a server file may carry after the version does not count.
bool IsNewerVersionText(const QString &noticeVersion, const QString &programVersion);

// The notice to hold for display from a news answer, or "" when the indicator
// stays off: an invalid answer, a "2," notice without "=" or whose version is
// not newer. For "2," notices the notice is the text before the first "=".
QString NoticeFromNewsAnswer(const QString &answer, const QString &programVersion);

// What a click on the indicator asks the window to do.
enum class NewsAction {
    Nothing,         // empty notice, or kind 0: the indicator is left as it is
    ResetOnly,       // a notice without ",": only back to the read state
    ShowMessage,     // kind 1: an OK box with the message
    OfferUpdate,     // kind 2: a Yes/No box; Yes runs the program update
    AnnounceVersion, // kind 2 where the program does not update itself: an
                     // OK box saying where the new version is to be had
    OfferNewsPage,   // any other kind: a Yes/No box; Yes opens the news page
};

struct NewsClick
{
    NewsAction action = NewsAction::Nothing;
    QString title;     // the program's title, for the boxes
    QString message;   // the text after the first ","
};

// The kind of a notice: the number before its first ",", rounded half to
// even; no number gives 0.
qint64 NewsKind(const QString &notice);
// selfUpdate: whether this build fetches and starts the updater
// (AppConfig::selfUpdate); without it a kind-2 notice only announces.
NewsClick NewsClickFor(const QString &notice, bool selfUpdate = true);

// What a build without its own updater says of a new version: where to get
// it. Nothing is downloaded or started.
QString NewVersionElsewhereText(const QString &serviceUrl);

// The news page: the service URL followed by the page's path.
QString NewsPageUrl(const QString &serviceUrl);

// Message code 2, title kind 0: "No updates found at this time", the
// catalogue check's answer; an update offer never answers with it.
inline constexpr quint8 NoUpdateMessageCode = AppMessageCode::NoUpdates;

// Windows system colours by their index, as the indicator uses them.
enum class SystemColour {
    InactiveBorder = 11,
    ButtonFace = 15,
    DarkShadow3D = 21,
    Light3D = 22,
};

// The "System Message" indicator of the main window (Label12, Shape5,
// Shape7, Timer2) as values the window draws from.
class NewsIndicator final
{
public:
    enum class State { Off, Waiting, Read };
    static constexpr int BlinkIntervalMs = 1000;   // Timer2

    // Off: no notice held, timer stopped.
    void clear();
    // Waiting: holds the notice and blinks.
    void arm(const QString &notice);
    // Applies a fetched news answer: arms or clears.
    void applyNewsAnswer(const QString &answer, const QString &programVersion);

    // A click on Label12: what to show, and the indicator goes to the read
    // state unless the notice is empty or of kind 0. The notice is kept, so
    // a later click shows it again.
    NewsClick click(bool selfUpdate = true);
    // A tick of Timer2: Shape7 toggles between solid and transparent.
    void tick();

    State state() const { return m_state; }
    const QString &notice() const { return m_notice; }   // what a click on Label12 acts on
    bool timerEnabled() const { return m_state == State::Waiting; }
    SystemColour labelColour() const;
    SystemColour shape5Fill() const;
    SystemColour shape5Border() const { return SystemColour::InactiveBorder; }
    SystemColour shape7Border() const { return SystemColour::InactiveBorder; }
    bool shape7Solid() const { return m_shape7Solid; }

private:
    State m_state = State::Off;
    QString m_notice;
    bool m_shape7Solid = false;
};

// Fetches the news notice and arms or clears the indicator; silent on every
// failure. The version is the running program's ("1.0.0").
void FetchNews(ServerConnection &connection, NewsIndicator &indicator, const QString &programVersion);
