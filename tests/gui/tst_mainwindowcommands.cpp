// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's catalogue update, country jump, Find, favourites and
// wizard, wired by the application object, used as the donor uses them.

#include "catalogue/catalogue.h"
#include "catalogue/favorites.h"
#include "catalogue/gui/searchwindow.h"
#include "catalogue/gui/sharesdialog.h"
#include "catalogue/organizationmodel.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "profile/donorprofile.h"
#include "records/checkout.h"
#include "records/gui/payoptwindow.h"
#include "server/catalogueupdate.h"
#include "server/gui/infowindow.h"
#include "core/gui/messagebox.h"
#include "servicefixture.h"
#include "session/gui/wizardwindow.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/favoritesbinding.h"
#include "shell/gui/resourcecommands.h"
#include "shell/gui/sessioncontroller.h"
#include "testsandbox.h"
#include "controls.h"

#include <QComboBox>
#include <QDirIterator>
#include <QMenu>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

#include <optional>

using Col = OrganizationModel::Column;

namespace {

// Rows: 0 [Chile], 1 Red Help, 2 Blue Sky, 3 [Trinidad & Tobago], 4 Help Now.
const QByteArray SmallCatalogue = ";VARNO1.0023\r\n[Chile]\r\n00000011,Red Help, Relief\r\n"
                                  "00000012,Blue Sky, Health\r\n[Trinidad & Tobago]\r\n00000013,Help Now, Relief\r\n";

// Gives a port on which nothing is listening, so that a program pointed at it finds its server
// unreachable. The tests without a ServiceFixture build their service address from it.
quint16 closedPort()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, which avoids a clash with whatever else runs on the
    // machine. If no socket can be opened, the fixed port 9 is used instead.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 9;
    const quint16 port = server.serverPort();
    // The number has to be read before this, and the socket closed before the number is used; a
    // server still listening would accept the connection and the caller would wait for a reply
    // instead of being refused.
    server.close();
    return port;
}

// Copies the files below one folder to the same relative places below another. QFile::copy does
// not overwrite, so a file already at the target makes the whole call fail. The first failure
// stops the walk and leaves what was copied so far. Empty folders are not recreated, as only files
// are visited.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source folder is kept: from/53rv3r/dbcurrver.dat becomes
        // to/53rv3r/dbcurrver.dat, and the 53rv3r folder is made on the way.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// Reads the captions from the settings store and not from the menu, so a test can tell that a
// change was saved as well as shown.
QStringList storedFavorites(const SettingsStore &settings)
{
    return Favorites::storedCaptions(settings);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, once per data row, so each
// row has its own sandbox and its own program. A slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. The tests call startProgram() themselves,
// because some must first change settings, files or the configuration that are read during the
// start.
class TestMainWindowCommands final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startupCatalogueUpdate_data();
    void startupCatalogueUpdate();
    void updateList_data();
    void updateList();
    void searchPicksTheRow_data();
    void searchPicksTheRow();
    void countryJump_data();
    void countryJump();
    void favoritesAddChooseRemove();
    void staleFavoriteDroppedAtStart();
    void distribute_data();
    void distribute();
    void distributeByShares_data();
    void distributeByShares();
    void wizardChoicesReachTheSession();
    void wizardAfterTheSplash();
    void wizardAfterAGiftChangesNothing_data();
    void wizardAfterAGiftChangesNothing();
    void wizardShowsTheFeeLock_data();
    void wizardShowsTheFeeLock();
    void tellMeFromTheMenus_data();
    void tellMeFromTheMenus();
    void programUpdateWithoutServerKeepsRunning();
    void updateOfferAnswers_data();
    void updateOfferAnswers();
    void givingStatementFromTheFileMenu();

private:
    // Starts the program (not a first run) on the given service and clicks
    // the splash; the shipped catalogue unless the small one is asked for.
    MainWindow &startProgram(const QString &serviceUrl, bool smallCatalogue);
    DonationSession &session() { return m_app->sessionController()->session(); }
    // A payment method and contact details, as a donor has them by the time
    // gifts are made.
    void readyForGifts();
    // Leaves the given row selected, so a test that needs another selection has to select again
    // afterwards.
    void give(int row, const QString &amount);

    // Declared before m_app on purpose: members are destroyed in reverse order, so the program
    // goes before the sandbox whose options it was built from.
    std::optional<TestSandbox> m_sandbox;
    std::optional<AlvoraApp> m_app;
};

void TestMainWindowCommands::init()
{
    // emplace() destroys the sandbox of the previous test before it makes the new one. By then
    // cleanup() has already taken down the program that used it.
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useConfig(m_sandbox->configWithData(QStringLiteral("Resources")));
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    // The tests work on copies, so replacing sharedb.dat leaves the source tree as it was. Only
    // the files directly in Resources are listed, not those in subfolders.
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(m_sandbox->copyToData(shipped.filePath(file)));
    // The tests close windows and hide dialogs; by default Qt would take the last one closing as
    // the end of the application.
    qApp->setQuitOnLastWindowClosed(false);
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    // Keeps the wizard from opening by itself after the splash, where it would get in the way of
    // the other tests. wizardAfterTheSplash() overwrites this value.
    Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False"));
}

// Runs after a failed check too, so a program left half way through a test does not live on into
// the next one. The sandbox stays until init() replaces it.
void TestMainWindowCommands::cleanup()
{
    m_app.reset();
}

// Puts files and configuration in place first and builds the program last, since both are read
// while it is built and started. The returned window belongs to m_app and is valid until cleanup()
// or another call of this method.
MainWindow &TestMainWindowCommands::startProgram(const QString &serviceUrl, bool smallCatalogue)
{
    // Replaces the shipped catalogue that init() copied, before the program loads it. The row
    // numbers in the tests that ask for the small one count its lines, country lines included,
    // from 0.
    if (smallCatalogue)
        TextFile::writeBytes(m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat")), SmallCatalogue);
    // Only the service address is changed in the current configuration. Whatever a test set
    // before, as updateOfferAnswers() does with selfUpdate and the key, stays in force.
    AppConfig config = Config();
    config.serviceUrl = serviceUrl;
    SetConfig(config);
    m_app.reset();
    m_app.emplace(m_sandbox->options(), Config().serviceUrl);
    // A failing QVERIFY leaves its function with a plain return, which is not allowed in one that
    // returns a reference; the lambda returns nothing, so the macros can be used in it. A failure
    // is recorded against the test, but only the lambda ends there.
    [&] {
        QVERIFY(m_app->start());
        QVERIFY(m_app->continueFromSplash());
    }();
    return m_app->mainWindow();
}

// Sets a budget of 100, the figure that the expected amounts in the distribution and wizard tests
// are worked out from. Needs a started program.
void TestMainWindowCommands::readyForGifts()
{
    m_app->paymentOptions().select(PaymentMethod::FundsTransfer);
    m_app->paymentOptions().confirm();
    const QStringList fields = {"Ann Donor", "1 Main St", "Springfield", "IL", "62701", "U.S.A.", "ann@example.org"};
    m_app->donorProfile().confirmContact(ContactDetails::fromFields(fields));
    // Typing and entering are two steps, as in the window: the first hands over the text, the
    // second takes it as the budget. give() does the same with the amount.
    session().budgetTextChanged(QStringLiteral("100"));
    session().EnterBudget();
}

// Goes through the donor's own steps in order: pick the row, let go of the list, choose how to be
// named, type the amount, enter it. It checks nothing itself, so the tests that depend on the gift
// look at giftAt() afterwards.
void TestMainWindowCommands::give(int row, const QString &amount)
{
    session().selectRow(row);
    session().listLeftReleased();
    session().donorNameClicked(DonorName::Anonymous);
    session().donationTextChanged(amount);
    session().EnterDonation();
}

void TestMainWindowCommands::startupCatalogueUpdate_data()
{
    // The shipped catalogue is at 1.0023, so the rows stand for a service version above, equal to
    // and below it, and for two texts that are not plain numbers.
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<float>("loaded");
    QTest::newRow("found: installed silently") << "1.0024" << 1.0024f;
    QTest::newRow("equal: left alone") << "1.0023" << 1.0023f;
    QTest::newRow("lower: left alone") << "1.0001" << 1.0023f;
    // Only the leading number goes into the download path.
    QTest::newRow("path steps after the number") << "1.0024/../../x" << 1.0024f;
    QTest::newRow("not a version: left alone") << "x1.0024" << 1.0023f;
}

void TestMainWindowCommands::startupCatalogueUpdate()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(QString, serverVersion);
    QFETCH(float, loaded);
    const QString site = m_sandbox->filePath(QStringLiteral("site"));
    // The service gets a copy of the site, because the version file in it is rewritten for each
    // row.
    QVERIFY(copyTree(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), site));
    // Has to be written before the program starts, as the update under test takes place during the
    // start.
    QVERIFY(TextFile::writeBytes(site + QStringLiteral("/53rv3r/dbcurrver.dat"), serverVersion.toLatin1()));
    ServiceFixture service(site);
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    MainWindow &window = startProgram(service.baseUrl(), false);
    // Without this, the rows that expect no update would also pass with a service that could not
    // be reached.
    QVERIFY(m_app->server().serverOk());
    // QCOMPARE compares floats with a relative tolerance of about 0.00001. Versions one step
    // apart, such as 1.0023 and 1.0024, differ by ten times that and are still told apart.
    QCOMPARE(CatalogueVersion(), loaded);
    QVERIFY(window.organizations()->count() > 0);
    // Nothing is said and nothing is left staged.
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(!QFileInfo::exists(m_sandbox->dataPaths().donorFile(QStringLiteral("$shrdb.dat"))));
    const std::optional<QByteArray> installed = TextFile::readBytes(m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat")));
    QVERIFY(installed);
    // The file on disk has to agree with the catalogue in memory: its first line carries 1.0024 in
    // the rows that install and must not carry it in the others.
    QCOMPARE(installed->startsWith(";VARNO1.0024"), loaded == 1.0024f);
}

void TestMainWindowCommands::updateList_data()
{
    QTest::addColumn<bool>("withGift");
    // One answer for each message box, in the order they come up; the texts column holds the
    // matching messages. A donor who keeps the session sees the first question only, so nothing is
    // downloaded.
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("press");   // 0 right button, 1 left button, 2 Space key
    const QString keep = QString::fromLatin1(DiscardSessionQuestion);
    const QString downloaded = QStringLiteral("Update downloaded successfuly");
    const QString now = QString::fromLatin1(InstallNowQuestion);
    QTest::newRow("no gift, install") << false << QList {QMessageBox::Ok, QMessageBox::Yes}
                                      << QStringList {downloaded, now} << true << 0;
    QTest::newRow("no gift, not now") << false << QList {QMessageBox::Ok, QMessageBox::No}
                                      << QStringList {downloaded, now} << false << 1;
    QTest::newRow("gift, keep the session") << true << QList {QMessageBox::No} << QStringList {keep} << false << 2;
    QTest::newRow("gift, discard it") << true << QList {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Yes}
                                      << QStringList {keep, downloaded, now} << true << 1;
}

// The "Update List" label of the help panel, released with any button.
void TestMainWindowCommands::updateList()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, withGift);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, texts);
    QFETCH(bool, installed);
    QFETCH(int, press);
    const QString site = m_sandbox->filePath(QStringLiteral("site"));
    QVERIFY(copyTree(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"), site));
    const QString versionFile = site + QStringLiteral("/53rv3r/dbcurrver.dat");
    // Equal to the shipped version, so the start finds nothing to update and the later change is
    // left for the command to discover.
    QVERIFY(TextFile::writeBytes(versionFile, "1.0023"));
    ServiceFixture service(site);
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    MainWindow &window = startProgram(service.baseUrl(), false);
    MainWindowControls c(window);
    QCOMPARE(CatalogueVersion(), 1.0023f);
    // The service publishes a new catalogue while the program runs.
    QVERIFY(TextFile::writeBytes(versionFile, "1.0024"));
    readyForGifts();
    // Only a session with a gift in it makes the program ask whether to discard it. The check
    // makes sure that the gift was really taken, or the rows with a gift would test the same as
    // those without.
    if (withGift) {
        give(2, QStringLiteral("10"));
        QVERIFY(session().giftAt(2));
    }

    m_sandbox->answers = answers;
    // Any press runs the command once.
    if (press == 2)
        QTest::keyClick(c.Label11[0], Qt::Key_Space);
    else
        QTest::mouseClick(c.Label11[0], press == 0 ? Qt::RightButton : Qt::LeftButton);
    // The messages are not cleared in this test, so the comparison also shows that neither the
    // start nor the gift brought up a box of its own, and that one press ran the command once.
    QStringList shown;
    for (const ShownMessage &m : std::as_const(m_sandbox->messages))
        shown << m.text;
    QCOMPARE(shown, texts);
    QCOMPARE(CatalogueVersion(), installed ? 1.0024f : 1.0023f);
    // Installing starts a new session on the new list.
    QCOMPARE(session().budget().isZero(), installed);
    // A gift outlives the command only if the donor kept the session: true for "gift, keep the
    // session", false for "gift, discard it" and for both rows without a gift.
    QCOMPARE(bool(session().giftAt(2)), withGift && !installed);
    QCOMPARE(window.organizations()->cell(0, Col::ColCountry).isEmpty(), false);
    // "Not now" keeps the download staged for a later install.
    QCOMPARE(QFileInfo::exists(m_sandbox->dataPaths().donorFile(QStringLiteral("$shrdb.dat"))), !installed && !withGift);
}

void TestMainWindowCommands::searchPicksTheRow_data()
{
    // Mode is the index of the search window's option button: 0 looks through countries, 1 through
    // names. Row -1 means that nothing is selected. The texts are in lower case while the
    // catalogue has capitals, so the search must ignore case.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::newRow("name begins") << "red" << 1 << 1;
    QTest::newRow("inside a name") << "sky" << 1 << 2;
    QTest::newRow("country") << "trin" << 0 << 3;
    QTest::newRow("nothing") << "zebra" << 1 << -1;
}

void TestMainWindowCommands::searchPicksTheRow()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, row);
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    c.mnuSearch->trigger();
    SearchWindow &search = m_app->resourceCommands()->searchWindow();
    QVERIFY(search.isVisible());
    // The search window does not block the main window, which has to stay usable beside it.
    QVERIFY(window.isEnabled());
    search.Text1->setText(text);
    search.Option1[mode]->setChecked(true);
    QTest::mouseClick(search.Command1, Qt::LeftButton);

    QCOMPARE(c.ListView1->selectedRow(), row);
    // The list and the session each hold the selected row. Both are checked, because a selection
    // that reached only the list would leave the menu commands working on another row.
    QCOMPARE(session().state().selectedRow, row);
    // Picked as a click picks it: an organization's items become usable.
    QCOMPARE(c.mnuMoreInfo->isEnabled(), row == 1 || row == 2);
}

void TestMainWindowCommands::countryJump_data()
{
    // The number in the item's name is the row of the country's own line in the list, 0 for Chile
    // and 3 for Trinidad & Tobago, and not a running number of countries. In an action's text a
    // single & marks a shortcut key, so the name needs two to show one.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("menuText");
    QTest::addColumn<int>("row");
    QTest::newRow("first row") << "lclist_0" << "Chile" << 0;
    QTest::newRow("name with &") << "lclist_3" << "Trinidad && Tobago" << 3;
}

void TestMainWindowCommands::countryJump()
{
    QFETCH(QString, item);
    QFETCH(QString, menuText);
    QFETCH(int, row);
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    // Starts from a row that is neither target, so the jump to row 0 is a visible change too.
    c.ListView1->selectRow(2);
    QAction *action = control<QAction>(window, item);
    QCOMPARE(action->text(), menuText);
    action->trigger();
    QCOMPARE(c.ListView1->selectedRow(), row);
    QCOMPARE(session().state().selectedRow, row);
}

void TestMainWindowCommands::favoritesAddChooseRemove()
{
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    // The menu list has one entry even with no favourites, so the favourites themselves start at
    // index 1, and a size of 3 means two of them.
    QCOMPARE(c.mnuFavs.size(), 1);
    QVERIFY(!c.mnuFavsRemove->isEnabled());

    // A country row is no favourite; the same organization counts once.
    session().selectRow(0);
    c.mnuFavAddTop->trigger();
    QCOMPARE(c.mnuFavs.size(), 1);
    session().selectRow(1);
    // Red Help is added through both add commands; the second must be ignored.
    c.mnuFavAddTop->trigger();
    c.mnuFavAdd->trigger();
    session().selectRow(4);
    c.mnuFavAdd->trigger();
    QCOMPARE(c.mnuFavs.size(), 3);
    QCOMPARE(c.mnuFavs.at(2)->text(), QStringLiteral("Help Now - Trinidad && Tobago"));
    // The stored captions keep the single &, while the menu text doubles it. Were the doubled form
    // stored, the caption would no longer match the catalogue's name.
    QCOMPARE(storedFavorites(m_sandbox->settings()), (QStringList {"Red Help - Chile", "Help Now - Trinidad & Tobago"}));
    QVERIFY(c.mnuFavsRemove->isEnabled());

    // Choosing one selects its row.
    c.mnuFavs.at(1)->trigger();
    // QTRY_COMPARE lets the event loop run until the value is right or time is up, so the choice
    // may take effect after trigger() has returned.
    QTRY_COMPARE(c.ListView1->selectedRow(), 1);

    // Remove, then the first favourite: the second becomes " 1".
    c.mnuFavsRemove->trigger();
    QVERIFY(c.mnuCancelRemove->isEnabled());
    QVERIFY(!c.mnuFavsRemove->isEnabled());
    // The same entry that selected a row above now removes the favourite, because the Remove
    // command has switched what choosing does. The switch holds for one choice: afterwards Remove
    // is available again and Cancel Remove is not.
    c.mnuFavs.at(1)->trigger();
    QTRY_COMPARE(c.mnuFavs.size(), 2);
    QCOMPARE(c.mnuFavs.at(1)->text(), QStringLiteral("Help Now - Trinidad && Tobago"));
    QCOMPARE(storedFavorites(m_sandbox->settings()), QStringList {"Help Now - Trinidad & Tobago"});
    QVERIFY(c.mnuFavsRemove->isEnabled());
    QVERIFY(!c.mnuCancelRemove->isEnabled());

    // Remove and Cancel Remove: choosing selects again.
    c.mnuFavsRemove->trigger();
    c.mnuCancelRemove->trigger();
    c.mnuFavs.at(1)->trigger();
    // Help Now has moved up to index 1, and its row is 4. The size stays at 2, so the choice after
    // the cancel removed nothing.
    QTRY_COMPARE(c.ListView1->selectedRow(), 4);
    QCOMPARE(c.mnuFavs.size(), 2);
}

void TestMainWindowCommands::staleFavoriteDroppedAtStart()
{
    const QString key = QString::fromLatin1(FavoritesKey);
    // The list is stored as a count and numbered values, each number with a space before it. All
    // of it has to be written before startProgram(), since the list is checked against the
    // catalogue during the start.
    m_sandbox->settings().write(SettingsRoot::CurrentUser, key, QString(), QStringLiteral(" 3"));
    m_sandbox->settings().write(SettingsRoot::CurrentUser, key, QStringLiteral(" 1"), QStringLiteral("Blue Sky - Chile"));
    // The small catalogue has no such organization under Chile, which makes this the one to be
    // dropped. It stands in the middle, so the entry after it has to move up.
    m_sandbox->settings().write(SettingsRoot::CurrentUser, key, QStringLiteral(" 2"), QStringLiteral("Gone Away - Chile"));
    m_sandbox->settings().write(SettingsRoot::CurrentUser, key, QStringLiteral(" 3"), QStringLiteral("Help Now - Trinidad & Tobago"));
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    QCOMPARE(c.mnuFavs.size(), 3);
    QCOMPARE(c.mnuFavs.at(1)->text(), QStringLiteral("Blue Sky - Chile"));
    // Each menu entry carries its organization's id as the tag. Row 4 is Help Now, which shows
    // that the surviving third entry took the second place with the right id.
    QCOMPARE(c.mnuFavs.at(2)->property("tag").toString(), window.organizations()->cell(4, Col::ColId));
    QCOMPARE(storedFavorites(m_sandbox->settings()), (QStringList {"Blue Sky - Chile", "Help Now - Trinidad & Tobago"}));
    // The count is rewritten along with the entries, from 3 to 2; it is trimmed because the stored
    // number has a space before it.
    QCOMPARE(m_sandbox->settings().read(SettingsRoot::CurrentUser, key, QString()).trimmed(), QStringLiteral("2"));
    QVERIFY(c.mnuFavsRemove->isEnabled());
}

void TestMainWindowCommands::distribute_data()
{
    QTest::addColumn<bool>("percent");
    QTest::newRow("currency") << false;
    QTest::newRow("percent of balance") << true;
}

// The favourite that held a gift gets it back first; both then share the
// whole balance, in money, whatever the entry mode.
void TestMainWindowCommands::distribute()
{
    QFETCH(bool, percent);
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    // Rows 1 and 4 become favourites; row 2 gets a gift later but is none, so its amount must come
    // through the distribution untouched.
    for (int row : {1, 4}) {
        session().selectRow(row);
        c.mnuFavAddTop->trigger();
    }
    readyForGifts();
    give(1, QStringLiteral("10"));
    give(2, QStringLiteral("20"));
    // Switched only after the gifts, so that the 10 and 20 above are entered as money in both
    // rows.
    if (percent)
        c.mnuPercentBal->trigger();
    QCOMPARE(session().percentMode(), percent);
    // Another row is picked and a name chosen, as for a gift about to be entered; only then is the
    // command checked to be available.
    session().selectRow(4);
    session().listLeftReleased();
    session().donorNameClicked(DonorName::Anonymous);
    QVERIFY(c.mnuDistribFavs->isEnabled());

    c.mnuDistribFavs->trigger();
    // With a budget of 100 and gifts of 10 and 20 the balance is 70. The 10 of the favourite in
    // row 1 goes back first, which makes 80, and two favourites get 40 each. Sharing the 70
    // without giving back would have led to 35.
    QCOMPARE(window.organizations()->cell(1, Col::ColAmount), QStringLiteral("40.00"));
    QCOMPARE(window.organizations()->cell(4, Col::ColAmount), QStringLiteral("40.00"));
    QCOMPARE(window.organizations()->cell(2, Col::ColAmount), QStringLiteral("20.00"));
    QCOMPARE(session().totalDonated(), *Money::fromWhole(100));
    QCOMPARE(session().balance(), Money());
    QCOMPARE(c.Text1[1]->text().trimmed().remove(QLatin1Char(',')).toDouble(), 0.0);
}

void TestMainWindowCommands::distributeByShares_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The amount to share is 80, as in distribute(). Shares of 1 and 3 make four parts of 20, so
    // 20 and 60; equal shares give 40 and 40.
    QTest::newRow("shares 1 and 3 taken with Enter") << false << "20.00" << "60.00";
    QTest::newRow("Escape keeps them equal") << true << "40.00" << "40.00";
}

// Set Shares asks for a share per favourite over the main window; Distribute
// by Shares then shares the balance in proportion, beside the favourites'
// own stored values.
void TestMainWindowCommands::distributeByShares()
{
    QFETCH(bool, escape);
    QFETCH(QString, first);
    QFETCH(QString, second);
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    auto *setShares = window.findChild<QAction *>(QStringLiteral("mnuSetShares"));
    auto *byShares = window.findChild<QAction *>(QStringLiteral("mnuDistribShares"));
    QVERIFY(setShares && byShares);
    // Without favourites there is nothing to share, so both commands start out disabled.
    QVERIFY(!setShares->isEnabled() && !byShares->isEnabled());
    for (int row : {1, 4}) {
        session().selectRow(row);
        c.mnuFavAddTop->trigger();
    }
    QVERIFY(setShares->isEnabled());
    // Kept to show later that setting shares leaves the stored captions as they are.
    const QStringList favourites = storedFavorites(m_sandbox->settings());

    setShares->trigger();
    SharesDialog *dialog = m_app->favorites()->sharesDialog();
    QVERIFY(dialog);
    // The window handles compared below exist only once the dialog has its native window, so the
    // test waits until it is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->windowHandle()->transientParent(), window.windowHandle());
    QCOMPARE(dialog->boxes().size(), 2);
    QCOMPARE(dialog->boxes().at(1)->accessibleName(), QStringLiteral("Share of ") + favourites.at(1));
    QCOMPARE(dialog->shares(), (QList<int>{1, 1}));
    QSpinBox *box = dialog->boxes().at(1);
    box->setFocus();
    // The box already holds 1. Selecting it lets the typed 3 replace it; otherwise the digit would
    // be added to the old one.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    QTest::keyClick(box, escape ? Qt::Key_Escape : Qt::Key_Return);
    // The dialog may go only when the event loop runs again, so the test waits until the accessor
    // no longer returns one.
    QTRY_VERIFY(!m_app->favorites()->sharesDialog());
    QCOMPARE(m_app->favorites()->favorites().shares(), (escape ? QList<int>{1, 1} : QList<int>{1, 3}));
    // Only a share other than 1 is stored, with the caption it belongs to: "3:Help Now - Trinidad
    // & Tobago". The share of 1 for Red Help leaves no trace.
    QCOMPARE(Setting::read(m_sandbox->settings(), "FavoriteShares"), escape ? QString() : QStringLiteral("3:") + favourites.at(1));
    QCOMPARE(storedFavorites(m_sandbox->settings()), favourites);

    readyForGifts();
    give(1, QStringLiteral("10"));
    give(2, QStringLiteral("20"));
    session().selectRow(4);
    session().listLeftReleased();
    session().donorNameClicked(DonorName::Anonymous);
    QVERIFY(c.mnuDistribFavs->isEnabled());
    QVERIFY(byShares->isEnabled());
    byShares->trigger();
    QCOMPARE(window.organizations()->cell(1, Col::ColAmount), first);
    QCOMPARE(window.organizations()->cell(4, Col::ColAmount), second);
    QCOMPARE(window.organizations()->cell(2, Col::ColAmount), QStringLiteral("20.00"));
    QCOMPARE(session().balance(), Money());
}

void TestMainWindowCommands::wizardChoicesReachTheSession()
{
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    c.mnuShowWiz->trigger();
    WizardWindow &wizard = m_app->resourceCommands()->wizardWindow();
    QVERIFY(wizard.isVisible());
    // The first Continue leaves the opening page for the fee question. The same two option buttons
    // serve each question, so what Option1[1] means depends on the step the wizard is at.
    wizard.continueClick();
    wizard.Option1[1]->setChecked(true);   // "Deduct from my Budget"
    wizard.continueClick();
    // An answer takes effect with its own Continue and not at the end of the wizard. The menu item
    // and the option button in the main window have to follow the session.
    QVERIFY(session().feesDeducted());
    QVERIFY(c.mnuDeductFees->isChecked());
    QVERIFY(c.Option3[1]->isChecked());
    wizard.Option1[1]->setChecked(true);   // "% of Balance"
    wizard.continueClick();
    QVERIFY(session().percentMode());
    QVERIFY(c.mnuPercentBal->isChecked());
    QCOMPARE(c.Label3->text(), QStringLiteral("%"));
    // The end: the payment options, the wizard gone.
    QVERIFY(m_app->paymentDialog().isVisible());
    QVERIFY(!wizard.isVisible());

    // Its help opens the quick help in the information window.
    c.mnuShowWiz->trigger();
    wizard.helpClick();
    QVERIFY(m_app->infoWindow().isVisible());
}

void TestMainWindowCommands::wizardAfterAGiftChangesNothing_data()
{
    QTest::addColumn<bool>("deduct");
    QTest::newRow("deducted, the wizard answers add") << true;
    QTest::newRow("added, the wizard answers deduct") << false;
}

// After the first gift the fee handling is fixed: the wizard's answer goes
// through the same lock as the menu commands, and the balance and the amount
// to pay stay as they were.
void TestMainWindowCommands::wizardAfterAGiftChangesNothing()
{
    QFETCH(bool, deduct);
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    // The fee handling has to be chosen before the gift, as the gift is what fixes it.
    if (deduct)
        c.mnuDeductFees->trigger();
    readyForGifts();
    // Deducted fees come out of the budget of 100, so the gift stops at 98 and leaves 2 over; with
    // fees added on top the whole 100 can be given.
    give(1, deduct ? QStringLiteral("98") : QStringLiteral("100"));
    QVERIFY(session().giftAt(1));
    // Works the amount to pay out afresh from the session at each call, so a change of fee
    // handling by the wizard would show as a different total. Both results are dereferenced at
    // once, so it needs a session whose fees and total can be computed.
    auto paymentTotal = [this] {
        const RowFeeTotals fees = *session().SumRowFees();
        return *PaymentTotalFor(session().budget(), fees.feeTotal, fees.cardTotal, !session().feesDeducted(),
                                session().paymentMethod(), session().rates());
    };
    const Money balance = session().balance();
    const Money toPay = paymentTotal();
    const QString balanceText = c.Text1[1]->text();

    c.mnuShowWiz->trigger();
    WizardWindow &wizard = m_app->resourceCommands()->wizardWindow();
    wizard.continueClick();
    // Picks the answer opposite to the one in force. setChecked() works on a disabled button too,
    // so the answer reaches Continue even though the lock has greyed the choice out.
    wizard.Option1[deduct ? 0 : 1]->setChecked(true);
    wizard.continueClick();
    wizard.Option1[0]->setChecked(true);   // "Currency"
    wizard.continueClick();

    // All the places that show the fee handling are compared with the old choice, because an
    // option button left on the wizard's answer would contradict the session.
    QCOMPARE(session().feesDeducted(), deduct);
    QCOMPARE(c.mnuDeductFees->isChecked(), deduct);
    QCOMPARE(c.mnuAddFees->isChecked(), !deduct);
    QCOMPARE(c.Option3[1]->isChecked(), deduct);
    QVERIFY(!c.mnuAddFees->isEnabled() && !c.Option3[0]->isEnabled());
    QCOMPARE(session().balance(), balance);
    QCOMPARE(c.Text1[1]->text(), balanceText);
    QCOMPARE(paymentTotal(), toPay);
}

void TestMainWindowCommands::wizardShowsTheFeeLock_data()
{
    QTest::addColumn<bool>("deduct");
    QTest::addColumn<bool>("gift");
    QTest::addColumn<bool>("openBeforeTheGift");   // the fee question up while the gift is made
    QTest::addColumn<bool>("newSession");
    QTest::addColumn<bool>("locked");

    QTest::newRow("before a gift") << false << false << false << false << false;
    QTest::newRow("after a gift, fees added") << false << true << false << false << true;
    QTest::newRow("after a gift, fees deducted") << true << true << false << false << true;
    // Here the lock comes while the question is already on the screen, so the open page has to
    // change by itself; in the other rows it is drawn with the lock already known.
    QTest::newRow("a gift made with the question up") << false << true << true << false << true;
    QTest::newRow("after New Session") << false << true << false << true << false;
}

// The wizard's fee question shows why it cannot be answered once a gift has
// fixed the fee handling.
void TestMainWindowCommands::wizardShowsTheFeeLock()
{
    QFETCH(bool, deduct);
    QFETCH(bool, gift);
    QFETCH(bool, openBeforeTheGift);
    QFETCH(bool, newSession);
    QFETCH(bool, locked);
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    MainWindowControls c(window);
    if (deduct)
        c.mnuDeductFees->trigger();
    readyForGifts();
    WizardWindow &wizard = m_app->resourceCommands()->wizardWindow();
    // Opening before or after the gift uses the same two steps, so either way the wizard is at the
    // fee question when the checks begin.
    if (openBeforeTheGift) {
        c.mnuShowWiz->trigger();
        wizard.continueClick();
    }
    if (gift)
        give(1, QStringLiteral("20"));
    // A new session has no gifts, so the fee handling can be chosen again.
    if (newSession)
        session().NewSession();
    if (!openBeforeTheGift) {
        c.mnuShowWiz->trigger();
        wizard.continueClick();
    }

    QCOMPARE(wizard.flow().step(), 2);
    QCOMPARE(wizard.Option1[0]->isEnabled(), !locked);
    QCOMPARE(wizard.Option1[1]->isEnabled(), !locked);
    QCOMPARE(wizard.Label1->text().contains(
                 QStringLiteral("Fees can no longer be changed once a donation has been made")),
             locked);
    QCOMPARE(c.mnuAddFees->isEnabled(), !locked);
    if (locked) {
        // The handling in force is the answer shown.
        QVERIFY(wizard.Option1[deduct ? 1 : 0]->isChecked());
        QVERIFY(wizard.Command1->isEnabled());
    }
}

void TestMainWindowCommands::wizardAfterTheSplash()
{
    // Has to replace the False from init() before the program starts, as the setting decides
    // whether the wizard follows the splash.
    Setting::write(m_sandbox->settings(), "ShowWiz", QString());
    startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    // Asked before wizardWindow() is called, so that it is the start, and not the accessor, that
    // must have made the window.
    QVERIFY(m_app->resourceCommands()->wizardWindowExists());
    QVERIFY(m_app->resourceCommands()->wizardWindow().isVisible());
}

void TestMainWindowCommands::tellMeFromTheMenus_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("item");
    QTest::newRow("Resources menu") << true << "mnuMoreInfo";
    QTest::newRow("pop-up menu") << true << "MMTellMe";
    QTest::newRow("server away") << false << "mnuMoreInfo";
}

// The selected row's information text, from the service, in the
// information window; the main window waits meanwhile.
void TestMainWindowCommands::tellMeFromTheMenus()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, serverUp);
    QFETCH(QString, item);
    ServiceFixture service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    // For "server away" the service still runs, but the program is pointed at a port where nobody
    // answers.
    const QString url = serverUp ? service.baseUrl() : QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
    MainWindow &window = startProgram(url, false);
    const int row = 1;
    const QString name = window.organizations()->cell(row, Col::ColOrganization);
    // Selecting and letting go of the list is what a click does, and the menu items become
    // available from it.
    session().selectRow(row);
    session().listLeftReleased();
    QAction *action = control<QAction>(window, item);
    QVERIFY(action->isEnabled());
    action->trigger();

    InfoWindow &info = m_app->infoWindow();
    QCOMPARE(info.isVisible(), serverUp);
    // The main window is disabled just while the information window is up. After a failed request
    // there is no such window to close, so it has to remain enabled.
    QCOMPARE(window.isEnabled(), !serverUp);
    if (!serverUp) {
        QCOMPARE(m_sandbox->messages.size(), 1);
        QCOMPARE(m_sandbox->messages.first().text,
                 QStringLiteral("The server may be busy or no Internet connection is present. Please try again later"));
        return;
    }
    QCOMPARE(info.windowTitle(), QStringLiteral("About ") + name);
    QVERIFY(info.Label1->text().contains(name));
    QVERIFY(m_sandbox->messages.isEmpty());
}

// Nothing arrives: nothing is written or started and the program goes on.
void TestMainWindowCommands::programUpdateWithoutServerKeepsRunning()
{
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    // Called directly, as a menu command would give no outcome to compare. The closed port makes
    // the download fail before there is anything to verify or start.
    QCOMPARE(m_app->runProgramUpdate(), UpdaterOutcome::DownloadFailed);
    QVERIFY(m_sandbox->quitRequests.isEmpty());
    QVERIFY(window.isVisible());
    QVERIFY(!QFileInfo::exists(QDir(ExecutableFolder()).filePath(UpdaterFileName())));
}

void TestMainWindowCommands::updateOfferAnswers_data()
{
    QTest::addColumn<bool>("selfUpdate");
    // The two byte columns decide which files the test site offers; an empty one means that the
    // file is not written at all, so the service has nothing to send for it.
    QTest::addColumn<QByteArray>("updater");     // empty: none published
    QTest::addColumn<QByteArray>("signature");   // empty: none published
    QTest::addColumn<QString>("answer");
    const QString notVerified = QStringLiteral("The update could not be verified and was not installed. Please try again later");
    const QByteArray sample = TextFile::readBytes(QStringLiteral(ALVORA_SOURCE_DIR "/service/site/downloads/updater.exe"))
                                  .value_or(QByteArray());
    const QByteArray signature = TextFile::readBytes(QStringLiteral(ALVORA_SOURCE_DIR "/service/site/downloads/updater.exe.sig"))
                                     .value_or(QByteArray());
    // Moments after the offer, "no updates" would contradict it.
    QTest::newRow("no signature") << true << sample << QByteArray() << notVerified;
    QTest::newRow("malformed signature") << true << sample << QByteArray("not a signature") << notVerified;
    QTest::newRow("nothing published") << true << QByteArray() << QByteArray() << notVerified;
    // A package's program only says where the new version is.
    QTest::newRow("package build") << false << sample << signature
                                   << QStringLiteral("A new version of Alvora is out. This copy is kept up to date by "
                                                     "your system's package manager: install the new version from "
                                                     "there, or get it from the service's web site, %1");
}

// Yes to a kind-2 notice when the update cannot go ahead: the donor is told
// why, and the program goes on.
void TestMainWindowCommands::updateOfferAnswers()
{
    QSKIP_IF_NO_SERVICE();
    QFETCH(bool, selfUpdate);
    QFETCH(QByteArray, updater);
    QFETCH(QByteArray, signature);
    QFETCH(QString, answer);
    const QString site = m_sandbox->filePath(QStringLiteral("site"));
    // A site with nothing but the downloads folder, so the update files on it are exactly those of
    // the row and not the ones shipped with the service.
    QVERIFY(QDir().mkpath(site + QStringLiteral("/downloads")));
    if (!updater.isEmpty())
        QVERIFY(TextFile::writeBytes(site + QStringLiteral("/downloads/updater.exe"), updater));
    if (!signature.isEmpty())
        QVERIFY(TextFile::writeBytes(site + QStringLiteral("/downloads/updater.exe.sig"), signature));
    ServiceFixture service(site);
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    AppConfig config = Config();
    config.selfUpdate = selfUpdate;
    // The key belongs to the configuration and must be set before startProgram(), which changes
    // only the address. It is trimmed because a line end in the key file is not part of the key.
    config.updaterPublicKey = QString::fromLatin1(
        TextFile::readBytes(QStringLiteral(ALVORA_TEST_DATA "/updater/test-public.key")).value_or(QByteArray()).trimmed());
    SetConfig(config);
    MainWindow &window = startProgram(service.baseUrl(), true);
    // Messages from the start are dropped, so that the counts below cover only what follows the
    // click on the notice.
    m_sandbox->messages.clear();
    m_sandbox->answers = {QMessageBox::Yes};
    // The figure before the comma is the kind of the notice, the rest is its text. arm() puts the
    // notice up and newsClicked() stands for the donor clicking it.
    m_app->news().arm(QStringLiteral("2,A new version is out. Install it now?"));
    m_app->newsClicked();

    QStringList texts;
    for (const ShownMessage &message : std::as_const(m_sandbox->messages))
        texts << message.text;
    // The service's address is known only once it has started, so the package row carries a %1
    // that is filled in here. The other answers are compared as they are.
    const QString expected = answer.contains(QLatin1String("%1")) ? answer.arg(service.baseUrl()) : answer;
    QCOMPARE(texts.last(), expected);
    QVERIFY(!texts.contains(QStringLiteral("No updates found at this time")));
    // Asked first only where the program would update itself.
    QCOMPARE(texts.size(), selfUpdate ? 2 : 1);
    QVERIFY(m_sandbox->quitRequests.isEmpty());
    QVERIFY(window.isVisible());
    // The pattern takes in anything whose name begins with updater, so a signature or a
    // half-written download left beside the program would fail the test as well.
    QCOMPARE(QDir(ExecutableFolder()).entryList({QStringLiteral("updater*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

// The last item of File before Exit opens the statement over the donor's
// own history file.
void TestMainWindowCommands::givingStatementFromTheFileMenu()
{
    // The history must be in the data folder before the statement is opened; it is the donor's
    // file that both windows read.
    QVERIFY(m_sandbox->copyToData(QStringLiteral(ALVORA_SOURCE_DIR "/tests/data/statement/history.dat")));
    MainWindow &window = startProgram(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), true);
    QMenu *file = window.findChild<QMenu *>(QStringLiteral("TFile"));
    QVERIFY(file);
    QList<QAction *> items;
    // Separators are left out so that places can be counted from the end of the menu: last is
    // Exit, the one before it the statement, and the third from the end the charts.
    for (QAction *action : file->actions()) {
        if (!action->isSeparator())
            items.append(action);
    }
    QVERIFY(items.size() >= 2);
    QCOMPARE(items.last()->objectName(), QStringLiteral("mnuExit"));
    QAction *statement = items.at(items.size() - 2);
    QCOMPARE(statement->objectName(), QStringLiteral("mnuStatement"));
    QCOMPARE(statement->text(), QStringLiteral("&Giving Statement\u2026"));

    statement->trigger();
    // Looked up by object name among the main window's children, so the window has to be created
    // as a child of it to be found.
    auto *shown = window.findChild<QWidget *>(QStringLiteral("frmStatement"));
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    auto *years = shown->findChild<QComboBox *>(QStringLiteral("cboYear"));
    QVERIFY(years);
    QCOMPARE(years->count(), 2);   // the fixture spans two years
    shown->close();

    // Beside it, the year's charts over the same file.
    QAction *year = items.at(items.size() - 3);
    QCOMPARE(year->objectName(), QStringLiteral("mnuYearInGiving"));
    year->trigger();
    auto *charts = window.findChild<QWidget *>(QStringLiteral("frmYearInGiving"));
    QVERIFY(charts);
    QTRY_VERIFY(charts->isVisible());
    auto *chartYears = charts->findChild<QComboBox *>(QStringLiteral("cboYear"));
    QVERIFY(chartYears);
    // The years are looked up by their text, so the order of the list and any further entries do
    // not matter.
    QVERIFY(chartYears->findText(QStringLiteral("2025")) >= 0 && chartYears->findText(QStringLiteral("2026")) >= 0);
    charts->close();
}

// Makes the main() that runs each private slot as a test. The include below it is needed because
// the class with Q_OBJECT is declared in a .cpp file, and its generated code must see the
// declaration.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
