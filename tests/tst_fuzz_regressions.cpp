// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the fuzz targets' seed corpus and every kept finding through the
// same entry functions the fuzzers drive, so a mended reader cannot quietly
// break again in a build without libFuzzer.
#include "fuzz/fuzzentries.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>

class TestFuzzRegressions final : public QObject
{
    Q_OBJECT

private slots:
    void foldersNameTargets_data();
    void foldersNameTargets();
    void replay_data();
    void replay();
};

namespace {

const QString fuzzDir = QStringLiteral(ALVORA_FUZZ_DIR);
const QStringList keptKinds{QStringLiteral("corpus"), QStringLiteral("regressions")};

} // namespace

// A finding kept under a misspelt folder would never be replayed.
void TestFuzzRegressions::foldersNameTargets_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : keptKinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestFuzzRegressions::foldersNameTargets()
{
    QFETCH(QString, kind);
    QSet<QString> names;
    for (const FuzzEntry &entry : FuzzEntries())
        names.insert(QString::fromLatin1(entry.name));
    const QStringList folders = QDir(fuzzDir + QLatin1Char('/') + kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders)
        QVERIFY2(names.contains(folder), qPrintable(kind + QLatin1Char('/') + folder));
    if (kind == QLatin1String("corpus")) {
        // Every target has seeds to start from.
        for (const QString &name : names)
            QVERIFY2(folders.contains(name), qPrintable(name));
    }
}

void TestFuzzRegressions::replay_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    for (const FuzzEntry &entry : FuzzEntries()) {
        const QString name = QString::fromLatin1(entry.name);
        for (const QString &kind : keptKinds) {
            const QDir dir(fuzzDir + QLatin1Char('/') + kind + QLatin1Char('/') + name);
            for (const QString &file : dir.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(kind + QLatin1Char('/') + name + QLatin1Char('/') + file))
                    << name << dir.filePath(file);
        }
    }
}

void TestFuzzRegressions::replay()
{
    QFETCH(QString, target);
    QFETCH(QString, path);
    const FuzzEntry *entry = FindFuzzEntry(target.toStdString());
    QVERIFY(entry);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray input = file.readAll();
    // A broken reader aborts inside; returning is the pass.
    QCOMPARE(entry->run(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size())), 0);
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzz_regressions.moc"
