// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settingstable.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>

// Each accessor against the stored form, read back without the program's
// store (QSettings reads the same files), so that a change of name, root,
// key or form shows here.
using Step = std::function<bool(const SettingsStore &)>;
// Test data columns are handled through Qt's metatype system, and both Step and SettingsRoot serve
// as column types. The macro has to stand at global scope, before the anonymous namespace opens.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(SettingsRoot)

namespace {

// Gives the file name that storedRaw() joins to the store's folder. A root other than CurrentUser
// falls to the machine file.
QString rootFile(SettingsRoot root)
{
    return root == SettingsRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER.ini")
                                             : QStringLiteral("HKEY_LOCAL_MACHINE.ini");
}

// The value as QSettings finds it in the INI file of the given root.
QVariant storedRaw(const QString &dir, SettingsRoot root, const QString &keyPath, const QString &name)
{
    // Opened anew on each call and held const, so this check can look at the file but not set a
    // value in it.
    const QSettings ini(QDir(dir).filePath(rootFile(root)), QSettings::IniFormat);
    QString key = keyPath;
    // QSettings separates groups with a slash, while the cases spell keys with backslashes:
    // "Software\Varno\Alvora" becomes "Software/Varno/Alvora", and ALVDB is then looked up as
    // "Software/Varno/Alvora/ALVDB".
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A value without a name, such as the favourites count, sits in the file as "@default". A
    // missing entry comes back as an invalid QVariant, which roundTrip() uses to recognise
    // absence.
    return ini.value(key + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("@default") : name));
}

// One case: write through the program, compare the text in the file, read back through the
// program. The cases list only the first five members; the store lambda in roundTrips() fills in
// root and keyPath.
struct RoundTrip
{
    // A bare pointer, so it must refer to text that outlives the rows being built. The cases pass
    // string literals.
    const char *row;
    Step write;
    QString storedName;    // null: the value's own name; favourites' captions differ
    // QString() and "" are told apart here: with "" the row compares the stored text with an empty
    // one instead of asking for absence.
    QString storedText;    // null: no value at all
    Step readBack;
    SettingsRoot root = SettingsRoot::CurrentUser;
    QString keyPath;
};

// T is deduced from the accessor and from the expected value alike, so the two types must agree
// exactly; a plain 4000 against an accessor returning qint64 would not compile. The expected value
// is copied into the step, which runs long after the data function has returned.
template<typename T>
Step equals(T (*read)(const SettingsStore &), T expected)
{
    return [read, expected](const SettingsStore &store) { return read(store) == expected; };
}

// For entries checked through the general Settings::text rather than a reader of their own. The
// entry is captured by reference and so must be an object of the table that outlives the step, not
// a temporary.
Step textEquals(const SettingValue &value, const QString &expected)
{
    return [&value, expected](const SettingsStore &store) { return Settings::text(store, value) == expected; };
}

// The cases by the stored name, root and key spelled out here, not taken
// from the table: a table entry whose name no case has fails.
QMultiHash<QString, RoundTrip> roundTrips()
{
    using namespace SettingsTable;
    namespace S = Settings;
    // The commas matter: QSettings takes an unquoted INI value with commas for a string list, and
    // a list of several items turns into an empty string. The row therefore passes only if the
    // value reaches the file quoted or escaped.
    const QString session = QStringLiteral("08-17-2003,1042,25.00,Pool,Smith Family,1,0");
    // A multi-hash, because one entry may need several cases: ShowWiz has one for on and one for
    // off, and the nameless favourites value has three.
    QMultiHash<QString, RoundTrip> cases;
    // Takes the case by value so that it can complete the copy before filing it.
    const auto store = [&cases](const char *name, SettingsRoot root, const char *keyPath, RoundTrip trip) {
        // Tests for null, not for empty. The favourite caption brings its own " 12" and keeps it,
        // while the favourites count brings nothing and gets the empty name, which storedRaw()
        // turns into "@default".
        if (trip.storedName.isNull())
            trip.storedName = QString::fromLatin1(name);
        trip.root = root;
        trip.keyPath = QString::fromLatin1(keyPath);
        // Filed under the name of the table entry, not the name in the file: the caption stored as
        // " 12" is found under "", where roundTrip_data() looks for it.
        cases.insert(QString::fromLatin1(name), trip);
    };
    // The root and key are repeated here as literals on purpose of the check: taken from the
    // table, a wrong key there would agree with itself.
    const auto add = [&store](const char *name, const RoundTrip &trip) {
        store(name, SettingsRoot::CurrentUser, "Software\\Varno\\Alvora", trip);
    };
    // For the values shared by the whole machine: the proxy, the time-out and the updater's public
    // key.
    const auto addMachine = [&store](const char *name, const RoundTrip &trip) {
        store(name, SettingsRoot::LocalMachine, "Software\\Varno\\Alvora", trip);
    };
    // Favourites live in a subkey of their own. The entry's name is empty because the count is the
    // default value of that subkey.
    const auto addFavorites = [&store](const RoundTrip &trip) {
        store("", SettingsRoot::CurrentUser, "Software\\Varno\\Alvora\\Favorites", trip);
    };
    // The first run stores fixed text with four decimals, not the form the numeric setter produces
    // in the next case. Both have to read back as a number.
    add("ALVDB", {"first run", S::setDatabaseVersionDefault, {}, "1.0000", equals(S::databaseVersion, 1.0)});
    // The numeric setter puts a blank before the digits, so 3 is stored as " 3". The favourites
    // count and the names of the captions follow the same form.
    add("ALVDB", {"catalogue version", [](const SettingsStore &s) { return S::setDatabaseVersion(s, 3); }, {}, " 3",
                          equals(S::databaseVersion, 3.0)});
    add("ExeName", {"exe name", [](const SettingsStore &s) { return S::setExeName(s, QStringLiteral("alvora")); }, {}, "alvora",
                  equals(S::exeName, QStringLiteral("alvora"))});
    add("Version", {"version", [](const SettingsStore &s) { return S::setVersion(s, QStringLiteral("1.2.3")); }, {}, "1.2.3",
                  equals(S::version, QStringLiteral("1.2.3"))});
    add("StartIn", {"start in", [](const SettingsStore &s) { return S::setStartIn(s, QStringLiteral("/opt/alvora")); }, {}, "/opt/alvora",
                  textEquals(StartIn, QStringLiteral("/opt/alvora"))});
    add("LangVer", {"language version", S::setLanguageVersionDefault, {}, "english",
                          textEquals(LanguageVersion, QStringLiteral("english"))});
    // This flag is stored as the words True and False, unlike DonRank, which uses 1 and 0. The
    // comparison is with an optional, since the reader also has an answer for text that is no
    // truth value.
    add("ShowWiz", {"wizard on", [](const SettingsStore &s) { return S::setShowWizard(s, true); }, {}, "True",
                     [](const SettingsStore &s) { return S::showWizard(s) == std::optional<bool>(true); }});
    add("ShowWiz", {"wizard off", [](const SettingsStore &s) { return S::setShowWizard(s, false); }, {}, "False",
                     [](const SettingsStore &s) { return S::showWizard(s) == std::optional<bool>(false); }});
    // Clearing is expected to leave an empty text, and empty text must read as "has not run".
    add("updater", {"updater cleared", S::clearUpdaterRan, {}, "", [](const SettingsStore &s) { return !S::updaterRan(s); }});
    // Written through the table entry UpdaterRan with the plain text "1"; the reader S::updaterRan
    // already has the signature of a Step and needs no wrapper.
    add("updater", {"updater ran", [](const SettingsStore &s) { return S::setText(s, UpdaterRan, QStringLiteral("1")); }, {}, "1",
                     S::updaterRan});
    addMachine("Proxy", {"proxy", [](const SettingsStore &s) { return S::setProxy(s, QStringLiteral("proxy:8080")); }, {}, "proxy:8080",
                equals(S::proxy, QStringLiteral("proxy:8080"))});
    // The time-out is stored as bare digits, without the leading blank that the version and the
    // favourites count have.
    addMachine("TimeOut", {"time-out", [](const SettingsStore &s) { return S::setTimeoutSeconds(s, 30); }, {}, "30", equals(S::timeoutSeconds, 30)});
    // The same string is both input and expected stored text, so the session line must go to the
    // file unchanged.
    add("LastSession", {"last session", [session](const SettingsStore &s) { return S::setLastSession(s, session); }, {}, session,
                      equals(S::lastSession, session)});
    add("MaxRequestLength", {"request line", [](const SettingsStore &s) { return S::setMaxRequestLineBytes(s, 4000); }, {}, "4000",
                           equals(S::maxRequestLineBytes, qint64(4000))});
    // The accessors named Scrambled take and return the scrambled text itself: what goes in is
    // what the file holds and what comes out, with no unscrambling on the way.
    add("RankOpt", {"ranking option", [](const SettingsStore &s) { return S::setRankOptScrambled(s, QStringLiteral("415F37")); }, {}, "415F37",
                  equals(S::rankOptScrambled, QStringLiteral("415F37"))});
    add("DonRank", {"ranking on", [](const SettingsStore &s) { return S::setDonorRanking(s, true); }, {}, "1", S::donorRanking});
    add("DonRank", {"ranking off", [](const SettingsStore &s) { return S::setDonorRanking(s, false); }, {}, "0",
                  [](const SettingsStore &s) { return !S::donorRanking(s); }});
    add("UsrInfo", {"contact record", [](const SettingsStore &s) { return S::setContactRecordScrambled(s, QStringLiteral("050D02")); }, {},
                  "050D02", equals(S::contactRecordScrambled, QStringLiteral("050D02"))});
    // The setter is special to the sender's name, but the check reads the entry with the general
    // text reader. The sender's mail below is handled alike.
    add("UsrName", {"sender name", [](const SettingsStore &s) { return S::setSenderNameScrambled(s, QStringLiteral("2002")); }, {}, "2002",
                  textEquals(UsrName, QStringLiteral("2002"))});
    add("UsrMail", {"sender mail", [](const SettingsStore &s) { return S::setSenderMailScrambled(s, QStringLiteral("0002")); }, {}, "0002",
                  textEquals(UsrMail, QStringLiteral("0002"))});
    add("Language", {"my language", [](const SettingsStore &s) { return S::setTranslationLanguage(s, QStringLiteral("de")); }, {}, "de",
                   equals(S::translationLanguage, QStringLiteral("de"))});
    // The value holds an equals sign of its own, as does the separator below. In an INI line the
    // first one ends the name, and the later one has to survive as part of the value.
    add("LangService", {"translation service", [](const SettingsStore &s) { return S::setTranslationService(s, QStringLiteral("http://own/?p=")); },
                      {}, "http://own/?p=", equals(S::translationService, QStringLiteral("http://own/?p="))});
    add("comdService", {"separator", [](const SettingsStore &s) { return S::setTranslationSeparator(s, QStringLiteral("&u=")); }, {}, "&u=",
                      equals(S::translationSeparator, QStringLiteral("&u="))});
    // The count goes to the nameless value of the subkey, so this row looks for
    // "Favorites/@default".
    addFavorites({"favourites count", [](const SettingsStore &s) { return S::setFavoriteCount(s, 2); }, {}, " 2", equals(S::favoriteCount, 2)});
    // A caption's number becomes the name of its value, with the leading blank: favourite 12 is
    // stored as " 12". Hence the explicit stored name.
    addFavorites({"favourite caption", [](const SettingsStore &s) { return S::setFavorite(s, 12, QStringLiteral("Help Now - Chile")); },
                    QStringLiteral(" 12"), "Help Now - Chile",
                    [](const SettingsStore &s) { return S::favorite(s, 12) == QLatin1String("Help Now - Chile"); }});
    // Only the subkey goes.
    addFavorites({"favourites cleared",
                  [](const SettingsStore &s) {
                      // ShowWiz is written to the parent key as a witness. It is set to false
                      // because a missing ShowWiz reads as true; if clearing took the parent key
                      // along, the read-back would notice. A step that fails ends the chain and
                      // makes the whole write fail.
                      return S::setShowWizard(s, false) && S::setFavoriteCount(s, 1) && S::setFavorite(s, 1, QStringLiteral("x"))
                          && S::clearFavorites(s);
                  },
                  QStringLiteral(" 1"), QString(),
                  [](const SettingsStore &s) {
                      // After clearing, the count must read as 0 and the caption as empty, while
                      // the witness still says false.
                      return S::favoriteCount(s) == 0 && S::favorite(s, 1).isEmpty()
                          && S::showWizard(s) == std::optional<bool>(false);
                  }});
    // Builds a case for an override, whose setter is the general setText. The entry is captured by
    // reference, so it must come from the table.
    const auto override = [&add, &addMachine](const char *name, const SettingValue &value, QString (*read)(const SettingsStore &),
                                              bool machine = false) {
        const QString text = QStringLiteral("http://127.0.0.1:8080/") + QString::fromLatin1(name);
        const RoundTrip trip{name, [&value, text](const SettingsStore &s) { return S::setText(s, value, text); }, {}, text, equals(read, text)};
        machine ? addMachine(name, trip) : add(name, trip);
    };
    override("ServiceUrl", ServiceUrl, S::serviceUrlOverride);
    override("ServiceMailbox", ServiceMailbox, S::serviceMailboxOverride);
    override("PaymentPageUrl", PaymentPageUrl, S::paymentPageUrlOverride);
    override("TranslationUrl", TranslationUrl, S::translationUrlOverride);
    override("TranslationServiceName", TranslationServiceName, S::translationServiceNameOverride);
    // Never the donor's own root.
    override("UpdaterPublicKey", UpdaterPublicKey, S::updaterPublicKeyOverride, true);
    override("TransmissionKey", TransmissionKey, S::transmissionKeyOverride);
    override("WordListKey", WordListKey, S::wordListKeyOverride);
    // The length is given because the bytes are binary. They are stored as Base64: 01 d9 d0 gives
    // "AdnQ", and the remaining cb gives "yw==".
    add("WindowGeometry", {"window geometry", [](const SettingsStore &s) { return S::setWindowGeometry(s, QByteArray("\x01\xd9\xd0\xcb", 4)); }, {},
                           "AdnQyw==", [](const SettingsStore &s) { return S::windowGeometry(s) == QByteArray("\x01\xd9\xd0\xcb", 4); }});
    // Raw money counts ten-thousandths, so 50'005'000 is 5000.5. The stored text drops trailing
    // zeros and has no grouping, which the reader would refuse.
    add("YearlyGoal", {"yearly goal", [](const SettingsStore &s) { return S::setYearlyGoal(s, Money::fromRaw(50'005'000)); }, {}, "5000.5",
                       [](const SettingsStore &s) { return S::yearlyGoal(s) == Money::fromRaw(50'005'000); }});
    // A goal of 12 is written first, so that there is something to clear. Clearing leaves empty
    // text, which reads as no goal.
    add("YearlyGoal", {"yearly goal cleared", [](const SettingsStore &s) { return S::setYearlyGoal(s, Money::fromWhole(12)) && S::setYearlyGoal(s, std::nullopt); },
                       {}, "", [](const SettingsStore &s) { return !S::yearlyGoal(s); }});
    // Zero and "no goal" are the same thing: a zero amount is stored as empty text, not as "0".
    add("YearlyGoal", {"yearly goal zero clears", [](const SettingsStore &s) { return S::setYearlyGoal(s, Money()); }, {}, "",
                       [](const SettingsStore &s) { return !S::yearlyGoal(s); }});
    // Captions are the catalogue's: the separator, the escape and letters
    // beyond ASCII are encoded; out-of-range shares are stored in range.
    const QList<std::pair<QString, int>> shares{{QStringLiteral("Red Help - Europe"), 3},
                                                {QStringLiteral("A|B 100% - C\u00f4te"), 1000},
                                                {QStringLiteral("Zero: none - X"), 0}};
    // Entries are joined by "|", each as share, colon, caption. In the second, "|" becomes %7C,
    // "%" becomes %25 and the accented o its two UTF-8 bytes, %C3%B4. The colon in the third stays
    // as it is, since the first colon of an entry is the one that divides it. Its share of 0 is
    // stored as 1, while 1000 is kept.
    add("FavoriteShares", {"favourite shares", [shares](const SettingsStore &s) { return S::setFavoriteShares(s, shares); }, {},
                           "3:Red Help - Europe|1000:A%7CB 100%25 - C%C3%B4te|1:Zero: none - X", [](const SettingsStore &s) {
                               // The reader returns a hash, so the order of the shares is not
                               // compared. The size check catches an extra entry that the three
                               // lookups would miss.
                               const QHash<QString, int> read = S::favoriteShares(s);
                               return read.size() == 3 && read.value(QStringLiteral("Red Help - Europe")) == 3
                                   && read.value(QStringLiteral("A|B 100% - C\u00f4te")) == 1000
                                   && read.value(QStringLiteral("Zero: none - X")) == 1;
                           }});
    return cases;
}

// The favourites entry has an empty name, which would leave the row title starting with a bare
// colon. The test looks at the first character, so the name must not be a null pointer.
const char *rowName(const SettingValue &value)
{
    return *value.name ? value.name : "favourites";
}

} // namespace

// Three groups of rows: what the program writes, what a recorded pair of files gives, and how text
// in other forms is read. QTest calls init() before each row, so no row sees the values of
// another.
class TestSettingsTable final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip_data();
    void roundTrip();
    void todaysFileReads_data();
    void todaysFileReads();
    void readingRules_data();
    void readingRules();

private:
    // Declared before the store, so on destruction the store goes first and the folder it works on
    // is deleted afterwards.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

void TestSettingsTable::init()
{
    // Replacing the pointer destroys the QTemporaryDir of the previous row, which removes its
    // folder from disk.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->path());
}

// Walks the table, not the cases, so that an entry added to the table without a case shows up as a
// failing row.
void TestSettingsTable::roundTrip_data()
{
    QTest::addColumn<Step>("write");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<Step>("readBack");
    QTest::addColumn<SettingsRoot>("root");
    QTest::addColumn<QString>("keyPath");
    // values() returns the cases of one name with the latest inserted first, so rows may run in a
    // different order than they are written above. That does no harm, as they share no state.
    const QMultiHash<QString, RoundTrip> cases = roundTrips();
    for (const SettingValue &value : SettingsTable::All) {
        const QList<RoundTrip> trips = cases.values(QString::fromLatin1(value.name));
        // An entry without a case fails here rather than going untested.
        if (trips.isEmpty())
            QTest::addRow("%s: no case", rowName(value))
                << Step() << QString() << QString() << Step() << value.root << QString();
        // Does nothing for an entry without cases, which already has its row from the lines above.
        for (const RoundTrip &trip : trips)
            QTest::addRow("%s: %s", rowName(value), trip.row)
                << trip.write << trip.storedName << trip.storedText << trip.readBack << trip.root
                << trip.keyPath;
    }
}

// The file is examined between writing and reading back. A setter and a getter that share the same
// mistake would agree with each other, but not with the literal text of the case.
void TestSettingsTable::roundTrip()
{
    QFETCH(Step, write);
    QFETCH(QString, storedName);
    QFETCH(QString, storedText);
    QFETCH(Step, readBack);
    QFETCH(SettingsRoot, root);
    QFETCH(QString, keyPath);
    // A row made for an entry without a case carries an empty Step. Calling an empty std::function
    // throws, so it has to be caught before the next line.
    QVERIFY2(write, "every entry of the table needs a round trip");
    QVERIFY(write(*m_store));
    const QVariant raw = storedRaw(m_dir->path(), root, keyPath, storedName);
    // Null asks for no value at all, as after clearing the favourites; other texts are compared
    // with what the file holds.
    if (storedText.isNull())
        QVERIFY(!raw.isValid());
    else
        QCOMPARE(raw.toString(), storedText);
    // Only in its own root.
    const SettingsRoot other =
        root == SettingsRoot::CurrentUser ? SettingsRoot::LocalMachine : SettingsRoot::CurrentUser;
    // A missing file for the other root passes too, since QSettings then simply finds no value.
    QVERIFY(!storedRaw(m_dir->path(), other, keyPath, storedName).isValid());
    QVERIFY(readBack(*m_store));
}

// These rows look at stored files, not at the setters, so a change of form that setter and getter
// make together still fails here.
void TestSettingsTable::todaysFileReads_data()
{
    // The files a first run and a session of the program wrote, with the
    // two address overrides the demo script puts in front.
    QTest::addColumn<Step>("read");
    using namespace SettingsTable;
    namespace S = Settings;
    QTest::newRow("set up") << equals(S::databaseVersion, 1.0);
    QTest::newRow("exe name") << equals(S::exeName, QStringLiteral("alvora"));
    QTest::newRow("version") << equals(S::version, QStringLiteral("1.0.0"));
    QTest::newRow("start in") << textEquals(StartIn, QStringLiteral("/tmp/settingstable-bin"));
    QTest::newRow("language version") << textEquals(LanguageVersion, QStringLiteral("english"));
    QTest::newRow("wizard off") << Step([](const SettingsStore &s) { return S::showWizard(s) == std::optional<bool>(false); });
    QTest::newRow("updater not run") << Step([](const SettingsStore &s) { return !S::updaterRan(s); });
    // QString compares null and empty as equal, so this row accepts a missing proxy as well as an
    // empty one. The two rows without an override at the end work alike.
    QTest::newRow("no proxy") << equals(S::proxy, QString());
    QTest::newRow("time-out") << equals(S::timeoutSeconds, 5);
    QTest::newRow("last session") << equals(S::lastSession,
                                            QStringLiteral("08-17-2003,1042,25.00,Pool,Smith Family,1,0"));
    // Expects the default constant itself, so the row need not change when that number does.
    QTest::newRow("request line default") << equals(S::maxRequestLineBytes, DefaultMaxRequestLineBytes);
    QTest::newRow("ranking option") << equals(S::rankOptScrambled, QStringLiteral("415F370C1F04413F031F020D080905"));
    QTest::newRow("ranking on") << Step(S::donorRanking);
    // Compares just the beginning of the record, which is enough to show that the right value was
    // found.
    QTest::newRow("contact record") << Step([](const SettingsStore &s) { return S::contactRecordScrambled(s).startsWith(QLatin1String("050D025F33")); });
    QTest::newRow("sender name") << textEquals(UsrName, QStringLiteral("2002184F210C08181E"));
    QTest::newRow("sender mail") << textEquals(UsrMail, QStringLiteral("0002182F171900010603174F0E1E11"));
    QTest::newRow("my language") << equals(S::translationLanguage, QStringLiteral("de"));
    QTest::newRow("translation service") << equals(S::translationService, QStringLiteral("http://own.example/?p="));
    QTest::newRow("separator") << equals(S::translationSeparator, QStringLiteral("&u="));
    QTest::newRow("favourites count") << equals(S::favoriteCount, 2);
    QTest::newRow("first favourite")
        << Step([](const SettingsStore &s) { return S::favorite(s, 1) == QLatin1String("Andes Sisters Alliance - Argentina"); });
    QTest::newRow("second favourite")
        << Step([](const SettingsStore &s) { return S::favorite(s, 2) == QLatin1String("Help Now - Trinidad & Tobago"); });
    QTest::newRow("payment page") << equals(S::paymentPageUrlOverride, QStringLiteral("http://127.0.0.1:8080/pay/"));
    QTest::newRow("translation url")
        << equals(S::translationUrlOverride, QStringLiteral("http://127.0.0.1:8080/translate"));
    QTest::newRow("no service url") << equals(S::serviceUrlOverride, QString());
    QTest::newRow("no updater key") << equals(S::updaterPublicKeyOverride, QString());
}

void TestSettingsTable::todaysFileReads()
{
    // init() built the store on an empty folder; the files arrive afterwards, so the store has to
    // find them at reading time.
    QFETCH(Step, read);
    const QDir data(QStringLiteral(ALVORA_TEST_DATA "/settingsfile"));
    for (const QString &name : {QStringLiteral("HKEY_CURRENT_USER.ini"), QStringLiteral("HKEY_LOCAL_MACHINE.ini")}) {
        // QFile::copy does not overwrite, so this also requires that setting up the store has not
        // created these files.
        QVERIFY(QFile::copy(data.filePath(name), m_dir->filePath(name)));
        // The copy takes over the permissions of its source. Where the test data is read-only, the
        // copy would be too, so the owner is given write access.
        QFile::setPermissions(m_dir->filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    QVERIFY(read(*m_store));
}

// Each row names an entry, the text to store and the expected reading. A null text leaves the
// entry missing, and the empty name stands for the favourites count.
void TestSettingsTable::readingRules_data()
{
    // The rules for stored text the program did not write itself.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Step>("read");
    namespace S = Settings;
    // Takes an optional, so a row can tell "off" from "unreadable", which is expected as
    // std::nullopt.
    const auto wizard = [](std::optional<bool> expected) {
        return Step([expected](const SettingsStore &s) { return S::showWizard(s) == expected; });
    };
    QTest::newRow("wizard missing") << "ShowWiz" << QString() << wizard(true);
    QTest::newRow("wizard lower case") << "ShowWiz" << "false" << wizard(false);
    QTest::newRow("wizard number") << "ShowWiz" << " 0" << wizard(false);
    QTest::newRow("wizard unreadable") << "ShowWiz" << "maybe" << wizard(std::nullopt);
    QTest::newRow("not set up") << "ALVDB" << " 0" << equals(S::databaseVersion, 0.0);
    // The number at the start counts and the rest is ignored: " 1.0000x" reads as 1.
    QTest::newRow("set up leniently") << "ALVDB" << " 1.0000x" << equals(S::databaseVersion, 1.0);
    // A half goes to the even neighbour: 8.5 gives 8, and 7.5 in the next row gives 8 as well.
    QTest::newRow("time-out half to even") << "TimeOut" << "8.5" << equals(S::timeoutSeconds, 8);
    QTest::newRow("time-out rounds up") << "TimeOut" << "7.5" << equals(S::timeoutSeconds, 8);
    // Text without a number gives the default of 5 seconds, and so does a stored 0.
    QTest::newRow("time-out letters") << "TimeOut" << "soon" << equals(S::timeoutSeconds, 5);
    QTest::newRow("time-out zero") << "TimeOut" << "0" << equals(S::timeoutSeconds, 5);
    // A number that is too large gives the default, as does the negative one below.
    QTest::newRow("request line huge") << "MaxRequestLength" << "9999999"
                                       << equals(S::maxRequestLineBytes, DefaultMaxRequestLineBytes);
    QTest::newRow("request line negative") << "MaxRequestLength" << "-1"
                                           << equals(S::maxRequestLineBytes, DefaultMaxRequestLineBytes);
    // A leading blank is accepted, but the value must equal 1: the next row shows that 2 does not
    // switch the ranking on.
    QTest::newRow("ranking blank one") << "DonRank" << " 1" << Step(S::donorRanking);
    QTest::newRow("ranking two") << "DonRank" << "2" << Step([](const SettingsStore &s) { return !S::donorRanking(s); });
    // The fraction is cut off, not rounded as for the time-out: 2.7 gives 2 favourites, not 3. A
    // negative count reads as 0.
    QTest::newRow("favourites fraction") << "" << " 2.7" << equals(S::favoriteCount, 2);
    QTest::newRow("favourites negative") << "" << "-3" << equals(S::favoriteCount, 0);
    const auto shares = [](QHash<QString, int> expected) {
        return Step([expected](const SettingsStore &s) { return S::favoriteShares(s) == expected; });
    };
    QTest::newRow("shares missing") << "FavoriteShares" << QString() << shares({});
    // An unusable share does not lose its caption; it reads as 1. That holds for 1001 too, which
    // is not pulled down to 1000.
    QTest::newRow("shares bad and out of range") << "FavoriteShares" << "x:A - B|0:C - D|1001:E - F|2.5:G - H|-3:I - J"
                                                 << shares({{"A - B", 1}, {"C - D", 1}, {"E - F", 1}, {"G - H", 1},
                                                            {"I - J", 1}});
    // For a repeated caption the first share stands, so 7 and not 9. The empty entry and the one
    // without a colon are skipped. "1000:C:D - E" is divided at its first colon into 1000 and "C:D
    // - E".
    QTest::newRow("shares first of a caption") << "FavoriteShares" << "7:A - B|9:A - B||no colon|1000:C:D - E"
                                               << shares({{"A - B", 7}, {"C:D - E", 1000}});
    // A percent sign without two hex digits after it stays as text, also at the very end. In the
    // second entry %41 is "A" and %e2%82%ac are the three UTF-8 bytes of the euro sign, so
    // lower-case digits count as well.
    QTest::newRow("shares bad escapes") << "FavoriteShares" << "2:A%ZZ - B%4 %4|3:%41%e2%82%ac"
                                        << shares({{"A%ZZ - B%4 %4", 2}, {"A\u20ac", 3}});
    QTest::newRow("updater other text") << "updater" << "yes" << Step([](const SettingsStore &s) { return !S::updaterRan(s); });
    // The goal is read strictly: digits with at most one point. A sign, grouping, currency, blank
    // or exponent makes the whole text no goal, where the version above would take the number at
    // the start.
    const auto goal = [](std::optional<Money> expected) {
        return Step([expected](const SettingsStore &s) { return S::yearlyGoal(s) == expected; });
    };
    QTest::newRow("goal missing") << "YearlyGoal" << QString() << goal(std::nullopt);
    QTest::newRow("goal whole") << "YearlyGoal" << "5000" << goal(Money::fromWhole(5000));
    QTest::newRow("goal cents") << "YearlyGoal" << "1234.56" << goal(Money::fromRaw(12'345'600));
    // Digits before the point are optional: ".5" is half a unit, 5000 ten-thousandths. A point
    // with no digit at all is refused further down.
    QTest::newRow("goal point first") << "YearlyGoal" << ".5" << goal(Money::fromRaw(5000));
    QTest::newRow("goal grouped") << "YearlyGoal" << "5,000" << goal(std::nullopt);
    QTest::newRow("goal dollar sign") << "YearlyGoal" << "$5000" << goal(std::nullopt);
    QTest::newRow("goal blank") << "YearlyGoal" << " 5000" << goal(std::nullopt);
    QTest::newRow("goal negative") << "YearlyGoal" << "-5" << goal(std::nullopt);
    QTest::newRow("goal zero") << "YearlyGoal" << "0.00" << goal(std::nullopt);
    QTest::newRow("goal two points") << "YearlyGoal" << "1.2.3" << goal(std::nullopt);
    QTest::newRow("goal lone point") << "YearlyGoal" << "." << goal(std::nullopt);
    QTest::newRow("goal exponent") << "YearlyGoal" << "1e3" << goal(std::nullopt);
    // Twenty nines exceed a 64-bit integer; the answer must be no goal, not a wrapped or cut-off
    // amount.
    QTest::newRow("goal beyond money") << "YearlyGoal" << "99999999999999999999" << goal(std::nullopt);
}

void TestSettingsTable::readingRules()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(Step, read);
    // Rows carry the name rather than the entry, so the entry is looked up in the table here. The
    // empty name matches the favourites entry.
    const SettingValue *value = nullptr;
    for (const SettingValue &entry : SettingsTable::All) {
        if (name == QLatin1String(entry.name))
            value = &entry;
    }
    // A row with a name unknown to the table fails here, before the pointer is used.
    QVERIFY(value);
    // Goes through the general setter, which takes the text as it is; the typed setters could not
    // produce forms such as "8.5" or "maybe".
    if (!stored.isNull())
        QVERIFY(Settings::setText(*m_store, *value, stored));
    QVERIFY(read(*m_store));
}

QTEST_GUILESS_MAIN(TestSettingsTable)
#include "tst_settingstable.moc"
