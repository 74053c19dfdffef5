#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The wait window frmWait, shown while the program talks to the server or
// prints. It lives only while shown: closing destroys it, and the next use
// starts again from the design-time caption, text and disabled timer.
class WaitWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitWindow)

public:
    static constexpr auto DesignCaption = " Contacting Remote Server";
    static constexpr auto DesignText = "Retrieving Information. Please wait...";
    static constexpr int DesignTimerInterval = 1000;

    explicit WaitWindow(QWidget *parent = nullptr);
    ~WaitWindow() override;

    QLabel *label2() const { return m_label2; }
    QTimer *timer1() const { return m_timer1; }

private:
    QLabel *m_label2 = nullptr;
    QTimer *m_timer1 = nullptr;
};

// Creates the window afresh (closing one that is still shown), sets the
// caption and Label2's text, and shows it without making it modal, above the
// other windows. Returns the window, which lives until it is closed.
WaitWindow *ShowWaitWindow(const QString &caption, const QString &text);
// The window currently shown, nullptr when there is none.
WaitWindow *CurrentWaitWindow();
// Closes (and so destroys) the window; nothing happens when none is shown.
void CloseWaitWindow();
// Sets Timer1's interval and enables it: when it fires it disables itself and
// closes the window.
void StartWaitWindowTimer(int ms);
