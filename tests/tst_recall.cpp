// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recall of the last session over the list already loaded: the same
// gifts on the same rows as reading the catalogue file would give.
#include "catalogue/catalogue.h"
#include "catalogue/rowstore.h"
#include "core/textfile.h"
#include "records/history.h"
#include "records/recall.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Catalogue =
    ";VARNO1.0023\r\n"
    "[Argentina]\r\n"
    "10000042,Red Help, Humanitarian aid\r\n"
    "00000043,Zero Lead, Education\r\n"
    "10000044 Blank Separator, Health\r\n"
    "10000042,Second Red Help, Duplicate id\r\n"
    "10000046,, Empty name\r\n"
    "; a comment, with, commas\r\n"
    "[Peru]\r\n"
    "10000047,Last Line, Plain LF\n"
    "10000048,Red Help, Same name as the first\r\n"
    "123456789,Long Id, Nine digits\r\n"
    "10000049,Caf\xe9 \xc9t\xe9, Latin-1\r\n"
    "10000050,Shared, Two names\r\n"
    "10000051,Shared, Two names\r\n";

// Gifts of every kind of id: found, padded, unknown, a comment, a name shared
// with an earlier row, nine digits, Latin-1, and records that cannot be read.
const QString EveryKind = QStringLiteral(
    "08-17-2003,10000042,1.00,Pool,A,0,0,43,2.00,Pool,B,0,0,00000043,3.00,Pool,C,0,1,10000044,4.00,Pool,D,1,0,"
    "10000045,5.00,Pool,E,0,0,10000046,6.00,Pool,F,0,0,99,7.00,Pool,G,0,0,10000047,8.00,Stand-alone,H,1,1,"
    "10000048,9.00,Pool,I,0,0,123456789,10.00,Pool,J,0,0,10000049,11.00,Pool,K,0,0,10000051,12.00,Pool,L,0,0,"
    "10000050,13.00,Pool,Smith, John,0,0,10000047,14.00,Pool,M,0,0");

QString writeCatalogue(QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("sharedb.dat"));
    return TextFile::writeBytes(path, bytes) ? path : QString();
}

QStringList organizationCells(const RowStore &rows)
{
    QStringList cells;
    for (int row = 0; row < rows.size(); ++row)
        cells.append(rows.cell(row, 1));
    return cells;
}

QStringList placements(const std::optional<RecallPlan> &plan)
{
    QStringList out;
    if (!plan)
        return {QStringLiteral("no plan")};
    for (const RecallPlacement &placement : plan->placements)
        out.append(QStringLiteral("%1:%2").arg(placement.row).arg(placement.record.rowRecord()));
    out.append(QStringLiteral("total %1, unreadable %2").arg(plan->total.toPlainText()).arg(plan->unreadable));
    return out;
}

} // namespace

class TestRecall final : public QObject
{
    Q_OBJECT

private slots:
    void sameAsReadingTheFile_data();
    void sameAsReadingTheFile();
    void fileChangedSinceLoading();
};

void TestRecall::sameAsReadingTheFile_data()
{
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QString>("lastSession");
    QTest::addColumn<QString>("overriddenName");   // row 2's Organization cell written over, "" for none

    QTest::newRow("every kind of id") << Catalogue << EveryKind << QString();
    QTest::newRow("only the date") << Catalogue << QStringLiteral("08-17-2003") << QString();
    // The load stops at an entry without a comma; the file goes on.
    QTest::newRow("list stopped loading early") << Catalogue + "10000045,No Type\r\n10000061,Red Help, Aid\r\n"
                                                               "10000062,Later, Aid\r\n"
                                                << EveryKind + QStringLiteral(",10000045,1.00,Pool,A,0,0,"
                                                                              "10000061,2.00,Pool,B,0,0,"
                                                                              "10000062,3.00,Pool,C,0,0")
                                                << QString();
    // Lines the loader reads otherwise than the recall: a short id whose
    // name the loader cuts, and a line too short for a row, which stops
    // the load.
    QTest::newRow("short lines") << QByteArray("[Chile]\r\n10000042,Red Help, Aid\r\n10000043,A, Aid\r\n"
                                               "42,Red Help,x\r\n4,A,B\r\n")
                                 << QStringLiteral("08-17-2003,42,1.00,Pool,A,0,0,4,2.00,Pool,B,0,0") << QString();
    QTest::newRow("cell written over") << Catalogue << EveryKind << QStringLiteral("Shared");
    QTest::newRow("no catalogue lines") << QByteArray() << EveryKind << QString();
}

void TestRecall::sameAsReadingTheFile()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, lastSession);
    QFETCH(QString, overriddenName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeCatalogue(dir, catalogue);
    QVERIFY(!path.isEmpty());
    RowStore rows;
    ParseCatalogue(catalogue, rows);
    if (!overriddenName.isEmpty())
        QVERIFY(rows.setCell(2, 1, overriddenName));

    const auto fromFile = PlanRecall(lastSession, TextFile::decode(catalogue), organizationCells(rows));
    const auto fromList = PlanRecallOnList(lastSession, rows, path);
    QCOMPARE(placements(fromList), placements(fromFile));
}

// A catalogue installed after the list was loaded: the names come from the
// list as loaded, so its rows are found by what they show.
void TestRecall::fileChangedSinceLoading()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RowStore rows;
    ParseCatalogue(QByteArray("[Chile]\r\n10000042,Red Help, Aid\r\n10000043,Blue Help, Aid\r\n"), rows);
    const QString path =
        writeCatalogue(dir, QByteArray("[Chile]\r\n10000042,Red Help Renamed, Aid\r\n10000044,New Help, Aid\r\n"));
    QVERIFY(!path.isEmpty());
    const QString lastSession = QStringLiteral("08-17-2003,10000042,1.00,Pool,A,0,0,10000043,2.00,Pool,B,0,0");
    QCOMPARE(placements(PlanRecallOnList(lastSession, rows, path)),
             (QStringList{"1:10000042,1.00,Pool,A,0,0", "2:10000043,2.00,Pool,B,0,0", "total 3, unreadable 0"}));
}

QTEST_GUILESS_MAIN(TestRecall)
#include "tst_recall.moc"
