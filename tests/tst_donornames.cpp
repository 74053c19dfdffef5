#include "catalogue/donornames.h"
#include "core/textfile.h"
#include "testsandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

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
    void unreadableFileIsLeftAlone();
    void ownNameEntry();
    void remember_data();
    void remember();
    void sameNameInTwoRuns();

private:
    QString namesPath() const { return m_sandbox->filePath(QString::fromLatin1(OtherNamesFileName)); }
    void useFixture(const QString &name);

    std::optional<TestSandbox> m_sandbox;
};

void TestDonorNames::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
}

void TestDonorNames::cleanup()
{
    m_sandbox.reset();
}

void TestDonorNames::useFixture(const QString &name)
{
    QVERIFY(QFile::copy(QStringLiteral(ALVORA_TEST_DATA "/names/") + name, namesPath()));
    QFile::setPermissions(namesPath(), QFile::ReadOwner | QFile::WriteOwner);
}

void TestDonorNames::readsFileInOrder()
{
    useFixture(QStringLiteral("othernames.dat"));
    // The empty line stays an (empty) name; the last line end adds none.
    QCOMPARE(ReadOtherNames(), (QStringList{QStringLiteral("Jane Roe"), QString(), QStringLiteral("ACME Corp")}));
}

void TestDonorNames::missingFileGivesNoNames()
{
    QCOMPARE(ReadOtherNames(), QStringList());
}

void TestDonorNames::appendCreatesFile()
{
    QVERIFY(AppendOtherName(QStringLiteral("Jane Roe")));
    QVERIFY(AppendOtherName(QStringLiteral("Jos\u00e9 Ruiz")));
    QCOMPARE(*TextFile::readBytes(namesPath()), QByteArray("Jane Roe\r\nJos\xe9 Ruiz\r\n"));
    QCOMPARE(ReadOtherNames(), (QStringList{QStringLiteral("Jane Roe"), QStringLiteral("Jos\u00e9 Ruiz")}));
}

void TestDonorNames::appendAfterUnterminatedLine()
{
    useFixture(QStringLiteral("unterminated.dat"));
    QVERIFY(AppendOtherName(QStringLiteral("Max Mustermann")));
    QCOMPARE(ReadOtherNames(), (QStringList{QStringLiteral("Jane Roe"), QStringLiteral("John Doe"),
                                            QStringLiteral("Max Mustermann")}));
}

void TestDonorNames::nameStaysOneLine()
{
    QVERIFY(AppendOtherName(QStringLiteral("Ann\r\nLee\nX")));
    QCOMPARE(ReadOtherNames(), QStringList{QStringLiteral("Ann Lee X")});
}

void TestDonorNames::unreadableFileIsLeftAlone()
{
    // A folder in the file's place cannot be read: nothing is replaced.
    QVERIFY(QDir(m_sandbox->path()).mkdir(QString::fromLatin1(OtherNamesFileName)));
    QVERIFY(!AppendOtherName(QStringLiteral("Jane Roe")));
    QCOMPARE(ReadOtherNames(), QStringList());
}

void TestDonorNames::ownNameEntry()
{
    QCOMPARE(OwnNameEntry(QString()), QStringLiteral("--"));
    QCOMPARE(OwnNameEntry(QStringLiteral("Ann Lee")), QStringLiteral("Ann Lee"));
}

void TestDonorNames::remember_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("remembered");

    const QStringList known = {QStringLiteral("Ann Lee"), QStringLiteral("Jane Roe")};
    QTest::newRow("new name") << QStringLiteral("Bob Ray") << known << true;
    QTest::newRow("already listed") << QStringLiteral("Jane Roe") << known << false;
    QTest::newRow("own name") << QStringLiteral("Ann Lee") << known << false;
    QTest::newRow("empty") << QString() << known << false;
    QTest::newRow("no own name yet") << QStringLiteral("Bob Ray") << QStringList{QStringLiteral("--")} << false;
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
        const QStringList items = QStringList{QStringLiteral("Ann Lee")} + ReadOtherNames();
        if (ShouldRememberName(name, items))
            QVERIFY(AppendOtherName(name));
    }
    QCOMPARE(ReadOtherNames(), QStringList{name});
}

QTEST_APPLESS_MAIN(TestDonorNames)
#include "tst_donornames.moc"
