// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/config.h"

#include <QFile>
#include <QSet>
#include <QTest>

// The data files that ship with the program must read back cleanly.
class tst_CatalogueShipped final : public QObject
{
    Q_OBJECT

private slots:
    void catalogueParses();
    void entriesAreRecallable();
    void lineEndsAreCrLf_data();
    void lineEndsAreCrLf();
    void countryNamesDecode();

private:
    static QByteArray shipped(const char *name);
};

QByteArray tst_CatalogueShipped::shipped(const char *name)
{
    // ALVORA_SOURCE_DIR must be a string literal, as it is joined with the folder name at compile
    // time. The files are thus read from the source tree and not from an installed copy.
    QFile f(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/") + QLatin1String(name));
    // An unreadable file gives an empty array, so each caller needs a check that fails on empty
    // bytes; a loop over no lines would otherwise pass.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void tst_CatalogueShipped::catalogueParses()
{
    const QByteArray bytes = shipped("sharedb.dat");
    QVERIFY(!bytes.isEmpty());
    // This checks that the header stands at the very start; the call below reads its number.
    QVERIFY(StartsWithCatalogueHeader(bytes));
    const CatalogueHeader header = ReadCatalogueHeader(bytes);
    QCOMPARE(header.status, CatalogueHeader::Status::Found);
    QVERIFY(header.version > 1.0f);

    auto store = std::make_unique<RowStore>();
    const CatalogueParseResult result = ParseCatalogue(bytes, *store);
    QVERIFY(result.complete);
    OrganizationModel model;
    model.reset(std::move(store));

    int organizations = 0;
    QSet<QString> countries, ids;
    for (int r = 0; r < model.count(); ++r) {
        // Countries go into a set, so a name that heads two sections counts once.
        if (model.isCountryRow(r)) {
            countries.insert(model.cell(r, OrganizationModel::ColCountry));
            continue;
        }
        ++organizations;
        QVERIFY2(!model.cell(r, OrganizationModel::ColOrganization).isEmpty(), qPrintable(QString::number(r)));
        QVERIFY(!model.cell(r, OrganizationModel::ColType).isEmpty());
        ids.insert(model.cell(r, OrganizationModel::ColId));
    }
    // With a country in the first row, every entry has a country row somewhere above it.
    QVERIFY(model.isCountryRow(0));
    // A lower bound lets the list grow without a change here, while a file cut short still fails.
    QVERIFY2(organizations >= 400, qPrintable(QString::number(organizations)));
    QVERIFY2(countries.size() >= 30, qPrintable(QString::number(countries.size())));
    // A repeated id enters the set once: 400 entries with one id used twice would give 399.
    QCOMPARE(ids.size(), organizations);   // every id once
}

void tst_CatalogueShipped::entriesAreRecallable()
{
    // The last-session recall finds an entry by the text before the first
    // comma, compared with the id without leading zeros.
    const QList<QByteArray> lines = shipped("sharedb.dat").split('\n');
    int entries = 0;
    for (QByteArray line : lines) {
        // Splitting at LF leaves the CR on each line and an empty piece behind the last one, which
        // is skipped below.
        line.chop(line.endsWith('\r') ? 1 : 0);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('['))
            continue;
        ++entries;
        const QByteArray key = line.left(line.indexOf(','));
        // Must come first: the checks below index the key at 0 and the line at 8.
        QCOMPARE(key.size(), 8);
        // An id such as 00000042 would be compared as 42 and never equal the text in the file.
        QVERIFY2(key.at(0) != '0', line.constData());
        bool ok = false;
        // The round trip finds what toInt() tolerates: " 1000042" converts, but comes back with
        // seven characters.
        QCOMPARE(QByteArray::number(key.toInt(&ok)), key);
        QVERIFY(ok);
        // The name starts at index 9. The search below begins there and must hit later than 9,
        // which rules out an empty name as well as a missing comma, where it returns -1.
        QCOMPARE(line.at(8), ',');
        // Name, comma, blank, type.
        QVERIFY2(line.indexOf(", ", 9) > 9, line.constData());
    }
    QVERIFY(entries >= 400);
}

void tst_CatalogueShipped::lineEndsAreCrLf_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("sharedb.dat") << QByteArray("sharedb.dat");
    QTest::newRow("wlist.res") << QByteArray("wlist.res");
}

void tst_CatalogueShipped::lineEndsAreCrLf()
{
    QFETCH(QByteArray, name);
    const QByteArray bytes = shipped(name.constData());
    // Fails on an unreadable file too, whose bytes are empty and would pass the two counts.
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean that each CR belongs to a pair, and the next check says the same for LF.
    // "a\r\nb\n" has one pair but two LFs and fails there.
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
}

void tst_CatalogueShipped::countryNamesDecode()
{
    // Must precede the read, which takes the word-list key from the configuration.
    SetConfig(AppConfig::defaults());
    const auto names = ReadCountryNames(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/wlist.res"));
    QVERIFY(names.has_value());
    QVERIFY2(names->size() >= 190, qPrintable(QString::number(names->size())));
    QVERIFY(names->contains(QStringLiteral("Korea South")));
    // The card fee spares only this spelling the surcharge for donors abroad.
    QVERIFY(names->contains(QStringLiteral("U.S.A.")));
    QVERIFY(names->contains(QString::fromLatin1("C\xF4te d'Ivoire")));
    // The set drops duplicates, so equal sizes mean that each name occurs once.
    QCOMPARE(QSet<QString>(names->cbegin(), names->cend()).size(), names->size());
    for (const QString &name : *names)
        QVERIFY(!name.isEmpty() && name.trimmed() == name);
}

QTEST_GUILESS_MAIN(tst_CatalogueShipped)
#include "tst_catalogue_shipped.moc"
