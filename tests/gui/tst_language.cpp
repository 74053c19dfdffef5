// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program in the donor's language: every entry of the Spanish catalogue
// is translated, keeps its placeholders, access keys and outer blanks, and
// the built-in catalogue says the same; with the Spanish catalogues
// installed no window shows an English text of the catalogue; the message
// table speaks Spanish; money keeps its US dollar forms in every language;
// the language is picked from the donor's list as Qt gives it.

#include "catalogue/catalogue.h"
#include "catalogue/gift.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/appmessage.h"
#include "core/gui/showndate.h"
#include "core/money.h"
#include "profile/gui/donrankgwindow.h"
#include "profile/gui/persinfowindow.h"
#include "records/gui/givingstatementwindow.h"
#include "records/gui/payoptwindow.h"
#include "records/gui/ytdtagwindow.h"
#include "records/paymentoptions.h"
#include "catalogue/gui/searchwindow.h"
#include "catalogue/gui/sharesdialog.h"
#include "core/clock.h"
#include "records/gui/yearingivingwindow.h"
#include "records/gui/yearlygoaldialog.h"
#include "session/givingplan.h"
#include "session/gui/planswindow.h"
#include "server/fetch.h"
#include "server/fetchwait.h"
#include "server/gui/infowindow.h"
#include "server/gui/mailwindow.h"
#include "server/gui/prefstranslatewindow.h"
#include "server/gui/tellafriendwindow.h"
#include "server/gui/waitwindow.h"
#include "server/serverconnection.h"
#include "session/gui/wizardwindow.h"
#include "session/rates.h"
#include "shell/gui/languages.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/gui/splashwindow.h"
#include "testsandbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// One checked text: its key (context, source and comment), its translation and its state. A text
// with a count yields one Entry for each of its forms, so several entries can share the same key
// and differ in pluralForm and translation.
struct Entry
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    // True when the translation element carries no type attribute; any type there, such as
    // "unfinished", makes it false.
    bool finished = true;
    int pluralForm = -1;   // which form of a text with a count (%n); -1: none
};

// The few texts that are written the same in a language (without the
// blanks around them).
const QHash<QString, QStringList> SameInLanguage = {
    {QStringLiteral("es"), {QStringLiteral("Error"), QStringLiteral("No"), QStringLiteral("Plan")}},
    {QStringLiteral("de"),
     {QStringLiteral("Budget"), QStringLiteral("Status"), QStringLiteral("Mail"), QStringLiteral("Server:"),
      QStringLiteral("Alvora        Version")}},
};

// Reads a Qt .ts file in one forward pass. A context's name comes before its messages, so the last
// name read is the context of each message that follows. An empty list stands for a file that
// can't be opened or isn't well-formed XML, so callers check for emptiness before they trust the
// result.
QList<Entry> readCatalogue(const QString &path)
{
    QList<Entry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    bool counted = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // readElementText() consumes the end tag of the element it reads, so the end of a message
        // still arrives here, once its source, comment and translation are stored in entry.
        if (!xml.isStartElement()) {
            // A text with a count is checked form by form, one entry each.
            if (xml.isEndElement() && xml.name() == QLatin1String("message") && !counted)
                entries.append(entry);
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = Entry();
            entry.context = context;
            // A counted message has its texts in numerusform children instead of directly in
            // translation, which decides below who appends the entries.
            counted = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            entry.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            // Forms are copied from entry later, so a counted text hands this state on to each of
            // its forms.
            entry.finished = type.isEmpty();
            // With its default behaviour readElementText() raises an error on a child element.
            // Reading a counted translation here would hit its numerusform children, and the error
            // would empty the whole list at the end.
            if (!counted)
                entry.translation = xml.readElementText();
        } else if (name == QLatin1String("numerusform") && counted) {
            Entry form = entry;
            // The form's number is how many entries with the same key are already in the list: the
            // first numerusform finds 0 and becomes form 0, the next finds 1 and becomes form 1.
            // This needs source and comment to stand before translation in the message, as they do
            // in .ts files.
            form.pluralForm = int(std::count_if(entries.cbegin(), entries.cend(), [&](const Entry &e) {
                return e.context == entry.context && e.source == entry.source && e.comment == entry.comment;
            }));
            form.translation = xml.readElementText();
            entries.append(form);
        }
    }
    // Drops what was read before the error, so a damaged file counts as unreadable and not as a
    // short catalogue with fewer entries to check.
    if (xml.hasError())
        entries.clear();
    return entries;
}

// ALVORA_SOURCE_DIR is a string literal set by the build and joined to the path at compile time,
// so the test reads the catalogue in the source tree, not a copy beside the program.
QList<Entry> catalogueOf(const QString &language)
{
    return readCatalogue(QStringLiteral(ALVORA_SOURCE_DIR "/translations/alvora_%1.ts").arg(language));
}

QList<Entry> spanishCatalogue()
{
    // Parsed once per run: englishTexts() asks for the list again for each window row.
    static const QList<Entry> entries = catalogueOf(QStringLiteral("es"));
    return entries;
}

// The numbered markers of a text, sorted so that a translation may change their order: "%1 of %2"
// and "%2: %1" both give %1, %2. Repeats are kept, so a marker used twice must be used twice in
// the translation too. The digits are taken together, so %12 is not read as %1.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    found.sort();
    return found;
}

// Access keys: single "&", not the "&&" that shows one.
int accessKeys(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // Steps over both characters of an escaped pair. "Save && &Close" therefore counts one
        // key, the one before C. A lone "&" at the very end of a text is counted as well.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            ++i;
        else
            ++count;
    }
    return count;
}

// Tells texts that need translating from those made of markers, digits and signs: "%1: $" has no
// letter and may stay as it is. isLetter() covers accented letters too.
bool hasWords(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// A text as the donor reads it: no access key marks, no outer blanks.
QString shownForm(QString text)
{
    // The escaped pairs are parked as a control character first; otherwise removing the single
    // marks would take them as well. "R&&D &list" becomes "R&D list". simplified() also turns
    // inner runs of blanks and line breaks into one blank, so two texts can be compared only when
    // both have gone through here.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.simplified();
}

// The English texts of the catalogue that must not show under Spanish.
QSet<QString> englishTexts()
{
    // Sources are stored in their shown form, the same form the window texts get before the
    // lookup. The lookup is for a whole text, so an English word inside a longer Spanish sentence
    // doesn't count as a match.
    QSet<QString> english;
    for (const Entry &e : spanishCatalogue()) {
        const QString shown = shownForm(e.source);
        if (hasWords(shown) && !SameInLanguage.value(QStringLiteral("es")).contains(shown))
            english.insert(shown);
    }
    return english;
}

// Appends to the caller's list and calls itself for submenus. A hidden action is skipped together
// with its whole submenu, since the donor can't reach either.
void addTexts(QStringList &texts, const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        texts << a->text() << a->toolTip();
        if (a->menu()) {
            texts << a->menu()->title();
            addTexts(texts, a->menu()->actions());
        }
    }
}

// Every text a window shows: its title, the captions, titles, tooltips and
// names of its controls, its menus and the headers of its lists.
QStringList visibleTexts(QWidget *window)
{
    QStringList texts {window->windowTitle(), window->toolTip(), window->accessibleName()};
    // findChildren() doesn't include the window itself, so it is put in front; its own tooltip and
    // names then go through the same loop as those of its controls.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets)) {
        // isVisibleTo() asks whether the control would show when the window does, so controls
        // hidden on purpose, or lying on a hidden page, are left out.
        if (w != window && !w->isVisibleTo(window))
            continue;
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            texts << box->title();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << edit->placeholderText();
        // A list's header is a child widget of the list, so the loop meets it by itself. Its
        // captions live in the model, not in the widget, and hidden columns are passed over.
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model()) {
            for (int i = 0; i < header->count(); ++i) {
                if (!header->isSectionHidden(i))
                    texts << header->model()->headerData(i, header->orientation()).toString();
            }
        }
        // Walks all the items, also those under a collapsed parent, as the donor can open it.
        if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                for (int c = 0; c < tree->columnCount(); ++c)
                    texts << (*it)->text(c) << (*it)->toolTip(c);
            }
        }
    }
    if (auto *main = qobject_cast<QMainWindow *>(window))
        addTexts(texts, main->menuBar()->actions());
    // Finds menus that hang on no menu bar, such as context menus. Menus of the bar may be read
    // twice, which does no harm because the texts are only looked up, not counted.
    for (QMenu *menu : window->findChildren<QMenu *>())
        addTexts(texts, menu->actions());
    return texts;
}

// The order matters to moneyKeepsItsForms(): it takes the first text as the plain form and the one
// at index 1 as the grouped form.
QStringList moneyForms(Money m)
{
    return {m.toPlainText(), m.toGroupedText(), m.toFixed2Text(), m.toOptionalDecimalsText()};
}

} // namespace

// Qt Test calls each private slot once per row of its _data slot and runs cleanup() after each
// row. The members are empty until a test fills them, so a test sets up just what it needs and
// cleanup() takes it all down again. The language and the default locale belong to the whole
// process, which is why they are put back there too.
class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void catalogueEntry_data();
    void catalogueEntry();
    void windowsSpeakSpanish_data();
    void windowsSpeakSpanish();
    void messageTable_data();
    void messageTable();
    void moneyKeepsItsForms_data();
    void moneyKeepsItsForms();
    void budgetBoxKeepsItsForm();
    void listShowsGiftWords_data();
    void listShowsGiftWords();
    void languageChoice_data();
    void languageChoice();
    void shownDates_data();
    void shownDates();

private:
    void installSpanish();
    // The window of a table row, shown; it goes in cleanup.
    QWidget *showWindow(const QString &name);

    std::optional<TestSandbox> m_sandbox;
    QLocale m_savedLocale;
    // Steps that cleanup() runs last to first, so what was registered later goes earlier. Windows
    // are deleted here, before the members they were built on are reset.
    std::vector<std::function<void()>> m_teardown;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
    std::unique_ptr<OrganizationModel> m_model;
    std::unique_ptr<PaymentOptions> m_options;
    WaitWindowSlot m_wait;
};

void tst_Language::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the tests. Without this check an unreadable
    // catalogue would leave englishTexts() empty, and each window would pass with nothing to
    // compare against.
    QVERIFY2(!spanishCatalogue().isEmpty(), "the Spanish catalogue could not be read");
    m_savedLocale = QLocale();
}

void tst_Language::cleanup()
{
    // Runs after failed rows as well, so an early return from a test leaves no window behind for
    // the next one.
    for (auto it = m_teardown.rbegin(); it != m_teardown.rend(); ++it)
        (*it)();
    m_teardown.clear();
    // The order follows who uses whom: the windows are gone by now, the server connection was
    // built on the fetch service and so goes before it, and the sandbox, whose settings and paths
    // the windows were given, goes last.
    m_wait.close();
    m_options.reset();
    m_model.reset();
    m_server.reset();
    m_fetch.reset();
    m_sandbox.reset();
    // Called also after tests that installed no language, so Remove() has to accept that. Tests
    // that take an English reference first, such as messageTable(), rely on the row starting
    // without a catalogue.
    Languages::Remove(*qApp);
    QLocale::setDefault(m_savedLocale);
}

// A failed compare returns from this helper alone: the row is marked as failed, but the calling
// test goes on, and the default locale is then not changed.
void tst_Language::installSpanish()
{
    // Explicitly, whatever the machine's own locale is.
    QCOMPARE(Languages::Install(*qApp, {QStringLiteral("es-ES")}), QStringLiteral("es"));
    // Translators and the default locale are separate in Qt. Setting the locale too exposes code
    // that formats numbers or dates by it: Spanish uses a comma for decimals, where the C locale
    // uses a point.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void tst_Language::catalogueEntry_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("pluralForm");
    // Each language is checked for emptiness on its own, since a catalogue without rows would
    // otherwise drop out of the test unnoticed.
    for (const QString language : {QStringLiteral("es"), QStringLiteral("de")}) {
        const QList<Entry> entries = catalogueOf(language);
        QVERIFY2(!entries.isEmpty(), qPrintable(language));
        for (const Entry &e : entries) {
            const QString row = language + QLatin1Char(' ') + e.context + QLatin1String(": ") + e.source.left(60)
                + (e.comment.isEmpty() ? QString() : QLatin1String(" (") + e.comment + QLatin1Char(')'))
                + (e.pluralForm < 0 ? QString() : QStringLiteral(" form %1").arg(e.pluralForm));
            // Line breaks in a source are written as \n so that a row's name stays on one line in
            // the test log. The replacement works on a copy because row is const.
            QTest::newRow(qPrintable(QString(row).replace(QLatin1Char('\n'), QLatin1String("\\n"))))
                << language << e.context << e.source << e.comment << e.translation << e.finished << e.pluralForm;
        }
    }
}

// Checks one entry in two stages: first the .ts text against its source, then the catalogue built
// into the program against the .ts text. A change to a .ts file that hasn't reached the built-in
// catalogue fails in the second stage.
void tst_Language::catalogueEntry()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(QString, translation);
    QFETCH(bool, finished);
    QFETCH(int, pluralForm);

    QVERIFY(finished);
    QVERIFY(!translation.trimmed().isEmpty());
    // A source without letters may equal its translation, and so may the words listed for this
    // language. That list holds them without outer blanks, hence the trim.
    if (hasWords(source) && !SameInLanguage.value(language).contains(source.trimmed()))
        QVERIFY2(translation != source, "left in English");
    QCOMPARE(placeholders(translation), placeholders(source));
    QCOMPARE(accessKeys(translation), accessKeys(source));
    // Blanks and line breaks that join the text to its neighbours stay.
    QCOMPARE(translation.startsWith(QLatin1Char(' ')), source.startsWith(QLatin1Char(' ')));
    QCOMPARE(translation.endsWith(QLatin1Char(' ')), source.endsWith(QLatin1Char(' ')));
    QCOMPARE(translation.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
    // "$" and "%" are the money and percent marks the session swaps in a hint.
    QCOMPARE(translation.count(QLatin1Char('$')), source.count(QLatin1Char('$')));

    // The catalogue built into the program says the same.
    const QString builtIn = Languages::ProgramCatalogue(language);
    QVERIFY(!builtIn.isEmpty());
    // This translator is not installed but asked directly. A text it lacks comes back empty
    // instead of falling back to the English source, so a missing entry can't pass for a
    // translated one.
    QTranslator translator;
    QVERIFY(translator.load(builtIn));
    // Spanish and German: the first form for one, the second for more.
    const int count = pluralForm < 0 ? -1 : pluralForm == 0 ? 1 : 7;
    const QString built = translator.translate(context.toUtf8().constData(), source.toUtf8().constData(),
                                               comment.isEmpty() ? nullptr : comment.toUtf8().constData(), count);
    QCOMPARE(built, translation);
}

// The names are keys for showWindow(), and a new one needs a branch there. A suffix, as in
// frmWizard_fees or frmStatement_empty, names another state of the same window, so that the texts
// of that state are checked too.
void tst_Language::windowsSpeakSpanish_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"frmALV", "frmSplash", "frmSrch", "frmWizard", "frmWizard_fees", "frmWizard_donation",
                             "frmPayOpt", "frmPersInfo", "frmDonRankg", "frmMail", "frmTellAFriend", "frmInfo",
                             "frmPrefsTranslate", "frmWait", "frmYtdTag", "frmStatement", "frmStatement_empty",
                             "frmShares", "frmYearlyGoal", "frmYearInGiving", "frmPlans", "frmSavePlan"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Builds the window for a key and puts it in the state to be checked; an unknown key gives null,
// which fails the test. The test must have filled the sandbox, server, model and options and
// installed Spanish before, so that texts set while a window is built are already translated.
QWidget *tst_Language::showWindow(const QString &name)
{
    // Registers the window for deletion before showing it. The QPointer turns null if the window
    // has been deleted in the meantime, for instance along with its parent, and deleting null does
    // nothing, so no window is deleted twice.
    const auto own = [this](QWidget *w) {
        m_teardown.push_back([guard = QPointer<QWidget>(w)] { delete guard.data(); });
        w->show();
        return w;
    };
    if (name == QLatin1String("frmALV")) {
        auto *w = new MainWindow(m_sandbox->settings());
        // The controller gets a plain reference to the rates, and this local pointer ends with the
        // function. The empty teardown step below holds a copy, which keeps the rates alive until
        // the list is cleared, after all its steps have run.
        auto rates = std::make_shared<Rates>();
        new SessionController(*w, *rates);
        m_teardown.push_back([rates] {});   // outlives the window (torn down in reverse)
        return own(w);
    }
    if (name == QLatin1String("frmSplash"))
        return own(new SplashWindow);
    if (name == QLatin1String("frmSrch"))
        return own(new SearchWindow(*m_model));
    if (name.startsWith(QLatin1String("frmWizard"))) {
        auto *w = new WizardWindow;
        own(w);
        // Each click moves the wizard on by one question: none for frmWizard, one for
        // frmWizard_fees, two for frmWizard_donation.
        if (name != QLatin1String("frmWizard"))
            w->continueClick();   // the fees question
        if (name == QLatin1String("frmWizard_donation")) {
            // The answer is chosen before the second click. The button is looked up by its object
            // name, so renaming it in the wizard means changing it here too.
            w->findChild<QRadioButton *>(QStringLiteral("Option1_0"))->setChecked(true);
            w->continueClick();   // the donation question
        }
        return w;
    }
    if (name == QLatin1String("frmPayOpt")) {
        auto *w = new PayOptWindow(*m_options, m_sandbox->dataPaths());
        // own() would call show(), but this window is brought up by its own open(). The deletion
        // is therefore registered by hand, and before open(), as for the other windows opened this
        // way.
        m_teardown.push_back([guard = QPointer<QWidget>(w)] { delete guard.data(); });
        w->open();
        return w;
    }
    if (name == QLatin1String("frmPersInfo")) {
        auto *w = new PersInfoWindow(m_sandbox->dataPaths());
        m_teardown.push_back([guard = QPointer<QWidget>(w)] { delete guard.data(); });
        w->open();
        return w;
    }
    if (name == QLatin1String("frmDonRankg")) {
        // The ranking needs an owner window, so one is built and shown first. The returned window,
        // not the owner, is the one whose texts are checked.
        auto *owner = new PersInfoWindow(m_sandbox->dataPaths());
        own(owner);
        return ShowDonorsRanking(m_sandbox->settings(), owner);
    }
    if (name == QLatin1String("frmMail")) {
        auto *w = new MailWindow(*m_server, m_sandbox->settings());
        m_teardown.push_back([guard = QPointer<QWidget>(w)] { delete guard.data(); });
        w->open(QStringLiteral("ann@example.org"), QStringLiteral("Red Help"), QString());
        return w;
    }
    if (name == QLatin1String("frmTellAFriend")) {
        auto *w = new TellAFriendWindow(*m_server, m_sandbox->settings());
        m_teardown.push_back([guard = QPointer<QWidget>(w)] { delete guard.data(); });
        w->open(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.org"));
        return w;
    }
    if (name == QLatin1String("frmInfo"))
        return own(new InfoWindow);
    if (name == QLatin1String("frmPrefsTranslate"))
        return own(new PrefsTranslateWindow(m_sandbox->settings(), QStringLiteral("Babel")));
    if (name == QLatin1String("frmWait")) {
        // The slot m_wait keeps this window and cleanup() closes it there, so it gets no teardown
        // step. The caption is stored as its source text, hence the call to tr() at the time of
        // showing.
        WaitWindow *w = m_wait.show(WaitWindow::tr(WaitWindow::DesignCaption),
                                    FetchWaitText(QStringLiteral("http://127.0.0.1:9/"),
                                                  QStringLiteral("http://127.0.0.1:9/53rv3r/rates.dat")));
        w->offerCancel([] {});
        return w;
    }
    if (name == QLatin1String("frmYtdTag"))
        return own(new YtdTagWindow);
    if (name.startsWith(QLatin1String("frmStatement"))) {
        auto *w = new GivingStatementWindow;
        own(w);
        // frmStatement_empty skips the loading, so the window is checked as it stands without a
        // history.
        if (name == QLatin1String("frmStatement"))
            w->loadHistory(QStringLiteral(ALVORA_TEST_DATA "/statement/history.dat"));
        return w;
    }
    if (name == QLatin1String("frmShares"))
        return own(new SharesDialog({QStringLiteral("Red Help - Argentina"), QStringLiteral("Blue Aid - Chile")}, {1, 2}));
    if (name == QLatin1String("frmYearlyGoal"))
        return own(new YearlyGoalDialog(Money::fromWhole(5000)));
    if (name == QLatin1String("frmYearInGiving")) {
        // A fixed date keeps the window independent of the day the test runs. The clock is static
        // so that it outlives the window, which is deleted only in cleanup().
        static const Clock clock = Clock::startingOn(QDate(2026, 6, 1));
        auto *w = new YearInGivingWindow(clock);
        own(w);
        w->loadHistory(QStringLiteral(ALVORA_TEST_DATA "/year/history.dat"));
        return w;
    }
    if (name == QLatin1String("frmPlans")) {
        PlanFile plans;
        GivingPlan plan;
        plan.id = QStringLiteral("p-1");
        plan.name = QStringLiteral("Mi plan");
        plan.budget = *Money::fromWhole(100);
        // The due date lies one day before the date given to showPlans() below, so the list shows
        // a plan whose day has already come.
        plan.anchor = plan.nextDue = QDate(2026, 5, 31);
        plans.plans.append(plan);
        auto *w = new PlansWindow;
        own(w);
        w->showPlans(plans, QDate(2026, 6, 1), false);
        return w;
    }
    if (name == QLatin1String("frmSavePlan"))
        return own(new SavePlanDialog(QStringLiteral("Mi plan"), QDate(2026, 6, 1)));
    return nullptr;
}

// Collects the texts of one shown window and looks each up among the English sources. A text that
// differs from all of them passes, whether or not it is in the catalogue.
void tst_Language::windowsSpeakSpanish()
{
    QFETCH(QString, window);
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
    installSpanish();
    m_fetch.emplace();
    // A loopback address: whatever a window may ask of the server stays on this machine.
    m_server.emplace(*m_fetch, QStringLiteral("http://127.0.0.1:9/"));
    m_model = std::make_unique<OrganizationModel>();
    m_options = std::make_unique<PaymentOptions>();

    QWidget *w = showWindow(window);
    QVERIFY(w);
    // Some texts may be set only when the window comes up, so the test waits for it and then lets
    // the queued events run before it reads anything.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();

    const QSet<QString> english = englishTexts();
    QStringList shown;
    for (const QString &text : visibleTexts(w)) {
        const QString form = shownForm(text);
        // The non-empty texts are gathered so that a window where nothing was found fails below
        // instead of passing with nothing checked. Empty forms can't match, as each English text
        // has at least one letter.
        if (!form.isEmpty())
            shown << form;
        QVERIFY2(!english.contains(form), qPrintable(QStringLiteral("English left: \"%1\"").arg(text)));
    }
    // The window did show texts to check, and they are the Spanish ones.
    QVERIFY(!shown.isEmpty());
}

// Pairs each message code with a title kind. Both travel as int, a type Qt Test columns take
// without registration, and are narrowed to quint8 for the call.
void tst_Language::messageTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("titleKind");
    QTest::newRow("server not found") << int(AppMessageCode::ServerNotFound) << int(AppMessageTitleKind::FailedToConnect);
    QTest::newRow("no updates") << int(AppMessageCode::NoUpdates) << int(AppMessageTitleKind::Plain);
    QTest::newRow("update downloaded") << int(AppMessageCode::UpdateDownloaded) << int(AppMessageTitleKind::Plain);
    QTest::newRow("no web service") << int(AppMessageCode::NoWebService) << int(AppMessageTitleKind::RecoverableError);
    QTest::newRow("about") << int(AppMessageCode::About) << int(AppMessageTitleKind::Plain);
    QTest::newRow("server busy") << int(AppMessageCode::ServerBusy) << int(AppMessageTitleKind::FailedToConnect);
    QTest::newRow("normal operation") << int(AppMessageCode::NormalOperation) << int(AppMessageTitleKind::Plain);
    QTest::newRow("mail server") << int(AppMessageCode::MailServerFailed) << int(AppMessageTitleKind::FailedToConnect);
    QTest::newRow("unavailable") << int(AppMessageCode::ServiceUnavailable) << int(AppMessageTitleKind::SuspiciousError);
    QTest::newRow("notice sent") << int(AppMessageCode::NoticeSent) << int(AppMessageTitleKind::Plain);
    QTest::newRow("maximum donation") << int(AppMessageCode::MaximumDonation) << int(AppMessageTitleKind::InputError);
    QTest::newRow("local newer") << int(AppMessageCode::LocalCatalogueNewer) << int(AppMessageTitleKind::SuspiciousError);
}

void tst_Language::messageTable()
{
    QFETCH(int, code);
    QFETCH(int, titleKind);
    QString extra = QStringLiteral("1,234.50");
    // Has to be built before installSpanish(), as it is the English reference for the checks
    // below.
    const AppMessage english = BuildAppMessage(quint8(code), quint8(titleKind), extra);
    installSpanish();
    // Set again so that both messages start from the same value and differ in nothing but the
    // language.
    extra = QStringLiteral("1,234.50");
    const AppMessage spanish = BuildAppMessage(quint8(code), quint8(titleKind), extra);

    QVERIFY(!spanish.text.isEmpty());
    QVERIFY(spanish.text != english.text);
    // A plain title isn't required to change; the other kinds must have a translated one.
    if (titleKind != AppMessageTitleKind::Plain)
        QVERIFY(spanish.title != english.title);
    // The amount stays as the session wrote it, in dollars.
    if (code == AppMessageCode::MaximumDonation)
        QVERIFY(spanish.text.contains(QStringLiteral("$1,234.50")));
    // Splits the English message into its lines so that a message translated only in part is
    // caught. Comparing whole texts, as above, would be satisfied by a single changed line. The
    // version line is left out because it may read the same in both.
    const QSet<QString> englishLines = [&english] {
        QSet<QString> lines;
        for (const QString &line : english.text.split(QStringLiteral("\r\n")))
            if (hasWords(line) && !line.contains(QLatin1String("Alvora        Version")))
                lines.insert(line.trimmed());
        return lines;
    }();
    // Lines without letters, such as blank ones or bare figures, may be the same in both
    // languages.
    for (const QString &line : spanish.text.split(QStringLiteral("\r\n")))
        QVERIFY2(!englishLines.contains(line.trimmed()) || !hasWords(line), qPrintable(line));
}

// Raw values of different size and sign, zero included. The one for millions doesn't fit in 32
// bits, so the column is qint64.
void tst_Language::moneyKeepsItsForms_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("cents") << qint64(12345);
    QTest::newRow("thousands") << qint64(12345678);
    QTest::newRow("millions") << qint64(98765432100);
    QTest::newRow("negative") << qint64(-12345678);
    QTest::newRow("fraction of a cent") << qint64(10005);
}

void tst_Language::moneyKeepsItsForms()
{
    QFETCH(qint64, raw);
    const Money m = Money::fromRaw(raw);
    // The forms under the C locale are the reference, taken before Spanish changes the default
    // locale. A formatter that follows the default locale would give other separators in the
    // second round.
    QLocale::setDefault(QLocale::c());
    const QStringList c = moneyForms(m);
    installSpanish();
    QCOMPARE(moneyForms(m), c);
    // Read back as typed in the C form, whatever the language.
    QCOMPARE(Money::fromValueText(m.toPlainText()), Money::fromValueText(c.first()));
    // The no-break space is a thousands separator in some locales; the grouped form must not
    // contain it.
    QVERIFY(!c.at(1).contains(QStringLiteral("\u00a0")));
}

void tst_Language::budgetBoxKeepsItsForm()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
    // The budget as the main window shows it once typed and entered.
    const auto typedBudget = [this] {
        // A new window and controller for each call, so that the second round is built entirely
        // under Spanish and carries nothing over from the first. An empty text is returned when
        // the window or the box can't be had.
        MainWindow window(m_sandbox->settings());
        Rates rates;
        new SessionController(window, rates);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QString();
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text1_0"));
        if (!box)
            return QString();
        box->setFocus();
        // Real key events, ended with Return, take the text through the same editing steps as a
        // donor's typing, which setText() would bypass.
        QTest::keyClicks(box, QStringLiteral("1234.5"));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        return box->text();
    };
    QLocale::setDefault(QLocale::c());
    const QString english = typedBudget();
    // Checked against a fixed text so that two empty results can't pass as equal below. The typed
    // 1234.5 is expected as 1,234.00: grouped by thousands, with two decimals, and without the
    // typed half.
    QCOMPARE(english, QStringLiteral("1,234.00"));
    installSpanish();
    QCOMPARE(typedBudget(), english);
}

void tst_Language::listShowsGiftWords_data()
{
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("shownDelivery");
    QTest::addColumn<QString>("shownFrom");
    // "Anonymous" is a word of the program and is shown translated, while the donor's name in the
    // second row must come through unchanged.
    QTest::newRow("pool, anonymous") << int(Delivery::DonorsPool) << "Anonymous" << "Común" << "Anónimo";
    QTest::newRow("alone, named") << int(Delivery::StandAlone) << "Ann Lee" << "Aparte" << "Ann Lee";
}

// Holds the list to two faces of the same gift: data() shows the donor translated words, while
// cell() and RawTextRole keep the stored ones.
void tst_Language::listShowsGiftWords()
{
    QFETCH(int, delivery);
    QFETCH(QString, from);
    QFETCH(QString, shownDelivery);
    QFETCH(QString, shownFrom);
    // The smallest gift source the model accepts: a single gift on row 1 and null for other rows.
    // Row 1 is the organization, as the sample catalogue puts the country heading before it.
    struct OneGift final : GiftSource
    {
        Gift gift;
        const Gift *giftAt(int row) const override { return row == 1 ? &gift : nullptr; }
        QList<int> giftRows() const override { return {1}; }
    } source;
    source.gift.amount = Money::fromRaw(100000);
    source.gift.delivery = Delivery(delivery);
    source.gift.from = from;
    OrganizationModel model;
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(QByteArrayLiteral("[Chile]\r\n00000017,Org A, Health\r\n"), *store);
    model.reset(std::move(store));
    model.setGiftSource(&source);
    // Read before Spanish is installed, to be compared with the same cells afterwards.
    const QString rawDelivery = model.cell(1, OrganizationModel::ColPool);
    const QString rawRecord = model.cell(1, OrganizationModel::ColRecord);

    installSpanish();
    QCOMPARE(model.data(model.index(1, OrganizationModel::ColPool)).toString(), shownDelivery);
    QCOMPARE(model.data(model.index(1, OrganizationModel::ColFrom)).toString(), shownFrom);
    // What the records are made of stays in the history's words.
    QCOMPARE(model.cell(1, OrganizationModel::ColPool), rawDelivery);
    QCOMPARE(model.cell(1, OrganizationModel::ColFrom), from);
    QCOMPARE(model.data(model.index(1, OrganizationModel::ColFrom), OrganizationModel::RawTextRole).toString(), from);
    QCOMPARE(model.cell(1, OrganizationModel::ColRecord), rawRecord);
    // The delivery word and the giver stand next to each other in the record. DeliveryText() is
    // called here with Spanish installed and must still give the stored word, or it would not be
    // found in the record.
    QVERIFY(rawRecord.contains(QLatin1Char(',') + DeliveryText(Delivery(delivery)) + QLatin1Char(',') + from));
    // The model was given a pointer to a local object, so it is detached before the locals go.
    model.setGiftSource(nullptr);
}

// An empty result means that no catalogue is installed and the program stays in English. The list
// is taken in order: unknown languages are skipped, so fr-FR then es gives es, but English ends
// the search, so en-US then es-ES gives none.
void tst_Language::languageChoice_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("spanish of spain") << QStringList {QStringLiteral("es-ES")} << QStringLiteral("es");
    QTest::newRow("spanish, underscore") << QStringList {QStringLiteral("es_MX")} << QStringLiteral("es");
    QTest::newRow("unknown first") << QStringList {QStringLiteral("fr-FR"), QStringLiteral("es")}
                                   << QStringLiteral("es");
    QTest::newRow("english first") << QStringList {QStringLiteral("en-US"), QStringLiteral("es-ES")} << QString();
    QTest::newRow("C locale") << QStringList {QStringLiteral("C")} << QString();
    QTest::newRow("none known") << QStringList {QStringLiteral("fr"), QStringLiteral("it")} << QString();
    QTest::newRow("empty") << QStringList() << QString();
}

void tst_Language::languageChoice()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    QCOMPARE(Languages::Install(*qApp, uiLanguages), chosen);
    // translate() goes through the installed translators and returns the source text when none has
    // it, so this shows that the catalogue is really in use and not merely reported by Install().
    const QString budget = QCoreApplication::translate("MainWindow", "Budget");
    QCOMPARE(budget, chosen.isEmpty() ? QStringLiteral("Budget") : QStringLiteral("Presupuesto"));
    // Qt's own texts follow as well (the standard buttons' words).
    if (!chosen.isEmpty())
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // The English word must be back right after removal, which proves that Remove() takes out what
    // Install() put in.
    Languages::Remove(*qApp);
    QCOMPARE(QCoreApplication::translate("MainWindow", "Budget"), QStringLiteral("Budget"));
}

// The stored form is month first: 12-01-2026 is the first of December and shows as 01.12.26 in
// German. With the C locale, or when the text is no date (there is no month 13), the stored text
// is shown unchanged.
void tst_Language::shownDates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QLocale c = QLocale::c();
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    const QLocale germany(QLocale::German, QLocale::Germany);
    QTest::newRow("no locale chosen") << c << "08-17-2003" << "08-17-2003";
    QTest::newRow("spanish") << spain << "08-17-2003" << "17/8/03";
    QTest::newRow("german") << germany << "12-01-2026" << "01.12.26";
    QTest::newRow("not a date, spanish") << spain << "13-45-2003" << "13-45-2003";
    QTest::newRow("empty") << spain << "" << "";
}

void tst_Language::shownDates()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The locale is handed over as an argument, so this test leaves the default locale alone and
    // needs no language installed.
    QCOMPARE(ShownDateText(stored, QStringLiteral("MM-dd-yyyy"), locale), shown);
}

// Creates the application object that the widgets and qApp need, then runs the slots. The moc file
// is included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_Language)
#include "tst_language.moc"
