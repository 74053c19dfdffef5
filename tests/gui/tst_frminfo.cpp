// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browsercatcher.h"
#include "server/gui/infowindow.h"
#include "core/config.h"
#include "core/gui/hoverlabel.h"
#include "core/textfile.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextBrowser>

// Drives an InfoWindow through the functions that fill it (local page, web address, plain text
// file, text panel) and checks what its widgets then show. Every test starts with a new window and
// a new owner widget made in init and deleted in cleanup, so no window state passes between tests.
// The browser catcher is shared by all tests and lists the addresses handed to the user's browser,
// which is how a page shown inside is told from one sent out. Several tests run as data tables,
// where each row is one call of the function with a window of its own.
static const QString Fixtures = QStringLiteral(ALVORA_TEST_DATA "/help/");

class TestFrmInfo final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void localPageInsideAtAnchor_data();
    void localPageInsideAtAnchor();
    void missingPageShowsErrorPage();
    void webAddressGoesToUsersBrowser_data();
    void webAddressGoesToUsersBrowser();
    void otherSchemesRefused_data();
    void otherSchemesRefused();
    void linksInsideLocalPages();
    void plainTextFileShownAsText();
    void historyShownAsWritten_data();
    void historyShownAsWritten();
    void textPanelScrolls();
    void translateLink();
    void closingRestoresOwnerAndDesignState();

private:
    // The ftp and mailto schemes are caught too, although no test expects them to be opened: an
    // empty list then shows that the window refused the address, not that it went out by a scheme
    // nobody watched.
    BrowserCatcher m_browser {{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"), QStringLiteral("mailto")}};
    QWidget *m_owner = nullptr;
    // Turns null by itself when the window is destroyed, so cleanup can delete through it whatever
    // a test did to the window.
    QPointer<InfoWindow> m_info;
};

void TestFrmInfo::init()
{
    // The catcher lives as long as the test object, so addresses from the test before would
    // otherwise be counted in this one.
    m_browser.opened.clear();
    m_owner = new QWidget;
    // The closing test looks this frame up by its object name in the owner and expects it to be
    // visible after the window closes.
    auto *line = new QFrame(m_owner);
    line->setObjectName(QStringLiteral("Line2"));
    m_info = new InfoWindow;
    m_info->setOwner(m_owner);
}

void TestFrmInfo::cleanup()
{
    // The window goes before the owner it was given in init. If it is already gone the pointer is
    // null, and deleting null does nothing.
    delete m_info.data();
    delete m_owner;
    m_owner = nullptr;
}

// The anchor asked for and the name the page uses for it are separate columns. For "Spelt escaped"
// the window must report the name with the blank, while the place in the page is looked up as
// "Spelt%20escaped".
void TestFrmInfo::localPageInsideAtAnchor_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("foundAs");
    QTest::newRow("top") << "" << "";
    QTest::newRow("anchor with blanks") << "Second topic" << "Second topic";
    QTest::newRow("page spells the blank as %20") << "Spelt escaped" << "Spelt%20escaped";
}

void TestFrmInfo::localPageInsideAtAnchor()
{
    QFETCH(QString, anchor);
    QFETCH(QString, foundAs);
    ShowLocalPage(*m_info, Fixtures + QStringLiteral("page.html"), anchor);
    InfoWindow &info = *m_info;
    // Scroll positions depend on the laid-out size of the page, so the window has to be on screen
    // before they are read.
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QCOMPARE(info.objectName(), QStringLiteral("frmInfo"));
    QVERIFY(info.wb1->isVisible());
    QVERIFY(!info.Picture1->isVisible());
    QVERIFY(!info.Label3->isVisible());
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(Fixtures + QStringLiteral("page.html")));
    QCOMPARE(info.currentAnchor(), anchor);
    QVERIFY(info.currentPageFound());
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("Fixture page")));
    QVERIFY(m_browser.opened.isEmpty());
    QScrollBar *bar = info.wb1->verticalScrollBar();
    if (anchor.isEmpty()) {
        QCOMPARE(bar->value(), 0);
    } else {
        QVERIFY(info.anchorPosition(foundAs) > 0);
        // Scrolling may happen only once events are handled, so this keeps running the event loop
        // until the bar has moved or the time is up.
        QTRY_VERIFY(bar->value() > 0);
        // The anchor's heading is at the top of what is shown.
        const QTextCursor atTop = info.wb1->cursorForPosition(QPoint(5, 5));
        // The tolerance counts characters in the document, not pixels. With the anchor at position
        // 900, a top character from 861 to 939 passes.
        QVERIFY(qAbs(atTop.position() - info.anchorPosition(foundAs)) < 40);
    }
}

// A missing file still opens the window, with an error page that names the file. An anchor is
// passed as well, to show that it does no harm when there is no page to look it up in.
void TestFrmInfo::missingPageShowsErrorPage()
{
    ShowLocalPage(*m_info, Fixtures + QStringLiteral("no-such-page.html"), QStringLiteral("Adding"));
    InfoWindow &info = *m_info;
    QVERIFY(info.wb1->isVisible());
    QVERIFY(!info.currentPageFound());
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("The page cannot be displayed")));
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("no-such-page.html")));
}

void TestFrmInfo::webAddressGoesToUsersBrowser_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::newRow("payment page") << QUrl(QStringLiteral("https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&amount=12.50"));
    QTest::newRow("news page") << QUrl(QStringLiteral("http://127.0.0.1:8080/53rv3r/alvnews.html"));
    // QUrl turns the scheme into lower case while parsing, so this row compares equal to the
    // address the browser receives.
    QTest::newRow("upper-case scheme") << QUrl(QStringLiteral("HTTPS://example.org/"));
}

void TestFrmInfo::webAddressGoesToUsersBrowser()
{
    QFETCH(QUrl, address);
    InfoWindow &info = *m_info;
    // Set before the call because the caption belongs to the caller: opening a web address must
    // leave it as it is, leading blank included.
    info.setWindowTitle(QStringLiteral(" Secure Funds Transfer"));
    QVERIFY(OpenWebAddress(*m_info, address));
    QCOMPARE(m_browser.opened, QList<QUrl> {address});
    QVERIFY(info.isVisible());
    QVERIFY(info.wb1->isVisible());
    QCOMPARE(info.windowTitle(), QStringLiteral(" Secure Funds Transfer"));
    QCOMPARE(info.currentAddress(), address);
    // The window says where the page went and shows the address itself.
    const QString shown = info.wb1->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("web browser")));
    QVERIFY(shown.contains(address.host()));
    // The payment row has an & in its query, so this passes only if the address reaches the
    // visible text without being read as markup.
    QVERIFY(shown.contains(address.toDisplayString()));
}

void TestFrmInfo::otherSchemesRefused_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://example.org/file"));
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)"));
    QTest::newRow("mailto") << QUrl(QStringLiteral("mailto:a@example.org"));
    // The right scheme is not enough. This address parses with an empty host and the path
    // "/no-host", so there is no server to open.
    QTest::newRow("http without host") << QUrl(QStringLiteral("http:/no-host"));
    QTest::newRow("empty") << QUrl();
}

void TestFrmInfo::otherSchemesRefused()
{
    QFETCH(QUrl, address);
    // Refusal shows in three ways: the call returns false, the browser gets nothing, and the
    // window explains it in a page that does not count as found.
    QVERIFY(!OpenWebAddress(*m_info, address));
    QVERIFY(m_browser.opened.isEmpty());
    InfoWindow &info = *m_info;
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("not opened")));
    QVERIFY(!info.currentPageFound());
}

// The signal is emitted directly instead of clicking on rendered text, so the test does not depend
// on where a link is drawn. The steps share one window and one list of opened addresses, so their
// order matters.
void TestFrmInfo::linksInsideLocalPages()
{
    const QString page = Fixtures + QStringLiteral("page.html");
    ShowLocalPage(*m_info, page);
    InfoWindow &info = *m_info;
    QVERIFY(QTest::qWaitForWindowExposed(&info));

    // A local anchor stays inside the page.
    emit info.wb1->anchorClicked(QUrl(QStringLiteral("#Second%20topic")));
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(page));
    // The link spells the blank as %20; the anchor is reported decoded.
    QCOMPARE(info.currentAnchor(), QStringLiteral("Second topic"));
    QTRY_VERIFY(info.wb1->verticalScrollBar()->value() > 0);

    // A web link goes to the user's browser; the page stays.
    emit info.wb1->anchorClicked(QUrl(QStringLiteral("https://example.org/give?a=1&b=2")));
    QCOMPARE(m_browser.opened, QList<QUrl> {QUrl(QStringLiteral("https://example.org/give?a=1&b=2"))});
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(page));

    // Other schemes do nothing.
    emit info.wb1->anchorClicked(QUrl(QStringLiteral("mailto:someone@example.org")));
    emit info.wb1->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    // The one entry is the web link from the step before, so neither of these two links added
    // another.
    QCOMPARE(m_browser.opened.size(), 1);
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(page));

    // A relative link opens the other local page at its anchor.
    emit info.wb1->anchorClicked(QUrl(QStringLiteral("other.html#Far")));
    // The link is resolved against the page being shown, and its fragment is kept apart: the
    // address ends in other.html and "Far" is the anchor.
    QCOMPARE(info.currentAddress(), QUrl::fromLocalFile(Fixtures + QStringLiteral("other.html")));
    QCOMPARE(info.currentAnchor(), QStringLiteral("Far"));
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("Other")));
}

void TestFrmInfo::plainTextFileShownAsText()
{
    InfoWindow &info = *m_info;
    // A page shown before, with the cursor left on a link: the text that
    // follows is no link.
    info.wb1->setHtml(QStringLiteral("<p><a href=\"other.html\">a link</a></p>"));
    info.wb1->moveCursor(QTextCursor::End);
    ShowPlainTextFile(*m_info, Fixtures + QStringLiteral("history.dat"));
    QTextCursor first(info.wb1->document());
    // A text cursor reports the format of the character before it, so it moves one on to read that
    // of the first character.
    first.movePosition(QTextCursor::NextCharacter);
    QVERIFY(!first.charFormat().isAnchor());
    QVERIFY(!first.charFormat().fontUnderline());
    QVERIFY(info.wb1->isVisible());
    QVERIFY(!info.Picture1->isVisible());
    // The tags are still there in the plain text, so the file was not read as HTML.
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("<b>not bold</b>,100.00")));
    QVERIFY(info.wb1->toPlainText().contains(QStringLiteral("second line")));
}

// The history of this version (UTF-8) and of earlier ones (Latin-1), also
// both in one file, as the other readers of the history read it.
void TestFrmInfo::historyShownAsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    // The byte fc followed by a plain letter is not valid UTF-8, so it has to be read as Latin-1,
    // where it is ü.
    QTest::newRow("Latin-1") << QByteArray("From: M\xfcller\r\n") << QStringList{QStringLiteral("Müller")};
    // The literal is split before "d" because a hex escape takes every hex digit that follows;
    // unsplit, the d would become part of the escape.
    QTest::newRow("UTF-8") << QByteArray("From: \xc5\x81\xc3\xb3" "d\xc5\xba \xe6\x97\xa5\xe6\x9c\xac\r\n")
                           << QStringList{QStringLiteral("Łódź 日本")};
    // Choosing one encoding for the whole file would garble one of the two lines.
    QTest::newRow("both") << QByteArray("From: M\xfcller\r\nFrom: \xc5\x81\xc3\xb3" "d\xc5\xba\r\n")
                          << QStringList{QStringLiteral("Müller"), QStringLiteral("Łódź")};
}

void TestFrmInfo::historyShownAsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("history.dat"));
    QVERIFY(TextFile::writeBytes(path, bytes));
    ShowPlainTextFile(*m_info, path);
    for (const QString &name : names)
        QVERIFY2(m_info->wb1->toPlainText().contains(QStringLiteral("From: ") + name), qPrintable(m_info->wb1->toPlainText()));
}

void TestFrmInfo::textPanelScrolls()
{
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("Line %1 of the information text <b>as typed</b>").arg(i);
    ShowTextPanel(*m_info, lines.join(QLatin1Char('\n')));
    InfoWindow &info = *m_info;
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QVERIFY(info.Picture1->isVisible());
    QVERIFY(!info.wb1->isVisible());
    QVERIFY(info.Label1->text().contains(QStringLiteral("<b>as typed</b>")));
    QCOMPARE(info.Label1->textFormat(), Qt::PlainText);
    // The bar's range is the full height of the label and one step is one pixel, so the value 120
    // moves the label up by 120.
    QCOMPARE(info.VScroll1->maximum(), info.Label1->height());
    const int top = info.Label1->y();
    info.VScroll1->setValue(120);
    QCOMPARE(info.Label1->y(), top - 120);
    // Showing a page hides the panel; the waiting text lies behind it.
    info.setPanelVisible(false);
    QVERIFY(info.Label2->isVisible());
    QCOMPARE(info.Label2->text(), QStringLiteral("Retrieving Information. Please wait..."));
}

void TestFrmInfo::translateLink()
{
    InfoWindow &info = *m_info;
    QCOMPARE(info.Label3->text(), QStringLiteral("TRANSLATE"));
    QSignalSpy wanted(&info, &InfoWindow::translateRequested);
    info.show();
    // Shown by hand, since a local page leaves this label hidden and a click needs it visible.
    info.Label3->show();
    QTest::mouseClick(info.Label3, Qt::LeftButton);
    QCOMPARE(wanted.size(), 1);
    QCOMPARE(info.translateTag(), QStringLiteral("Yes"));
}

// Everything that closing has to undo is first put into another state by hand, so a value found
// afterwards was set by closing and not simply left untouched.
void TestFrmInfo::closingRestoresOwnerAndDesignState()
{
    // A child counts as visible only while its parents are shown, so the check of Line2 below
    // needs the owner on screen.
    m_owner->show();
    m_owner->setEnabled(false);
    ShowLocalPage(*m_info, Fixtures + QStringLiteral("page.html"));
    InfoWindow &info = *m_info;
    info.Label3->show();
    info.setTranslateTag(QStringLiteral("Yes"));
    info.setWindowTitle(QStringLiteral("About Some Organization"));
    // Eighty lines give the scroll bar room for the value 200; with a short text the value would
    // be cut to the maximum and the reset to 0 would prove little.
    info.setPanelText(QStringLiteral("Earlier text\n").repeated(80));
    info.VScroll1->setValue(200);
    QSignalSpy closed(&info, &InfoWindow::closed);
    QVERIFY(info.close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(m_owner->isEnabled());
    QVERIFY(m_owner->findChild<QWidget *>(QStringLiteral("Line2"))->isVisible());
    // Asked with isHidden because no child of a closed window is visible; isHidden tells whether
    // the widget itself was hidden.
    QVERIFY(info.wb1->isHidden());
    QVERIFY(info.Label3->isHidden());
    QCOMPARE(info.translateTag(), QString());
    QVERIFY(!info.Picture1->isHidden());
    // A page that keeps the caption (a quick-help topic) must not inherit
    // the last organization's one.
    QCOMPARE(info.windowTitle(), ProductName());
    QCOMPARE(info.Label1->text(), QString());
    QCOMPARE(info.VScroll1->value(), 0);
    // The next use starts afresh and reuses the same window.
    ShowLocalPage(*m_info, Fixtures + QStringLiteral("other.html"));
    QCOMPARE(&*m_info, &info);
    QVERIFY(info.wb1->isVisible());
}

QTEST_MAIN(TestFrmInfo)
#include "tst_frminfo.moc"
