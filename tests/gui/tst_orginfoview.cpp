// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browsercatcher.h"
#include "core/gui/hoverlabel.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "core/appmessage.h"
#include "server/gui/infowindow.h"
#include "server/gui/prefstranslatewindow.h"
#include "server/gui/orginfoview.h"
#include "server/serverconnection.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>
#include <optional>

// Stands for the user's web browser.
namespace {

const QString BuiltInName = QStringLiteral("Alvora Translate");

} // namespace

class TestOrgInfoView final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void informationShown();
    void serverNotAvailable();
    void linkOpensPreferences();
    void translation_data();
    void translation();
    void organizationWebSite_data();
    void organizationWebSite();
    void serviceWebSite();

private:
    bool serve(const QByteArray &status = "server ok");

    BrowserCatcher m_browser;
    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<InfoWindow> m_info;
    std::unique_ptr<OrgInfoView> m_view;
};

void TestOrgInfoView::init()
{
    m_browser.opened.clear();
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    QVERIFY(QDir(m_sandbox->path()).mkpath(QStringLiteral("data")));
    m_sandbox->useDataFolder(QStringLiteral("data"));
    m_main = std::make_unique<QWidget>();
    m_info = std::make_unique<InfoWindow>();
}

void TestOrgInfoView::cleanup()
{
    m_view.reset();
    m_info.reset();
    m_main.reset();
    m_server.reset();
    m_service.reset();
    m_sandbox.reset();
}

bool TestOrgInfoView::serve(const QByteArray &status)
{
    const QDir site(m_sandbox->filePath(QStringLiteral("site")));
    if (!site.mkpath(QStringLiteral("53rv3r")) || !site.mkpath(QStringLiteral("infoDB")))
        return false;
    if (!TextFile::writeBytes(site.filePath(QStringLiteral("53rv3r/status.txt")), status)
        || !TextFile::writeBytes(site.filePath(QStringLiteral("infoDB/42.dat")), "Red Help feeds families.")
        || !TextFile::writeBytes(site.filePath(QStringLiteral("infoDB/46.dat")), "&lt;b&gt;bold&lt;/b&gt; &amp; more"))
        return false;
    m_service.emplace(site.path());
    if (!m_service->start())
        return false;
    m_fetch.emplace();
    m_server.emplace(*m_fetch, m_service->baseUrl());
    m_view = std::make_unique<OrgInfoView>(*m_server, m_sandbox->settings(), m_sandbox->dataPaths(), *m_info, m_main.get(),
                                           TranslationService{m_service->url(QStringLiteral("translate")), BuiltInName});
    return true;
}

void TestOrgInfoView::informationShown()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(serve());
    m_main->show();
    QVERIFY(m_view->showOrgInfo(QStringLiteral("42"), QStringLiteral("Red Help")));
    QVERIFY(m_info->isVisible());
    QCOMPARE(m_info->windowTitle(), QStringLiteral("About Red Help"));
    QCOMPARE(m_info->Label1->text(), QStringLiteral("Red Help feeds families."));
    QCOMPARE(m_info->Label1->textFormat(), Qt::PlainText);
    QVERIFY(m_info->Picture1->isVisible());
    QVERIFY(m_info->Label3->isVisible());
    QVERIFY(!m_main->isEnabled());
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(m_info->close());
    QVERIFY(m_main->isEnabled());
}

void TestOrgInfoView::serverNotAvailable()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(serve("server busy"));
    m_main->show();
    QVERIFY(!m_view->showOrgInfo(QStringLiteral("42"), QStringLiteral("Red Help")));
    QVERIFY(!m_info->isVisible());
    QVERIFY(m_main->isEnabled());
    QCOMPARE(m_sandbox->messages.size(), 1);
    QString extra;
    QCOMPARE(m_sandbox->messages.at(0).text, AppMessageText(AppMessageCode::ServerBusy, extra));
    QCOMPARE(m_sandbox->messages.at(0).title, AppMessageTitle(AppMessageTitleKind::FailedToConnect, QString()));
}

void TestOrgInfoView::linkOpensPreferences()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(serve());
    Setting::write(m_sandbox->settings(), "Language", QStringLiteral("de"));
    QVERIFY(m_view->showOrgInfo(QStringLiteral("42"), QStringLiteral("Red Help")));
    QTest::mouseClick(m_info->Label3, Qt::LeftButton);
    PrefsTranslateWindow &preferences = m_view->preferencesWindow();
    QVERIFY(preferences.isVisible());
    QCOMPARE(m_info->translateTag(), QStringLiteral("Yes"));
    QCOMPARE(preferences.Text1[0]->text(), QStringLiteral("de"));
    QCOMPARE(preferences.Text1[2]->text(), BuiltInName);
}

void TestOrgInfoView::translation_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shown");     // in the browser; empty: the timed-out box
    QTest::newRow("translated") << "42" << "de" << "[en/de] Red Help feeds families.";
    QTest::newRow("markup stays text") << "46" << "de" << "[en/de] &lt;b&gt;bold&lt;/b&gt; &amp; more";
    QTest::newRow("language not supported") << "42" << "xx" << "Language not supported";
    QTest::newRow("tagged answer") << "42" << "zz" << "The service could not be contacted";
    QTest::newRow("empty answer") << "42" << "none" << "";
}

void TestOrgInfoView::translation()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, id);
    QFETCH(QString, to);
    QFETCH(QString, shown);
    QVERIFY(serve());
    QVERIFY(m_view->showOrgInfo(id, QStringLiteral("Red Help")));
    QTest::mouseClick(m_info->Label3, Qt::LeftButton);
    PrefsTranslateWindow &preferences = m_view->preferencesWindow();
    preferences.Text1[0]->setText(to);
    preferences.Text1[1]->setText(QStringLiteral("en"));
    QTest::mouseClick(preferences.Command2, Qt::LeftButton);

    QVERIFY(!preferences.isVisible());
    QCOMPARE(m_info->translateTag(), QString());
    if (shown.isEmpty()) {
        QCOMPARE(m_sandbox->messages.size(), 1);
        QCOMPARE(m_sandbox->messages.at(0).text, QStringLiteral("Request timed out"));
        QCOMPARE(m_sandbox->messages.at(0).title, QStringLiteral("Alvora"));
        QCOMPARE(m_sandbox->messages.at(0).icon, QMessageBox::NoIcon);
        QVERIFY(m_info->Picture1->isVisible());
        return;
    }
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(!m_info->Picture1->isVisible());
    QVERIFY(m_info->wb1->isVisible());
    QVERIFY(!m_info->Label3->isVisible());
    QCOMPARE(m_info->wb1->toPlainText().trimmed(), shown);
}

void TestOrgInfoView::organizationWebSite_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("web address") << "http://www.redhelp.org/" << true;
    QTest::newRow("no web address") << "www.redhelp.org" << false;
    QTest::newRow("script") << "httpjavascript:alert(1)" << false;
}

void TestOrgInfoView::organizationWebSite()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QVERIFY(serve());
    m_view->openOrganizationWebSite(address);
    QCOMPARE(m_info->isVisible(), opens);
    if (opens) {
        QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(address)});
        QVERIFY(m_sandbox->messages.isEmpty());
    } else {
        QVERIFY(m_browser.opened.isEmpty());
        QCOMPARE(m_sandbox->messages.size(), 1);
        QCOMPARE(m_sandbox->messages.at(0).text, QStringLiteral("This organization does not have a web service"));
    }
}

void TestOrgInfoView::serviceWebSite()
{
    QSKIP_IF_NO_SERVICE();
    QVERIFY(serve());
    m_main->show();
    m_view->openServiceWebSite();
    QCOMPARE(m_info->windowTitle(), QStringLiteral(" Alvora web site - Live"));
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(m_service->baseUrl())});
    QVERIFY(m_info->isVisible());
    QVERIFY(!m_main->isEnabled());
}

QTEST_MAIN(TestOrgInfoView)
#include "tst_orginfoview.moc"
