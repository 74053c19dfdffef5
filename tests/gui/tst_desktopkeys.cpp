// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys and window habits of the desktop: every dialog answers Escape
// through its own cancel path and Enter with its default button, sits above
// the main window without staying above other programs; every menu item has
// a mnemonic of its own; the standard shortcuts reach their commands; the
// main window comes back where it was left; saving starts in the documents
// folder.

#include "catalogue/catalogue.h"
#include "catalogue/gui/searchwindow.h"
#include "catalogue/gui/sharesdialog.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/datapaths.h"
#include "core/gui/placement.h"
#include "core/settings.h"
#include "core/settingstable.h"
#include "profile/gui/donrankgwindow.h"
#include "profile/gui/persinfowindow.h"
#include "records/gui/payoptwindow.h"
#include "records/paymentoptions.h"
#include "server/fetch.h"
#include "server/gui/infowindow.h"
#include "server/gui/mailwindow.h"
#include "server/gui/prefstranslatewindow.h"
#include "server/gui/tellafriendwindow.h"
#include "server/gui/waitwindow.h"
#include "server/serverconnection.h"
#include "session/gui/wizardwindow.h"
#include "shell/gui/languages.h"
#include "shell/gui/mainwindow.h"
#include "testsandbox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A heading line and two rows, parsed by init() into the model that the search window reads.
const QByteArray Catalogue("[Europe]\r\n"
                           "1,Red Help,Relief\r\n"
                           "2,Blue Aid,Health\r\n");

// The mnemonic letter of a caption ("&&" is a plain ampersand), or a null QChar.
QChar Mnemonic(const QString &caption)
{
    // The loop ends one short of the last character, so reading the next one stays in range and a
    // lone ampersand at the end gives nothing. For "Save && E&xit" the pair at 5 and 6 is skipped
    // together; without the extra step the second ampersand would be taken as a marker for the
    // space after it. The one at 9 then gives X.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Upper case makes "&find" and "&File" count as the same key, since mnemonics() compares
        // letters in a set.
        return caption.at(i + 1).toUpper();
    }
    return QChar();
}

} // namespace

// Qt Test runs init() before and cleanup() after each data row, so every row gets a new sandbox,
// owner, model and server object. The _data functions fill the tables that the tests of the same
// name fetch from. showDialog() puts the window for a row into the members below, and cleanup()
// takes it down again; dialogs() also calls both itself between its two passes.
class TestDesktopKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dialogs_data();
    void dialogs();
    void mnemonics_data();
    void mnemonics();
    void shortcuts_data();
    void shortcuts();
    void selectAllInTextBox_data();
    void selectAllInTextBox();
    void geometryAfterRestart();
    void saveStartFolder_data();
    void saveStartFolder();

private:
    // A shown dialog of the given name over m_owner; cancelled() tells whether
    // its own cancel path has run since it was shown.
    struct Shown
    {
        QDialog *dialog = nullptr;
        std::function<bool()> cancelled;
    };
    Shown showDialog(const QString &name);

    // Declared first, hence destroyed last: the windows and services below are built on its
    // settings and data paths.
    std::optional<TestSandbox> m_sandbox;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<OrganizationModel> m_model;
    std::unique_ptr<PaymentOptions> m_options;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
    // Holds whichever dialog showDialog() made, except the ranking and wait windows, which have
    // members of their own.
    std::unique_ptr<QDialog> m_dialog;
    // A guarded pointer, because ShowDonorsRanking() makes this window; it turns null if the
    // window is deleted elsewhere, and deleting null in cleanup() does nothing.
    QPointer<QDialog> m_ranking;
    std::unique_ptr<PersInfoWindow> m_rankingOwner;
    WaitWindowSlot m_wait;
    bool m_waitCancelled = false;
};

// Builds the fixture from the bottom up: the sandbox first, then the owner window, the model and
// the services. A failed check returns at once and leaves the later members empty, which cleanup()
// copes with.
void TestDesktopKeys::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
    m_owner = std::make_unique<QWidget>();
    m_owner->setObjectName(QStringLiteral("frmALV"));
    m_owner->resize(400, 300);
    // The owner has to be on screen before a dialog is tied to it, since dialogs() compares the
    // dialog's transient parent with the owner's native window.
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    m_model = std::make_unique<OrganizationModel>();
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(Catalogue, *store);
    m_model->reset(std::move(store));
    m_options = std::make_unique<PaymentOptions>();
    m_fetch.emplace();
    // The server object keeps to the local machine, and it is built on the fetch service, so that
    // must exist first.
    m_server.emplace(*m_fetch, QStringLiteral("http://127.0.0.1:9/"));
    // The test object lives on from row to row, so the flag would otherwise keep the value set by
    // an earlier wait window.
    m_waitCancelled = false;
}

// Takes the fixture down in the reverse order of use. Dialogs go before m_owner, because a widget
// deletes its children and a dialog parented to it would then be deleted a second time by
// m_dialog. The server goes before the fetch service it was given, and the model after the search
// window that reads it.
void TestDesktopKeys::cleanup()
{
    delete m_ranking.data();
    m_rankingOwner.reset();
    m_wait.close();
    m_dialog.reset();
    m_server.reset();
    m_fetch.reset();
    m_options.reset();
    m_model.reset();
    m_owner.reset();
    m_sandbox.reset();
    // The application object outlasts the row, so a language installed by mnemonics() must not
    // reach the next one.
    Languages::Remove(*qApp);
}

// Makes the window called name, ties it to an owner, brings it to the state the test needs and
// sets how its cancelling is recognised. An unknown name gives a null dialog, which dialogs()
// rejects.
TestDesktopKeys::Shown TestDesktopKeys::showDialog(const QString &name)
{
    Shown shown;
    QWidget *owner = m_owner.get();
    // Called after the dialog is open, so a signal sent while opening is not counted. The spy sits
    // in a shared pointer because std::function needs a copyable callable and a QSignalSpy cannot
    // be copied; the stored function keeps it alive after showDialog() returns.
    const auto spyClosed = [&shown](auto *dialog, auto signal) {
        auto spy = std::make_shared<QSignalSpy>(dialog, signal);
        shown.cancelled = [spy] { return !spy->isEmpty(); };
    };
    if (name == QLatin1String("frmSrch")) {
        auto *w = new SearchWindow(*m_model);
        TieToOwner(w, owner);
        m_dialog.reset(w);
        w->show();
        // No signal is watched here; being hidden is the sign that the search was cancelled.
        shown.cancelled = [w] { return !w->isVisible(); };
    } else if (name == QLatin1String("frmWizard")) {
        auto *w = new WizardWindow;
        TieToOwner(w, owner);
        m_dialog.reset(w);
        w->show();
        w->continueClick();   // on the fees question: closing starts over next time
        // Asking has a side effect: the wizard is shown again to see whether it is back on step 1.
        // That is why dialogs() does not expect it to be hidden after Escape.
        shown.cancelled = [w] {
            w->show();
            return w->flow().step() == 1;
        };
        w->Option1[0]->setChecked(true);
    } else if (name == QLatin1String("frmPayOpt")) {
        auto *w = new PayOptWindow(*m_options, m_sandbox->dataPaths());
        w->setOwner(owner);
        m_dialog.reset(w);
        w->open(true);
        w->Option1[2]->click();
        spyClosed(w, &PayOptWindow::closed);
    } else if (name == QLatin1String("frmPersInfo")) {
        auto *w = new PersInfoWindow(m_sandbox->dataPaths());
        w->setOwner(owner);
        m_dialog.reset(w);
        // Disabled by hand as a caller would do, so that the check after Escape proves that
        // closing the dialog enables its owner again.
        owner->setEnabled(false);
        w->open();
        w->Text1[0]->setText(QStringLiteral("Ann Lee"));
        spyClosed(w, &PersInfoWindow::closed);
    } else if (name == QLatin1String("frmDonRankg")) {
        // The ranking gets a contact window as its owner instead of m_owner, and the local owner
        // pointer is switched so that dialogs() compares against the right window.
        m_rankingOwner = std::make_unique<PersInfoWindow>(m_sandbox->dataPaths());
        m_rankingOwner->show();
        m_rankingOwner->setEnabled(false);
        DonRankgWindow *w = ShowDonorsRanking(m_sandbox->settings(), m_rankingOwner.get());
        m_ranking = w;
        owner = m_rankingOwner.get();
        shown.dialog = w;
        spyClosed(w, &DonRankgWindow::closed);
    } else if (name == QLatin1String("frmMail")) {
        auto *w = new MailWindow(*m_server, m_sandbox->settings());
        TieToOwner(w, owner, Qt::WindowModal);
        m_dialog.reset(w);
        w->open(QStringLiteral("ann@example.org"), QStringLiteral("Red Help"), QString());
        spyClosed(w, &MailWindow::closed);
    } else if (name == QLatin1String("frmTellAFriend")) {
        auto *w = new TellAFriendWindow(*m_server, m_sandbox->settings());
        TieToOwner(w, owner, Qt::WindowModal);
        m_dialog.reset(w);
        w->open(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.org"));
        spyClosed(w, &TellAFriendWindow::closed);
    } else if (name == QLatin1String("frmInfo")) {
        auto *w = new InfoWindow;
        w->setOwner(owner);
        m_dialog.reset(w);
        owner->setEnabled(false);
        w->showPlainText(QStringLiteral("About Red Help"));
        w->show();
        spyClosed(w, &InfoWindow::closed);
    } else if (name == QLatin1String("frmPrefsTranslate")) {
        auto *w = new PrefsTranslateWindow(m_sandbox->settings(), QStringLiteral("Babel"));
        TieToOwner(w, owner);
        m_dialog.reset(w);
        w->show();
        spyClosed(w, &PrefsTranslateWindow::closed);
    } else if (name == QLatin1String("frmShares")) {
        auto *w = new SharesDialog({QStringLiteral("Red Help - Europe"), QStringLiteral("Blue Aid - Europe")}, {1, 2});
        TieToOwner(w, owner, Qt::WindowModal);
        m_dialog.reset(w);
        w->open();
        // QDialog sends rejected() when it is cancelled and not when it is accepted, so OK would
        // not count here.
        spyClosed(w, &QDialog::rejected);
    } else if (name == QLatin1String("frmWait")) {
        // The wait slot is handed no owner, yet dialogs() expects m_owner as the transient parent,
        // so m_owner is made the active window first.
        owner->activateWindow();
        QApplication::setActiveWindow(owner);
        WaitWindow *w = m_wait.show(QStringLiteral("Printing"), QStringLiteral("Please wait..."));
        w->offerCancel([this] { m_waitCancelled = true; });
        shown.dialog = w;
        shown.cancelled = [this] { return m_waitCancelled; };
    }
    // Only the ranking and wait branches set the dialog themselves; the others left it in
    // m_dialog.
    if (!shown.dialog)
        shown.dialog = m_dialog.get();
    if (shown.dialog) {
        // The owner differs between dialogs, so it travels with the dialog as a property, stored
        // as a plain QObject pointer that dialogs() casts back.
        shown.dialog->setProperty("testOwner", QVariant::fromValue<QObject *>(owner));
        shown.dialog->activateWindow();
    }
    return shown;
}

void TestDesktopKeys::dialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("defaultButton");   // objectName; empty: none (Enter does nothing)
    QTest::addColumn<int>("modality");

    // Each row gives the window's object name, the object name of the button Enter must press, and
    // the expected modality as an int.
    QTest::newRow("find") << "frmSrch" << "Command1" << int(Qt::NonModal);
    QTest::newRow("wizard") << "frmWizard" << "Command1" << int(Qt::NonModal);
    QTest::newRow("payment options") << "frmPayOpt" << "Command1_0" << int(Qt::NonModal);
    QTest::newRow("contact") << "frmPersInfo" << "Command1_1" << int(Qt::WindowModal);
    QTest::newRow("ranking") << "frmDonRankg" << "Command1" << int(Qt::WindowModal);
    QTest::newRow("mail") << "frmMail" << "Command1_0" << int(Qt::WindowModal);
    QTest::newRow("tell a friend") << "frmTellAFriend" << "Command1_0" << int(Qt::WindowModal);
    QTest::newRow("information") << "frmInfo" << "" << int(Qt::NonModal);
    QTest::newRow("translation") << "frmPrefsTranslate" << "Command2" << int(Qt::NonModal);
    QTest::newRow("wait") << "frmWait" << "" << int(Qt::NonModal);
    QTest::newRow("shares") << "frmShares" << "cmdOK" << int(Qt::WindowModal);
}

// Runs each dialog twice, first with Enter and then with Escape, since either key may close it.
// Each pass ends with cleanup() and init(), so the second starts on a new window and Qt Test's own
// cleanup() finds a complete fixture.
void TestDesktopKeys::dialogs()
{
    QFETCH(QString, name);
    QFETCH(QString, defaultButton);
    QFETCH(int, modality);

    for (const bool escape : {false, true}) {
        Shown shown = showDialog(name);
        QDialog *dialog = shown.dialog;
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), name);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *owner = qobject_cast<QWidget *>(dialog->property("testOwner").value<QObject *>());
        QVERIFY(owner);

        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
        // Without a native window there would be no transient parent to read in the next check.
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), owner->windowHandle());
        QCOMPARE(int(dialog->windowModality()), modality);

        // A dialog may have no focus widget yet; the key then goes to the dialog itself.
        QWidget *focused = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        if (escape) {
            // Escape may delete the dialog as well as close it, so its visibility is read only
            // while the guard is still set.
            QPointer<QDialog> guard(dialog);
            QTest::keyClick(focused, Qt::Key_Escape);
            QVERIFY(shown.cancelled());
            if (guard && name != QLatin1String("frmWizard") && name != QLatin1String("frmWait"))
                QVERIFY(!guard->isVisible());
            if (name != QLatin1String("frmWait"))
                QVERIFY(owner->isEnabled());
        } else {
            const QList<QPushButton *> defaults = [dialog] {
                QList<QPushButton *> found;
                for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
                    if (b->isDefault())
                        found.append(b);
                }
                return found;
            }();
            if (defaultButton.isEmpty()) {
                QVERIFY(defaults.isEmpty());
            } else {
                QCOMPARE(defaults.size(), 1);
                QPushButton *button = defaults.first();
                QCOMPARE(button->objectName(), defaultButton);
                // The spy keeps its own list, so the count can still be read if the click closes
                // the dialog.
                QSignalSpy clicked(button, &QPushButton::clicked);
                // From a text box where there is one, else from where the focus is.
                QLineEdit *box = dialog->findChild<QLineEdit *>();
                QWidget *from = box && box->isVisible() && box->isEnabled() ? box : focused;
                from->setFocus();
                QTest::keyClick(from, Qt::Key_Return);
                QCOMPARE(clicked.size(), 1);
            }
        }
        cleanup();
        init();
    }
}

void TestDesktopKeys::mnemonics_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("language");   // empty: English, the texts as written
    for (const char *language : {"", "es"}) {
        for (const char *menu : {"menuBar", "TFile", "TEdit", "TFavs", "Tprefs", "mnuTyped", "mnuFees", "TResources",
                                 "THelp", "TMMenu", "mnuWhatis"}) {
            // The language is added to the row name only when there is one, giving "TFile" and
            // "TFile es". Eleven menus in two languages make 22 rows.
            const QByteArray row = *language ? QByteArray(menu) + ' ' + language : QByteArray(menu);
            QTest::newRow(row.constData()) << QString::fromLatin1(menu) << QString::fromLatin1(language);
        }
    }
}

void TestDesktopKeys::mnemonics()
{
    QFETCH(QString, menu);
    QFETCH(QString, language);
    // A translation keeps the keys of each menu apart as well.
    if (!language.isEmpty())
        QCOMPARE(Languages::Install(*qApp, {language}), language);
    // Created after the language is installed, so that its captions are made with the translation
    // in place.
    MainWindow window(m_sandbox->settings());
    QList<QAction *> items;
    // The menu bar is a QMenuBar, which the search for a QMenu by name would not find.
    if (menu == QLatin1String("menuBar")) {
        items = window.menuBar()->actions();
    } else {
        auto *found = window.findChild<QMenu *>(menu);
        QVERIFY(found);
        items = found->actions();
    }
    // Items filled in from data at run time (favourites, countries, quick
    // help topics) carry their own texts.
    static const QStringList FilledIn = {QStringLiteral("mnuFavs_0"), QStringLiteral("lclist_0"),
                                        QStringLiteral("qhelp1_0")};
    QSet<QChar> used;
    for (QAction *item : std::as_const(items)) {
        if (item->isSeparator() || FilledIn.contains(item->objectName()))
            continue;
        const QChar letter = Mnemonic(item->text());
        QVERIFY2(!letter.isNull(), qPrintable(item->text()));
        QVERIFY2(!used.contains(letter), qPrintable(item->text()));
        used.insert(letter);
    }
    // Without this, a menu that is empty or holds only skipped items would pass with nothing
    // tested.
    QVERIFY(!used.isEmpty());
}

void TestDesktopKeys::shortcuts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("print") << "mnuPrntSession" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("find") << "mnuSearch" << QKeySequence(Qt::CTRL | Qt::Key_F);
    QTest::newRow("help") << "mnuHelp" << QKeySequence(Qt::Key_F1);
    QTest::newRow("quit") << "mnuExit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("about") << "mnuAbout" << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("new session") << "mnuNew" << QKeySequence(Qt::CTRL | Qt::Key_N);
}

void TestDesktopKeys::shortcuts()
{
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    MainWindow window(m_sandbox->settings());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *action = window.findChild<QAction *>(item);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), keys);
    // A disabled action ignores its shortcut, and in a new window the command may not be available
    // yet.
    action->setEnabled(true);
    QSignalSpy triggered(action, &QAction::triggered);
    // Away from any text box: the list has the focus.
    QWidget *list = window.findChild<QWidget *>(QStringLiteral("ListView1"));
    QVERIFY(list);
    list->setFocus();
    QTest::keySequence(&window, keys);
    // Exactly one also rules out a clash: Qt does not trigger an action whose keys are shared with
    // another active shortcut.
    QCOMPARE(triggered.size(), 1);
}

void TestDesktopKeys::selectAllInTextBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("budget") << "Text1_0";
    QTest::newRow("donation") << "Text1_2";
}

// Ctrl+A belongs to the About item in the window, but inside a text box it must select the text.
// The box has to win the key, so About must not be triggered at all.
void TestDesktopKeys::selectAllInTextBox()
{
    QFETCH(QString, box);
    MainWindow window(m_sandbox->settings());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *edit = window.findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setEnabled(true);
    edit->setReadOnly(false);
    edit->setText(QStringLiteral("125"));
    edit->setFocus();
    // Leaves the cursor after the 1 with nothing selected, so a full selection of "125" can only
    // come from the keys.
    edit->setCursorPosition(1);
    auto *aboutItem = window.findChild<QAction *>(QStringLiteral("mnuAbout"));
    QVERIFY(aboutItem);
    QSignalSpy about(aboutItem, &QAction::triggered);
    QTest::keySequence(edit, QKeySequence(Qt::CTRL | Qt::Key_A));
    QCOMPARE(about.size(), 0);
    QCOMPARE(edit->selectedText(), QStringLiteral("125"));
}

void TestDesktopKeys::geometryAfterRestart()
{
    QRect left;
    {
        MainWindow window(m_sandbox->settings());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Moved by 30 and 20 and enlarged by 60 and 40, so that coming back to this place cannot
        // be mistaken for the first-start position.
        window.setGeometry(QRect(window.geometry().topLeft() + QPoint(30, 20), window.size() + QSize(60, 40)));
        QTRY_VERIFY(window.geometry().width() > 0);
        left = window.geometry();
        window.close();
    }
    QVERIFY(!Settings::windowGeometry(m_sandbox->settings()).isEmpty());
    MainWindow again(m_sandbox->settings());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // Retried, because the window system may move or resize the window shortly after it is
    // exposed.
    QTRY_COMPARE(again.geometry(), left);

    // A stored text that is no geometry: centred as on a first start.
    QVERIFY(Setting::write(m_sandbox->settings(), "WindowGeometry", QStringLiteral("not a geometry")));
    // Two outcomes are accepted: the setting reads as empty, or it gives bytes that
    // restoreGeometry() refuses.
    QVERIFY(Settings::windowGeometry(m_sandbox->settings()).isEmpty() || !QWidget().restoreGeometry(Settings::windowGeometry(m_sandbox->settings())));
    MainWindow fresh(m_sandbox->settings());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
}

void TestDesktopKeys::saveStartFolder_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
}

// Points the environment at a made-up home folder, with or without Documents in it, and checks
// which folder is offered for saving.
void TestDesktopKeys::saveStartFolder()
{
    QFETCH(bool, documents);
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString fakeHome = m_sandbox->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(fakeHome + QStringLiteral("/.config")));
    if (documents)
        QVERIFY(QDir().mkpath(fakeHome + QStringLiteral("/Documents")));
    qputenv("HOME", fakeHome.toLocal8Bit());
    // On Unix Qt reads the user's folder names from the configuration folder, so the real one
    // would otherwise decide where the documents are.
    qputenv("XDG_CONFIG_HOME", (fakeHome + QStringLiteral("/.config")).toLocal8Bit());
    const QString folder = SaveStartFolder();
    // Restored before the comparison, because a failed QCOMPARE returns at once and would leave
    // the false home to later tests.
    qputenv("HOME", home);
    // A null array means the variable was not set, so it is removed again instead of being left as
    // an empty value.
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares equal. With no Documents folder the home folder itself is expected.
    QCOMPARE(QDir(folder).canonicalPath(),
             QDir(documents ? fakeHome + QStringLiteral("/Documents") : fakeHome).canonicalPath());
}

QTEST_MAIN(TestDesktopKeys)
#include "tst_desktopkeys.moc"
