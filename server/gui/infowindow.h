// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QDialog>

class HoverLabel;
class QFrame;
class QLabel;
class QScrollBar;
class QTextBrowser;

// The information window frmInfo: a text panel (organization information)
// and a browser wb1 for the program's local pages (help pages, the history
// file as plain text, the translated page). Web addresses are never rendered
// here: they open in the user's own web browser, whose address bar and
// security indicators the donor can check, and this window says so.
class InfoWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoWindow)

public:
    explicit InfoWindow(QWidget *parent = nullptr);
    ~InfoWindow() override;

    // The window that is enabled again (and whose divider line Line2 is
    // redrawn) when this one closes.
    void setOwner(QWidget *owner);
    QWidget *owner() const { return m_owner; }

    // Navigation of wb1. A local file shows inside (at the anchor, if any),
    // http and https go to the user's browser, anything else is refused.
    // These do not show the window or change the panel; the free functions
    // below do the whole "show a page" sequence.
    // Returns false when the address was refused.
    bool navigate(const QUrl &address);
    void showLocalPage(const QString &filePath, const QString &anchor = {});
    void showPlainTextFile(const QString &path);
    // Text shown as it is, in the browser's plain look (never in the format
    // of a link the previous page left the cursor on).
    void showPlainText(const QString &text);
    // Returns false when the address is not http/https (nothing is opened).
    bool openWebAddress(const QUrl &address);
    // Shows that the address was not opened.
    void refuseAddress(const QUrl &address);

    // Text panel Picture1 with Label1 (the information text).
    void setPanelText(const QString &text);
    void setPanelVisible(bool visible);
    void setBrowserVisible(bool visible);

    // What wb1 shows: the local file (without anchor) or the web address
    // last handed to the user's browser; and the anchor jumped to.
    QUrl currentAddress() const { return m_address; }
    QString currentAnchor() const { return m_anchor; }
    bool currentPageFound() const { return m_found; }
    // Position of a named anchor in wb1's document, -1 when it has none.
    int anchorPosition(const QString &name) const;

    // The "TRANSLATE" link's tag ("Yes" while a translation is wanted).
    QString translateTag() const { return m_translateTag; }
    void setTranslateTag(const QString &tag) { m_translateTag = tag; }

    // Controls, named as the program names them.
    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *Label2 = nullptr;
    HoverLabel *Label3 = nullptr;
    QTextBrowser *wb1 = nullptr;

signals:
    // The "TRANSLATE" link was clicked (its tag is then "Yes").
    void translateRequested();
    void closed();

public:
    // Escape: the same as the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();
    void placeLabel1();
    void linkClicked(const QUrl &link);
    void showErrorPage(const QString &address);
    void setPage(const QString &html);
    void followPageColours();
    void colourTranslateLink();
    void followDesktop();
    void showExternalNotice(const QUrl &address, bool refused);
    void jumpToAnchor();
    void resetToDesignState();

    QPointer<QWidget> m_owner;
    QUrl m_address;
    QString m_anchor;
    QString m_translateTag;
    // The page as it came, for painting it again in a new theme (its links
    // take the theme's colour when it is read); empty for plain text.
    QString m_pageHtml;
    bool m_found = false;
};

// "Show a page": hide the text panel, navigate wb1, make it visible, show
// the window (not modal). Callers set the caption themselves.
void ShowLocalPage(InfoWindow &window, const QString &filePath, const QString &anchor = {});
void ShowPlainTextFile(InfoWindow &window, const QString &path);
// Hands an http/https address to the user's browser and shows the window
// with the address; other schemes are refused (returns false).
bool OpenWebAddress(InfoWindow &window, const QUrl &address);
// Shows the text panel with the text (browser hidden) and the window.
void ShowTextPanel(InfoWindow &window, const QString &text);
