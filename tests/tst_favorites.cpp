// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/favorites.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/settings.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <map>
#include <optional>

namespace {

using Col = OrganizationModel::Column;

// Rows: 0 Europe, 1 Red Help, 2 Helpers Red, 3 Asia, 4 Red Help, 5 Kids - First,
// 6 Africa, 7 Water Now, 8 Wells & Pumps.
const QByteArray Catalogue(";VARNO1.0023\r\n"
                           "[Europe]\r\n"
                           "00000042 Red Help, Humanitarian aid\r\n"
                           "00000043 Helpers Red, Health\r\n"
                           "[Asia]\r\n"
                           "00000050 Red Help, Relief\r\n"
                           "00000051 Kids - First, Children\r\n"
                           "[Africa]\r\n"
                           "00000060 Water Now, Water\r\n"
                           "00000061 Wells & Pumps, Water\r\n");

// Parses the text into a new store and hands it over to the model, replacing the former rows. Row
// numbers taken before the call no longer apply afterwards.
void fill(OrganizationModel &model, const QByteArray &text)
{
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(text, *store);
    model.reset(std::move(store));
}

QString key()
{
    return QString::fromLatin1(FavoritesKey);
}

// Reads one raw value past the Favorites class, so tests see exactly what is stored. An empty name
// gives the count, and a missing value is expected to read as an empty string.
QString stored(const SettingsStore &settings, const QString &name)
{
    return settings.read(SettingsRoot::CurrentUser, key(), name);
}

// Writes the stored layout by hand: the count under the empty name, the captions under " 1", " 2"
// and so on, with a leading space. The count is a separate argument so that it can disagree with
// the number of captions, as in " 4000000000" with two.
void storeRaw(const SettingsStore &settings, const QString &count, const QStringList &captions)
{
    settings.write(SettingsRoot::CurrentUser, key(), QString(), count);
    for (int i = 0; i < captions.size(); ++i)
        settings.write(SettingsRoot::CurrentUser, key(), QStringLiteral(" %1").arg(i + 1), captions.at(i));
}

// Keeps the order of the entries, so comparing the result also checks the order of the favourites.
QStringList captionsOf(const Favorites &favorites)
{
    QStringList captions;
    for (const FavoriteEntry &entry : favorites.entries())
        captions.append(entry.caption);
    return captions;
}

} // namespace

// Tests the favourites from stored captions to menu, selection, removal and distribution. A
// favourite is stored as "name - country" and has to be matched to a catalogue row on loading, so
// most tests store captions by hand, load a Favorites object on the sample model and compare its
// entries with the raw settings. Several then load a second object from the same settings to stand
// for the next start. Menu indexes count from 1, because item 0 is a hidden template, while model
// rows count from 0.
class TestFavorites final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findRow_data();
    void findRow();
    void findRowsAtOnce();
    void load_data();
    void load();
    void unreadableCatalogueKeepsStore_data();
    void unreadableCatalogueKeepsStore();
    void add_data();
    void add();
    void choose();
    void remove_data();
    void remove();
    void removeModeMenuStates();
    void distribute();
    void shares_data();
    void shares();

private:
    std::optional<TestSandbox> m_sandbox;
    // Declared after the sandbox, so it is also destroyed before it. The Favorites objects refer
    // to this model and live inside the test functions, so they are gone by the time cleanup()
    // runs.
    std::optional<OrganizationModel> m_model;
};

void TestFavorites::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_model.emplace();
    fill(*m_model, Catalogue);
}

void TestFavorites::cleanup()
{
    // Torn down in the reverse order of init().
    m_model.reset();
    m_sandbox.reset();
}

void TestFavorites::findRow_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("row");

    // Red Help exists in two countries, so the country part of the caption decides between row 1
    // and row 4.
    QTest::newRow("first country") << "Red Help - Europe" << 1;
    QTest::newRow("same name, other country") << "Red Help - Asia" << 4;
    // The name itself holds " - ". Splitting at the first separator would look for "Kids" in a
    // country "First - Asia" and find nothing.
    QTest::newRow("separator inside the name") << "Kids - First - Asia" << 5;
    QTest::newRow("exact case only") << "red help - Europe" << -1;
    QTest::newRow("no separator") << "Red Help" << -1;
    QTest::newRow("not in that country") << "Water Now - Europe" << -1;
    QTest::newRow("unknown country") << "Red Help - Oceania" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestFavorites::findRow()
{
    QFETCH(QString, caption);
    QFETCH(int, row);
    QCOMPARE(FindFavoriteRow(*m_model, caption), row);
    // The bulk search must agree with the single one, including -1 for a caption that is not
    // found.
    QCOMPARE(FindFavoriteRows(*m_model, {caption}), QList<int>{row});
}

// Many favourites found in one walk land where each found alone lands:
// countries that come twice, names that hold the separator, names empty or
// outside Latin-1, rows before the first country and past a row without text.
void TestFavorites::findRowsAtOnce()
{
    // Rows count from 0 with Lost, since the version line takes none. The first Europe is row 1
    // and Red Help row 2, the empty country heading takes row 3, the second Europe is row 8 and
    // Water row 9. The last line has neither comma nor line end.
    const QByteArray twice(";VARNO1\r\n"
                           "00000001 Lost, Before any country\r\n"
                           "[Europe]\r\n"
                           "00000042 Red Help, Aid\r\n"
                           "[]\r\n"
                           "00000043 Helpers, Aid\r\n"
                           "[Asia]\r\n"
                           "00000050 Red Help, Aid\r\n"
                           "00000051 A - B, Aid\r\n"
                           "[Europe]\r\n"
                           "00000060 Water, Aid\r\n"
                           "00000061 Red Help, Aid\r\n"
                           "00000062 , No name\r\n"
                           "[A]\r\n"
                           "00000070 B - Asia, Aid\r\n"
                           "00000071 Caf\xE9, Aid\r\n"
                           "00000072 No comma");
    fill(*m_model, twice);
    // Adds a third Europe block below the row without a comma, so the walk has to go on past that
    // row to find Late. The lambda gives the new store to the model.
    QVERIFY(m_model->appendRows([] {
        auto more = std::make_unique<RowStore>();
        ParseCatalogue("[Europe]\r\n00000080 Late, Aid\r\n00000081 Water, Aid\r\n", *more);
        return more;
    }()));
    // One caption appears twice, to show that a repeated request gets its answer in both places.
    // The euro sign lies outside Latin-1, so that caption must not be mistaken for the similar
    // name that is present.
    const QStringList captions{"Red Help - Europe", "Water - Europe", "Helpers - Europe", "A - B - Asia",
                               "B - Asia - A", "Lost - Before any country", " - Europe", "Late - Europe",
                               QString::fromLatin1("Caf\xE9 - A"), QString::fromUtf8("Caf\u00e9\u20ac - A"),
                               "Red Help - Asia", "Red Help - Europe", "Nobody - Europe", "Red Help", ""};
    // The single search serves as the reference; the bulk result has to match it position by
    // position.
    QList<int> oneByOne;
    for (const QString &caption : captions)
        oneByOne.append(FindFavoriteRow(*m_model, caption));
    QCOMPARE(FindFavoriteRows(*m_model, captions), oneByOne);
    // Fixed rows catch an error that both searches share. The first match counts: 2 rather than
    // the Red Help in the second Europe block, and 9 rather than the Water appended later.
    QCOMPARE(oneByOne.first(), 2);
    QCOMPARE(oneByOne.at(1), 9);
}

void TestFavorites::load_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("all found")
        << " 3" << QStringList{"Water Now - Africa", "Red Help - Asia", "Wells & Pumps - Africa"}
        << QStringList{"Water Now - Africa", "Red Help - Asia", "Wells & Pumps - Africa"} << false;
    // The gap must close: Water Now moves from slot 3 to slot 2, and the store is rewritten to
    // match.
    QTest::newRow("stale second dropped and renumbered")
        << " 3" << QStringList{"Red Help - Europe", "Gone Away - Europe", "Water Now - Africa"}
        << QStringList{"Red Help - Europe", "Water Now - Africa"} << true;
    QTest::newRow("renamed organization dropped")
        << " 1" << QStringList{"Red Help Old - Europe"} << QStringList{} << true;
    // "1" without the leading space still means one, so the second caption is ignored. As nothing
    // was dropped, the count text stays "1" and is not changed to " 1".
    QTest::newRow("count read by its value")
        << "1" << QStringList{"Red Help - Europe", "Water Now - Africa"}
        << QStringList{"Red Help - Europe"} << false;
    // Without a usable count no caption is read, and the store is left alone. The same holds for a
    // word or a negative number in the next two rows.
    QTest::newRow("no count") << "" << QStringList{"Red Help - Europe"} << QStringList{} << false;
    QTest::newRow("count not a number") << "many" << QStringList{"Red Help - Europe"} << QStringList{} << false;
    QTest::newRow("negative count") << "-3" << QStringList{"Red Help - Europe"} << QStringList{} << false;
    // The count exceeds the 32-bit signed limit of 2147483647. Reading has to stop at the captions
    // that exist, and the count is then corrected to " 2".
    QTest::newRow("count far too big")
        << " 4000000000" << QStringList{"Red Help - Europe", "Water Now - Africa"}
        << QStringList{"Red Help - Europe", "Water Now - Africa"} << true;
}

void TestFavorites::load()
{
    QFETCH(QString, count);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, kept);
    QFETCH(bool, rewritten);

    storeRaw(m_sandbox->settings(), count, captions);
    Favorites favorites(*m_model, m_sandbox->settings());
    favorites.load();

    QCOMPARE(captionsOf(favorites), kept);
    if (rewritten) {
        QCOMPARE(stored(m_sandbox->settings(), QString()), QStringLiteral(" %1").arg(kept.size()));
        QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), kept);
        // After the list shrinks, the slot behind the last entry must be empty. With two of three
        // kept, " 3" must be gone.
        QCOMPARE(stored(m_sandbox->settings(), QStringLiteral(" %1").arg(kept.size() + 1)), QString());
    } else {
        // An untouched store keeps the count exactly as it was written, even "many" or "-3".
        QCOMPARE(stored(m_sandbox->settings(), QString()), count);
    }
    // The menu: the hidden template, then the favourites with their ids.
    const FavoritesMenu menu = favorites.menu();
    QCOMPARE(menu.items.size(), kept.size() + 1);
    QCOMPARE(menu.items.first(), (FavoriteMenuItem{0, QString(), QString(), false, QString()}));
    for (int i = 0; i < kept.size(); ++i) {
        const FavoriteMenuItem &item = menu.items.at(i + 1);
        QCOMPARE(item.index, i + 1);
        QCOMPARE(item.caption, kept.at(i));
        // A single ampersand in a menu text marks the shortcut letter, so it is doubled for
        // display. The caption keeps the plain form, because it is what the row is looked up by.
        QCOMPARE(item.menuText, QString(kept.at(i)).replace(QLatin1Char('&'), QLatin1String("&&")));
        QVERIFY(item.visible);
        // The tag carries the organization's id from the catalogue row.
        QCOMPARE(item.tag, m_model->cell(FindFavoriteRow(*m_model, kept.at(i)), Col::ColId));
    }
    // Follows the stored count rather than the entries kept: with count 1 and its one caption
    // dropped, the command is still enabled.
    QCOMPARE(menu.removeEnabled, !captions.isEmpty() && Numbers::readValue(count) >= 1);
    QVERIFY(!menu.cancelRemoveEnabled);
}

void TestFavorites::unreadableCatalogueKeepsStore_data()
{
    QTest::addColumn<QByteArray>("catalogue");   // "folder": a folder in its place; empty: none
    QTest::addColumn<QStringList>("kept");

    const QStringList both{"Red Help - Europe", "Water Now - Africa"};
    QTest::newRow("missing") << QByteArray() << both;
    QByteArray noise;
    // A fixed formula instead of a random source gives the same bytes on each run, so a failure
    // can be repeated.
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << noise << both;
    QTest::newRow("a folder in its place") << QByteArray("folder") << both;
    // Ends after "[Afr", so the Africa heading is incomplete and Water Now is absent because of
    // the cut, not because it left.
    QTest::newRow("cut in a country line") << Catalogue.left(Catalogue.indexOf("[Africa]") + 4) << both;
    // Ends after "Wat": the country is complete this time, but the entry is not.
    QTest::newRow("cut in an entry") << Catalogue.left(Catalogue.indexOf("Water Now") + 3) << both;
    // Water Now is taken out as well; a text without its version line must still not count as
    // proof that the organization left.
    QTest::newRow("no version line") << Catalogue.mid(Catalogue.indexOf("[Europe]")).replace("00000060 Water Now, Water\r\n", "")
                                     << both;
    // The counterpart to the rows above: a whole catalogue is believed, so the missing
    // organization's favourite is dropped from the store.
    QTest::newRow("whole, one organization gone")
        << QByteArray(Catalogue).replace("00000060 Water Now, Water\r\n", "") << QStringList{"Red Help - Europe"};
}

// The favourites of an organization that has left the catalogue go; a
// catalogue that could not be read whole says nothing about who left, so
// the store stays as it was.
void TestFavorites::unreadableCatalogueKeepsStore()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QStringList, kept);

    m_sandbox->useDataFolder();
    const QString path = m_sandbox->dataPaths().donorFile(QStringLiteral("sharedb.dat"));
    // The word "folder" asks for a directory at the file's path, and an empty array leaves the
    // path unused.
    if (catalogue == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (!catalogue.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(catalogue), catalogue.size());
    }
    // This local list hides the helper function stored() for the rest of the test.
    const QStringList stored{"Red Help - Europe", "Water Now - Africa"};
    storeRaw(m_sandbox->settings(), " 2", stored);
    // A separate model, filled through the file loader, because the sample model from init() did
    // not come from a file and is complete.
    OrganizationModel model;
    LoadCatalogue(m_sandbox->dataPaths(), model);
    Favorites favorites(model, m_sandbox->settings());
    favorites.load();
    QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), kept);

    // A favourite added or removed meanwhile leaves the ones not shown.
    if (kept == stored && favorites.count() == 1) {
        QCOMPARE(favorites.add(2), Favorites::AddResult::Added);
        // The hidden Water Now keeps its slot, and the new favourite goes behind it.
        QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), stored + QStringList{"Helpers Red - Europe"});
        favorites.startRemove();
        QCOMPARE(favorites.choose(1).kind, FavoriteChoice::Kind::Removed);
        // Index 1 refers to the favourites shown. Removing it must not take the hidden one along,
        // although that one now comes first in the store.
        QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), (QStringList{"Water Now - Africa", "Helpers Red - Europe"}));
        QCOMPARE(favorites.count(), 1);
    }
}

void TestFavorites::add_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QStringList>("captions");

    using R = Favorites::AddResult;
    QTest::newRow("one") << QList<int>{7} << QList<int>{int(R::Added)} << QStringList{"Water Now - Africa"};
    // A second add of the same row is reported as AlreadyThere and stores nothing more.
    QTest::newRow("twice gives one") << QList<int>{1, 1} << QList<int>{int(R::Added), int(R::AlreadyThere)}
                                     << QStringList{"Red Help - Europe"};
    // Favourites stay in the order they were added, not in catalogue order: row 4 comes before row
    // 1.
    QTest::newRow("same name, two countries")
        << QList<int>{4, 1} << QList<int>{int(R::Added), int(R::Added)}
        << QStringList{"Red Help - Asia", "Red Help - Europe"};
    // Row 3 is the Asia heading. Headings, -1 for no selection and 9, one past the last row 8, are
    // refused alike.
    QTest::newRow("country row") << QList<int>{3} << QList<int>{int(R::NotAnOrganization)} << QStringList{};
    QTest::newRow("no row selected") << QList<int>{-1} << QList<int>{int(R::NotAnOrganization)} << QStringList{};
    QTest::newRow("past the end") << QList<int>{9} << QList<int>{int(R::NotAnOrganization)} << QStringList{};
}

void TestFavorites::add()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, results);
    QFETCH(QStringList, captions);

    Favorites favorites(*m_model, m_sandbox->settings());
    favorites.load();
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(int(favorites.add(rows.at(i))), results.at(i));
    QCOMPARE(captionsOf(favorites), captions);
    // Adding writes to the settings at once; no separate save is called.
    QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), captions);
    QCOMPARE(favorites.menu().removeEnabled, !captions.isEmpty());

    // What was added is what the next start finds.
    Favorites again(*m_model, m_sandbox->settings());
    again.load();
    QCOMPARE(again.entries(), favorites.entries());
}

void TestFavorites::choose()
{
    storeRaw(m_sandbox->settings(), " 3", {"Red Help - Asia", "Kids - First - Asia", "Red Help - Europe"});
    Favorites favorites(*m_model, m_sandbox->settings());
    favorites.load();
    QCOMPARE(favorites.count(), 3);

    QCOMPARE(favorites.choose(1).row, 4);
    QCOMPARE(favorites.choose(2).row, 5);
    const FavoriteChoice third = favorites.choose(3);
    QCOMPARE(third.kind, FavoriteChoice::Kind::Selected);
    QCOMPARE(third.row, 1);
    // Index 0 is the hidden template and 4 lies behind the last of three, so neither selects
    // anything.
    QCOMPARE(favorites.choose(0).kind, FavoriteChoice::Kind::NotFound);
    QCOMPARE(favorites.choose(4).kind, FavoriteChoice::Kind::NotFound);

    // A new catalogue without the organization's id: nothing is selected.
    fill(*m_model, QByteArray("[Asia]\r\n00000099 Red Help, Relief\r\n"));
    // The caption "Red Help - Asia" would still match this catalogue, but the id is now 00000099
    // instead of 00000050. choose() therefore goes by the id, and it sees the new rows through the
    // model it refers to.
    QCOMPARE(favorites.choose(1).kind, FavoriteChoice::Kind::NotFound);
}

void TestFavorites::remove_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("left");

    const QStringList three{"Red Help - Europe", "Helpers Red - Europe", "Water Now - Africa"};
    QTest::newRow("middle of three") << three << 2 << QStringList{"Red Help - Europe", "Water Now - Africa"};
    QTest::newRow("first of three") << three << 1 << QStringList{"Helpers Red - Europe", "Water Now - Africa"};
    QTest::newRow("last of three") << three << 3 << QStringList{"Red Help - Europe", "Helpers Red - Europe"};
    QTest::newRow("the only one") << QStringList{"Red Help - Asia"} << 1 << QStringList{};
}

void TestFavorites::remove()
{
    QFETCH(QStringList, captions);
    QFETCH(int, index);
    QFETCH(QStringList, left);

    storeRaw(m_sandbox->settings(), QStringLiteral(" %1").arg(captions.size()), captions);
    Favorites favorites(*m_model, m_sandbox->settings());
    favorites.load();
    // Must come before choose(), which otherwise selects the favourite instead of removing it.
    favorites.startRemove();
    QCOMPARE(favorites.choose(index).kind, FavoriteChoice::Kind::Removed);

    QCOMPARE(captionsOf(favorites), left);
    QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), left);
    QCOMPARE(stored(m_sandbox->settings(), QString()), QStringLiteral(" %1").arg(left.size()));
    // Whichever entry goes, the later ones move up, so it is the old last slot that has to be
    // empty.
    QCOMPARE(stored(m_sandbox->settings(), QStringLiteral(" %1").arg(captions.size())), QString());
    QCOMPARE(favorites.menu().items.size(), left.size() + 1);
    // Remove mode lasts for one removal; the next click selects again.
    QVERIFY(!favorites.removeMode());
}

void TestFavorites::removeModeMenuStates()
{
    storeRaw(m_sandbox->settings(), " 2", {"Red Help - Europe", "Water Now - Africa"});
    Favorites favorites(*m_model, m_sandbox->settings());
    favorites.load();
    FavoritesMenu menu = favorites.menu();
    QVERIFY(menu.removeEnabled && !menu.cancelRemoveEnabled);

    favorites.startRemove();
    menu = favorites.menu();
    // The two commands take turns: while remove mode is on, just the cancel command is enabled.
    QVERIFY(favorites.removeMode() && !menu.removeEnabled && menu.cancelRemoveEnabled);

    favorites.cancelRemove();
    menu = favorites.menu();
    QVERIFY(!favorites.removeMode() && menu.removeEnabled && !menu.cancelRemoveEnabled);
    // Once cancelled, a click selects again and removes nothing.
    QCOMPARE(favorites.choose(2).kind, FavoriteChoice::Kind::Selected);
    QCOMPARE(favorites.count(), 2);
}

// The plan names the rows; the share is the session's.
void TestFavorites::distribute()
{
    Favorites favorites(*m_model, m_sandbox->settings());
    QVERIFY(!favorites.planDistribution());   // no favourites: nothing

    storeRaw(m_sandbox->settings(), " 3", {"Red Help - Europe", "Red Help - Asia", "Water Now - Africa"});
    favorites.load();
    std::optional<DistributionPlan> plan = favorites.planDistribution();
    QVERIFY(plan);
    QCOMPARE(plan->rowsToClear, (QList<int>{1, 4, 7}));
    // With each favourite found, both lists hold the same rows, in favourite order.
    QCOMPARE(plan->favouriteRows, (QList<int>{1, 4, 7}));

    // A favourite that left the list still counts, without a row.
    fill(*m_model, QByteArray("[Europe]\r\n00000042 Red Help, Humanitarian aid\r\n"
                              "[Africa]\r\n00000060 Water Now, Water\r\n"));
    plan = favorites.planDistribution();
    QVERIFY(plan);
    // In the new catalogue Red Help is row 1 and Water Now row 3. A favourite without a row has
    // nothing to clear, so it is left out here, while the list below keeps -1 in its place so that
    // positions still match the favourites.
    QCOMPARE(plan->rowsToClear, (QList<int>{1, 3}));
    QCOMPARE(plan->favouriteRows, (QList<int>{1, -1, 3}));
}

void TestFavorites::shares_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("storedShares");   // null: none stored
    QTest::addColumn<QString>("action");         // "", "set", "remove", "add"
    QTest::addColumn<QList<int>>("argument");    // the shares; the index; the row
    QTest::addColumn<QList<int>>("shares");
    QTest::addColumn<QString>("storedAfter");    // null: the stored shares unchanged

    const QStringList three{"Red Help - Europe", "Red Help - Asia", "Water Now - Africa"};
    // A null string, which isNull() tells apart from "". Null means nothing stored or nothing
    // changed, while "" means the value has become empty.
    const QString none;
    QTest::newRow("none stored: all 1") << three << none << "" << QList<int>() << QList<int>{1, 1, 1} << none;
    // Shares are stored as "share:caption" joined by "|". A share of 1 is the default and is not
    // written, so Red Help - Europe does not appear.
    QTest::newRow("set 1/2/3") << three << none << "set" << QList<int>{1, 2, 3} << QList<int>{1, 2, 3}
                               << "2:Red Help - Asia|3:Water Now - Africa";
    // Once all shares are 1 nothing is left to write, and the old entry has to disappear from the
    // value.
    QTest::newRow("set back to 1") << three << "5:Red Help - Europe" << "set" << QList<int>{1, 1, 1}
                                   << QList<int>{1, 1, 1} << "";
    // Shares set by the caller are brought into 1 to 1000: 0 and -7 become 1, and 5000 becomes
    // 1000.
    QTest::newRow("set out of range") << three << none << "set" << QList<int>{0, 5000, -7} << QList<int>{1, 1000, 1}
                                      << "1000:Red Help - Asia";
    // Two shares for three favourites are refused as a whole, and the stored 5 stays in force.
    QTest::newRow("set with a wrong count") << three << "5:Red Help - Europe" << "set" << QList<int>{2, 3}
                                            << QList<int>{5, 1, 1} << none;
    QTest::newRow("stored 5/3/2") << three << "5:Red Help - Europe|3:Red Help - Asia|2:Water Now - Africa" << ""
                                  << QList<int>() << QList<int>{5, 3, 2} << none;
    // A bad stored share falls back to 1 and is not clamped: 1001 gives 1, not 1000. Loading
    // leaves the stored text as it is.
    QTest::newRow("stored badly") << three << "0:Red Help - Europe|x:Red Help - Asia|1001:Water Now - Africa|junk"
                                  << "" << QList<int>() << QList<int>{1, 1, 1} << none;
    // The remaining shares stay with their captions, so the 3 moves to the front with Red Help -
    // Asia.
    QTest::newRow("removed: its share goes") << three << "5:Red Help - Europe|3:Red Help - Asia" << "remove"
                                             << QList<int>{1} << QList<int>{3, 1} << "3:Red Help - Asia";
    // The stored 9 belongs to a caption that was no favourite. Adding it must not bring the old
    // share back, and the leftover is removed from the value.
    QTest::newRow("added: starts at 1") << QStringList{"Red Help - Europe"} << "4:Red Help - Europe|9:Water Now - Africa"
                                        << "add" << QList<int>{7} << QList<int>{4, 1} << "4:Red Help - Europe";
    // A caption dropped on loading takes its share along, and the value is rewritten without it.
    QTest::newRow("left the catalogue: share dropped")
        << QStringList{"Gone - Europe", "Red Help - Europe"} << "4:Gone - Europe|2:Red Help - Europe" << ""
        << QList<int>() << QList<int>{2} << "2:Red Help - Europe";
}

// Shares are kept by caption in a value of their own: the favourites' own
// values stay as they are for a program that knows nothing of shares.
void TestFavorites::shares()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, storedShares);
    QFETCH(QString, action);
    QFETCH(QList<int>, argument);
    QFETCH(QList<int>, shares);
    QFETCH(QString, storedAfter);

    storeRaw(m_sandbox->settings(), QStringLiteral(" %1").arg(captions.size()), captions);
    if (!storedShares.isNull())
        QVERIFY(Setting::write(m_sandbox->settings(), "FavoriteShares", storedShares));
    Favorites favorites(*m_model, m_sandbox->settings());
    favorites.load();
    // Read after load(), so captions that have left the catalogue are already gone from the
    // expectation.
    QStringList expectedCaptions = Favorites::storedCaptions(m_sandbox->settings());
    if (action == QLatin1String("set")) {
        // setShares() reports success only when there is one share per favourite.
        QCOMPARE(favorites.setShares(argument), argument.size() == favorites.count());
    } else if (action == QLatin1String("remove")) {
        favorites.startRemove();
        QCOMPARE(favorites.choose(argument.first()).kind, FavoriteChoice::Kind::Removed);
        // Menu indexes start at 1 and list positions at 0.
        expectedCaptions.removeAt(argument.first() - 1);
    } else if (action == QLatin1String("add")) {
        QCOMPARE(favorites.add(argument.first()), Favorites::AddResult::Added);
        expectedCaptions.append(FavoriteCaptionForRow(*m_model, argument.first()));
    }
    QCOMPARE(favorites.shares(), shares);
    // The plan carries the same shares in the same order, widened to 64 bits.
    QCOMPARE(favorites.planDistribution()->shares, QList<qint64>(shares.begin(), shares.end()));
    // A null expectation stands for the value as it was before. Where none was stored, null
    // compares equal to the empty string that is read back.
    QCOMPARE(Setting::read(m_sandbox->settings(), "FavoriteShares"), storedAfter.isNull() ? storedShares : storedAfter);
    // Read again as at the next start.
    Favorites again(*m_model, m_sandbox->settings());
    again.load();
    QCOMPARE(again.shares(), shares);
    QCOMPARE(Favorites::storedCaptions(m_sandbox->settings()), expectedCaptions);
    // The count must still match the captions alone, whatever happened to the shares.
    QCOMPARE(stored(m_sandbox->settings(), QString()), QStringLiteral(" %1").arg(expectedCaptions.size()));
}

QTEST_APPLESS_MAIN(TestFavorites)
#include "tst_favorites.moc"
