// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/donornames.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

// Checks how other donors' names are read from and appended to the names file, and when a typed
// name is worth keeping. init() gives each test a fresh sandbox with its own data folder, so a
// test starts without a names file. Tests put bytes there by fixture, by direct write or through
// AppendOtherName(), then read back with ReadOtherNames(). Several also compare the raw bytes,
// because encoding, line ends and refused lines must survive untouched.
class TestDonorNames final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsFileInOrder();
    void missingFileGivesNoNames();
    void appendCreatesFile();
    void appendAfterUnterminatedLine();
    void nameStaysOneLine();
    void linesNoNameMayBeAreLeftOut_data();
    void linesNoNameMayBeAreLeftOut();
    void hugeLineKeepsTheOtherNames();
    void nameNoFromMayBeIsNotAppended_data();
    void nameNoFromMayBeIsNotAppended();
    void unreadableFileIsLeftAlone();
    void ownNameEntry();
    void remember_data();
    void remember();
    void sameNameInTwoRuns();

private:
    // Dereferences the optional, so it may be called only between init() and cleanup(). Tests
    // write here and expect the functions given dataPaths() to work on this same file.
    QString namesPath() const { return m_sandbox->filePath(QString::fromLatin1(OtherNamesFileName)); }
    void useFixture(const QString &name);

    // Optional so that init() can build a new sandbox per test and cleanup() can destroy it before
    // the next one.
    std::optional<TestSandbox> m_sandbox;
};

void TestDonorNames::init()
{
    m_sandbox.emplace();
    // A failure in init() makes Qt Test skip the test function, so no test runs on an invalid
    // sandbox.
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
}

void TestDonorNames::cleanup()
{
    m_sandbox.reset();
}

void TestDonorNames::useFixture(const QString &name)
{
    // QFile::copy() refuses to overwrite, so a fixture has to be put in place before the names
    // file exists.
    QVERIFY(QFile::copy(QStringLiteral(ALVORA_TEST_DATA "/names/") + name, namesPath()));
    // The copy takes over the permissions of its source; without this a read-only source tree
    // would make the later append fail.
    QFile::setPermissions(namesPath(), QFile::ReadOwner | QFile::WriteOwner);
}

void TestDonorNames::readsFileInOrder()
{
    useFixture(QStringLiteral("othernames.dat"));
    // The empty line stays an (empty) name; the last line end adds none.
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), (QStringList{QStringLiteral("Jane Roe"), QString(), QStringLiteral("ACME Corp")}));
}

void TestDonorNames::missingFileGivesNoNames()
{
    // init() leaves no names file behind, so this is the first-start case: an empty list, not an
    // error.
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), QStringList());
}

void TestDonorNames::appendCreatesFile()
{
    QVERIFY(AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Jane Roe")));
    QVERIFY(AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Jos\u00e9 Ruiz")));
    // Pins the stored form: one byte E9 for the accented letter, and CR LF after the last name
    // too.
    QCOMPARE(*TextFile::readBytes(namesPath()), QByteArray("Jane Roe\r\nJos\xe9 Ruiz\r\n"));
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), (QStringList{QStringLiteral("Jane Roe"), QStringLiteral("Jos\u00e9 Ruiz")}));
}

void TestDonorNames::appendAfterUnterminatedLine()
{
    useFixture(QStringLiteral("unterminated.dat"));
    // The open last line has to be ended first, or John Doe and Max Mustermann would come back as
    // one name.
    QVERIFY(AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Max Mustermann")));
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), (QStringList{QStringLiteral("Jane Roe"), QStringLiteral("John Doe"),
                                            QStringLiteral("Max Mustermann")}));
}

void TestDonorNames::nameStaysOneLine()
{
    // A line break inside a name would split it into several entries. CR LF becomes one space, not
    // two, and the lone LF another, which gives "Ann Lee X".
    QVERIFY(AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Ann\r\nLee\nX")));
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), QStringList{QStringLiteral("Ann Lee X")});
}

void TestDonorNames::linesNoNameMayBeAreLeftOut_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a name") << QByteArray("Bob Ray") << true;
    QTest::newRow("accented") << QByteArray("Jos\xe9 Ruiz") << true;
    QTest::newRow("comma") << QByteArray("Smith, John") << false;
    QTest::newRow("tab") << QByteArray("Bob\tRay") << false;
    // The explicit length 7 counts the NUL (3 + 1 + 3); without it the array would end at "Bob"
    // and the row would test a valid name.
    QTest::newRow("NUL") << QByteArray("Bob\0Ray", 7) << false;
    QTest::newRow("escape") << QByteArray("Bob\x1b[2JRay") << false;
    QTest::newRow("DEL") << QByteArray("Bob\x7f") << false;
    // 0x85 lies in 0x80 to 0x9F, which Latin-1 reserves for control characters, while the E9 of
    // the accented row lies above that range.
    QTest::newRow("C1 control") << QByteArray("Bob\x85Ray") << false;
    // This row and the next pin the limit: 200 characters still pass, 201 do not.
    QTest::newRow("200 characters") << QByteArray(200, 'a') << true;
    QTest::newRow("201 characters") << QByteArray(201, 'a') << false;
}

// A name from the file goes into records as one typed would: one the box
// would refuse is not offered; the file keeps it.
void TestDonorNames::linesNoNameMayBeAreLeftOut()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, kept);
    // The tried line stands between two good names, so a reader that stopped at a bad line would
    // lose ACME Corp and fail.
    const QByteArray bytes = "Jane Roe\r\n" + line + "\r\nACME Corp\r\n";
    QVERIFY(TextFile::writeBytes(namesPath(), bytes));
    // Starts at -1 so that the expected 0 proves the count is written even when nothing is
    // skipped.
    int skipped = -1;
    const QStringList names = ReadOtherNames(m_sandbox->dataPaths(), &skipped);
    QStringList expected{QStringLiteral("Jane Roe")};
    if (kept)
        expected.append(TextFile::decode(line));
    expected.append(QStringLiteral("ACME Corp"));
    QCOMPARE(names, expected);
    QCOMPARE(skipped, kept ? 0 : 1);
    // Leaving a line out of the list must not rewrite the file.
    QCOMPARE(*TextFile::readBytes(namesPath()), bytes);
}

void TestDonorNames::hugeLineKeepsTheOtherNames()
{
    // One name of 17 million characters, stored before names had a length.
    QByteArray bytes = "Jane Roe\r\n";
    bytes += QByteArray(17 * 1000 * 1000, 'x');
    bytes += "\r\nACME Corp\r\n";
    QVERIFY(TextFile::writeBytes(namesPath(), bytes));
    int skipped = 0;
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths(), &skipped), (QStringList{QStringLiteral("Jane Roe"), QStringLiteral("ACME Corp")}));
    QCOMPARE(skipped, 1);
    // Appending has to cope with the huge line as well, and must not disturb the names around it.
    QVERIFY(AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Bob Ray")));
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()),
             (QStringList{QStringLiteral("Jane Roe"), QStringLiteral("ACME Corp"), QStringLiteral("Bob Ray")}));
}

void TestDonorNames::nameNoFromMayBeIsNotAppended_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("comma") << QStringLiteral("Smith, John");
    QTest::newRow("tab") << QStringLiteral("Smith\tJohn");
    // U+202E is the right-to-left override: it is invisible itself but reverses how the text after
    // it is shown.
    QTest::newRow("override") << QStringLiteral("Smith\u202eJohn");
    QTest::newRow("201 characters") << QString(201, QLatin1Char('a'));
}

void TestDonorNames::nameNoFromMayBeIsNotAppended()
{
    QFETCH(QString, name);
    useFixture(QStringLiteral("othernames.dat"));
    // Starting from a filled file lets the test show that a refused name changes no byte, not just
    // that false is returned.
    const QByteArray before = *TextFile::readBytes(namesPath());
    QVERIFY(!AppendOtherName(m_sandbox->dataPaths(), name));
    QCOMPARE(*TextFile::readBytes(namesPath()), before);
}

void TestDonorNames::unreadableFileIsLeftAlone()
{
    // A folder in the file's place cannot be read: nothing is replaced.
    QVERIFY(QDir(m_sandbox->path()).mkdir(QString::fromLatin1(OtherNamesFileName)));
    QVERIFY(!AppendOtherName(m_sandbox->dataPaths(), QStringLiteral("Jane Roe")));
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), QStringList());
}

void TestDonorNames::ownNameEntry()
{
    // An empty own name is listed as "--"; remember_data() uses that same entry for a donor
    // without a name.
    QCOMPARE(OwnNameEntry(QString()), QStringLiteral("--"));
    QCOMPARE(OwnNameEntry(QStringLiteral("Ann Lee")), QStringLiteral("Ann Lee"));
}

void TestDonorNames::remember_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("remembered");

    // Shaped as the test of two runs builds it: the own name first, then the names from the file.
    const QStringList known = {QStringLiteral("Ann Lee"), QStringLiteral("Jane Roe")};
    QTest::newRow("new name") << QStringLiteral("Bob Ray") << known << true;
    QTest::newRow("already listed") << QStringLiteral("Jane Roe") << known << false;
    QTest::newRow("own name") << QStringLiteral("Ann Lee") << known << false;
    QTest::newRow("empty") << QString() << known << false;
    // While the own name is still "--", a typed name is not remembered among the others.
    QTest::newRow("no own name yet") << QStringLiteral("Bob Ray") << QStringList{QStringLiteral("--")} << false;
    // Names are compared with case, so a different spelling counts as a new name.
    QTest::newRow("case differs") << QStringLiteral("jane roe") << known << true;
    QTest::newRow("empty list") << QStringLiteral("Bob Ray") << QStringList() << false;
}

void TestDonorNames::remember()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(bool, remembered);
    QCOMPARE(ShouldRememberName(text, items), remembered);
}

void TestDonorNames::sameNameInTwoRuns()
{
    const QString name = QStringLiteral("Bob Ray");
    for (int run = 0; run < 2; ++run) {
        // Rereading the file stands for a restart. In run 0 the list is just Ann Lee, so Bob Ray
        // is appended; in run 1 he is read back and must not be added twice. The own name also
        // keeps the list from being empty, a case in which nothing is remembered.
        const QStringList items = QStringList{QStringLiteral("Ann Lee")} + ReadOtherNames(m_sandbox->dataPaths());
        if (ShouldRememberName(name, items))
            QVERIFY(AppendOtherName(m_sandbox->dataPaths(), name));
    }
    QCOMPARE(ReadOtherNames(m_sandbox->dataPaths()), QStringList{name});
}

QTEST_APPLESS_MAIN(TestDonorNames)
#include "tst_donornames.moc"
