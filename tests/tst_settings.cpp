// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/commandline.h"
#include "core/config.h"
#include "core/inidocument.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "readonlyfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Checks settings storage, the INI parser, text file helpers, command line parsing and the choice
// of data folder against real files in a temporary folder. Qt Test runs init() before each test
// and each data row, so a test starts with an empty folder, a new store over it and the default
// configuration. A method ending in _data supplies the rows that the test of the same name
// fetches. Many tests write raw bytes and read them through the store, or the reverse, with
// QSettings as the reference for the file format. The same binary also serves as a writer process,
// which main() decides before Qt Test sees the arguments.
class TestSettings final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingReadsEmpty();
    void roundTrip_data();
    void roundTrip();
    void sameFileAsQSettings_data();
    void sameFileAsQSettings();
    void editKeepsOtherLines();
    void unreadableFileIsNotReplaced();
    void userFileIsPrivate();
    void readsLikeQSettings_data();
    void readsLikeQSettings();
    void damagedLineCostsOnlyItself_data();
    void damagedLineCostsOnlyItself();
    void earlierNameFormStillReads_data();
    void earlierNameFormStillReads();
    void parallelWritersLoseNothing_data();
    void parallelWritersLoseNothing();
    void otherTypesReadEmpty();
    void rootsAreSeparate();
    void platformStoreRootsAreSeparate();
    void favoritesSubkeySurvives();
    void deleteKeyRemovesSubkeyOnly();
    void timeout_data();
    void timeout();
    void commandLineOverrides();
    void settingOverridesBuiltInKey();
    void dataFolderOption();
    void dataFolderFallsBackToPerUser();
    void textFileLineEnds();
    void appendNeverReplacesUnreadable();

private:
    // Declared before m_store so that it is destroyed after it: the folder outlives the store that
    // works in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Tests replace this object when they need one that has no memory of earlier writes, or one
    // that works on other files.
    std::unique_ptr<SettingsStore> m_store;
};

// Key path with backslashes. On disk its first part becomes the INI section and the rest is put
// before the value name, as in [Software] with Varno\Alvora\ALVDB.
static const QString Key = QString::fromLatin1(SettingsKey);
// Shared by the test that starts the children and by main(), which recognises a child by it. It
// has to be the first argument.
static constexpr auto WriterChildOption = "--write-settings-child";

void TestSettings::init()
{
    // Assigning a new folder destroys the previous one, and QTemporaryDir removes its files with
    // it, so nothing stored by an earlier row can be read by the next.
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test function, so no test runs without a
    // folder.
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->path());
    // The configuration is set through a free function and not held by this object, so it has to
    // be reset here as well.
    SetConfig(AppConfig::defaults());
}

void TestSettings::missingReadsEmpty()
{
    // QCOMPARE treats a null and an empty QString as equal, so this asks for no text without
    // telling the two apart.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB")), QString());
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, QStringLiteral("Software\\Nowhere"), QStringLiteral("x")), QString());
}

// These rows also feed sameFileAsQSettings(), so a row added here must hold for both tests: it has
// to read back unchanged and match the bytes QSettings writes.
void TestSettings::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "ALVDB" << "1.0000";
    QTest::newRow("empty value") << "Proxy" << "";
    // An INI reader drops blanks around an unquoted value, so " 0" comes back whole only if it is
    // written in quotes.
    QTest::newRow("leading blank value") << "ALVDB" << " 0";
    QTest::newRow("leading blank name") << " 1" << " 42";
    // An empty name addresses the unnamed value of the key, which the file holds under the name
    // @default.
    QTest::newRow("unnamed value") << "" << " 3";
    // The name holds both path separators and the sign that ends a name; the value holds a
    // semicolon, which would end it outside quotes.
    QTest::newRow("slashes and equals") << "a/b\\c=d" << "x=y;z";
    QTest::newRow("latin1 text") << "UsrName" << QString::fromUtf8("Jos\u00e9 M\u00fcller");
    QTest::newRow("hex record") << "UsrInfo" << "0A1B2C3D";
    QTest::newRow("comma record") << "LastSession" << "17,25.00,Pool,Anonymous,0,1";
    // Outside quotes a comma splits a value into a list, and a list does not read as text. Values
    // with commas must therefore be stored quoted.
    QTest::newRow("comma and blank") << "LastSession" << "a, b";
    QTest::newRow("trailing blanks") << "Language" << "  x  ";
    // The value is plain text that looks like the marker for a serialized QVariant. QSettings
    // doubles a leading @ when it stores a string, which keeps such text from being decoded.
    QTest::newRow("variant lookalike") << "UsrName" << "@Variant(\\0\\0\\0\\x2)";
    QTest::newRow("quotes") << "UsrName" << "say \"hi\"";
    QTest::newRow("line break") << "UsrName" << "a\r\nb";
}

void TestSettings::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    // The result is not checked here because the two reads below would show a failed write.
    m_store->write(SettingsRoot::CurrentUser, Key, name, value);
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, name), value);
    // A fresh store object reads the same from disk.
    m_store = std::make_unique<SettingsStore>(m_dir->path());
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, name), value);
}

void TestSettings::sameFileAsQSettings_data()
{
    // Both tests use the same columns and rows, so a name or value that round-trips is also
    // compared byte for byte with QSettings.
    roundTrip_data();
}

void TestSettings::sameFileAsQSettings()
{
    // The store writes the very bytes QSettings writes for the value, and
    // each reads what the other wrote.
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QString ours = m_dir->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
    const QString theirs = m_dir->filePath(QStringLiteral("qt.ini"));
    const QString storedKey = QStringLiteral("Software/Varno/Alvora/") + name;
    QVERIFY(m_store->write(SettingsRoot::CurrentUser, Key, name, value));
    // Declared outside the block because the checks after it need the key once both QSettings
    // objects are gone.
    QString qtKey;
    {
        // The name as the store escapes it: learn it from the file it wrote.
        QSettings mine(ours, QSettings::IniFormat);
        const QStringList keys = mine.allKeys();
        // The folder was empty before the write, so exactly one key may exist. That makes
        // keys.first() the value just stored.
        QCOMPARE(keys.size(), 1);
        qtKey = keys.first();
        QCOMPARE(mine.value(qtKey).toString(), value);
        // This object writes its file when it is destroyed at the closing brace. The byte
        // comparison below depends on that, so it must stay outside the block.
        QSettings qt(theirs, QSettings::IniFormat);
        qt.setValue(qtKey, value);
    }
    QCOMPARE(TextFile::readBytes(ours).value(), TextFile::readBytes(theirs).value());
    // Names are stored as QSettings stores them; only "/" cannot be part of
    // a name there.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')))
        QCOMPARE(qtKey, storedKey);

    // QFile::copy does not overwrite an existing file, so the store's file has to go first.
    QVERIFY(QFile::remove(ours));
    QVERIFY(QFile::copy(theirs, ours));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, name), value);
}

void TestSettings::editKeepsOtherLines()
{
    // Comments, foreign sections and values of other types stay byte for
    // byte; a changed value changes its own line only.
    const QString path = m_dir->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
    // The sample mixes a comment, a foreign section with a list, and a byte array beside the value
    // to be changed. Line ends are CRLF, which the edit must keep and also use for the line it
    // adds.
    const QByteArray before = "; kept\r\n[Other]\r\nList=a, b\r\n\r\n[Software]\r\n"
                              "Varno\\Alvora\\ALVDB=1.0000\r\nVarno\\Alvora\\Bin=@ByteArray(\\x1)\r\n";
    QVERIFY(TextFile::writeAtomically(path, before));
    // This name exists, so its line is changed in place. The leading blank forces quotes:
    // ALVDB=1.0000 becomes ALVDB=" 0".
    QVERIFY(m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB"), QStringLiteral(" 0")));
    // This name is new, so a line is added at the end of the [Software] section and the existing
    // lines keep their order.
    QVERIFY(m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("ShowWiz"), QStringLiteral("False")));
    QCOMPARE(TextFile::readBytes(path).value(),
             QByteArray("; kept\r\n[Other]\r\nList=a, b\r\n\r\n[Software]\r\n"
                        "Varno\\Alvora\\ALVDB=\" 0\"\r\nVarno\\Alvora\\Bin=@ByteArray(\\x1)\r\n"
                        "Varno\\Alvora\\ShowWiz=False\r\n"));
    // The line is still in the file, as the byte comparison shows, but a byte array is not text
    // and reads as empty.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("Bin")), QString());
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, QStringLiteral("Other"), QStringLiteral("List")), QString());
    QSettings qt(path, QSettings::IniFormat);
    // QSettings still sees a list of two here, so the foreign value kept its type as well as its
    // bytes.
    QCOMPARE(qt.value(QStringLiteral("Other/List")).toStringList(), (QStringList{"a", "b"}));
    QCOMPARE(qt.value(QStringLiteral("Software/Varno/Alvora/ALVDB")).toString(), QStringLiteral(" 0"));
}

void TestSettings::unreadableFileIsNotReplaced()
{
    // A folder in the file's place cannot be read: writing must fail, not
    // replace it with a file holding only the new value.
    const QString path = m_dir->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
    // A folder with the very name of the store's file makes reading fail, whatever rights the user
    // running the test has.
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB"), QStringLiteral("1")));
    QVERIFY(!m_store->deleteKey(SettingsRoot::CurrentUser, QString::fromLatin1(FavoritesKey)));
    // The batch write has to refuse in the same way as the single write and the delete above.
    QVERIFY(!m_store->writeAll(SettingsRoot::CurrentUser, {{Key, QStringLiteral("ALVDB"), QStringLiteral("1")},
                                                           {Key, QStringLiteral("Version"), QStringLiteral("2")}}));
    QVERIFY(QFileInfo(path).isDir());
    // A read has no way to report the failure; it gives the same empty text as a missing value.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB")), QString());
}

void TestSettings::userFileIsPrivate()
{
    // The per-user file holds the contact record: only its owner reads it.
    QVERIFY(m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("UsrInfo"), QStringLiteral("0A1B")));
    // Only the bits of group and others are tested; the owner's bits are left out of the mask.
    // With mode 0644, ReadGroup and ReadOther would remain after the masking and the comparison
    // would fail.
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"))).permissions() & others, QFileDevice::Permissions());
}

// Rows hold only raw file bytes. There is no column for expected values because the test asks
// QSettings for them at run time.
void TestSettings::readsLikeQSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("plain") << QByteArray("[Software]\nVarno\\Alvora\\ALVDB=1.0000\n");
    QTest::newRow("crlf, no last line end") << QByteArray("[Software]\r\nVarno\\Alvora\\ALVDB=1.0000");
    QTest::newRow("lone cr") << QByteArray("[Software]\rVarno\\Alvora\\A=1\rVarno\\Alvora\\B=2\r");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[Software]\nVarno\\Alvora\\A=x\n");
    QTest::newRow("comments and blanks") << QByteArray("; head\n\n  [Software]  \n ; c\n  Varno\\Alvora\\A  =  spaced  \n");
    // QSettings reads [General] as keys without a group, so g stays plain g, while [%General]
    // stands for a group really named General and gives General/h.
    QTest::newRow("general sections") << QByteArray("top=1\n[General]\ng=2\n[%General]\nh=3\n[general]\ni=4\n");
    // The same key path can be split between section and name at different places. Both spellings
    // here must lead to keys under Software/Varno/Alvora.
    QTest::newRow("section with path") << QByteArray("[Software\\Varno\\Alvora]\nALVDB=2\n[Software]\nVarno\\Alvora\\B=3\n");
    QTest::newRow("later line wins") << QByteArray("[Software]\nVarno\\Alvora\\A=1\nVarno\\Alvora\\A=2\n");
    // A backslash at the end of a line continues the value on the next one, so "two" belongs to a
    // and is no line of its own.
    QTest::newRow("continued line") << QByteArray("[S]\na=one\\\ntwo\nb=2\n");
    // Covers hexadecimal, octal, letter and unknown escapes. \x41 and \101 both stand for A, and
    // in \x7a9 the 9 is a further hex digit, not a character after the escape.
    QTest::newRow("escapes") << QByteArray("[S]\na=\\x41\\101\\n\\t\\\"\\\\\\q\nb=\\0\\x7a9\n");
    // An unquoted comma makes a list, for which text() must give nothing; the same characters in
    // quotes are one string.
    QTest::newRow("lists") << QByteArray("[S]\na=x, y\nb=\"x, y\"\nc=,\nd=\"q\" , r\n");
    // A leading @ marks a typed value, and a doubled one stands for a literal @, so @@at is the
    // text "@at".
    QTest::newRow("markers") << QByteArray("[S]\na=@ByteArray(xy)\nb=@@at\nc=@String(s)\nd=@Invalid()\ne=@Variant(\\0\\0\\0\\x2)\nf=@rest\n");
    // In names % starts an escape: %25 is the percent sign itself and %U00E9 a four-digit code.
    // The last two lines hold a % that no valid escape follows.
    QTest::newRow("escaped keys") << QByteArray("[S%20T]\n%25002031=a\n%40default=b\n%U00E9=c\nk%=d\nk%zz=e\n");
    QTest::newRow("utf-8 and latin-1 bytes") << QByteArray("[S]\na=Jos\xc3\xa9\nb=M\xfcller\n");
    QTest::newRow("semicolon ends value") << QByteArray("[S]\na=x;y\nb=\"x;y\"\n");
    QTest::newRow("trailing blanks kept in quotes") << QByteArray("[S]\na=\"  x  \"\nb=  x  \n");
    QTest::newRow("no equals, broken section") << QByteArray("[S]\nnoequals\n[T\nk=v\n");
    QTest::newRow("last backslash") << QByteArray("[S]\na=x  \\");
    // 0xC3 opens a two-byte UTF-8 sequence, and the file ends before the second byte.
    QTest::newRow("utf-8 cut off") << QByteArray("[S]\na=x\xc3");
    // With no section present, the edit in the test has to create both the section and the line.
    QTest::newRow("empty") << QByteArray();
}

void TestSettings::readsLikeQSettings()
{
    // Files written by QSettings or by hand read as QSettings reads them, and
    // survive an edit byte for byte apart from the one value.
    QFETCH(QByteArray, ini);
    const QString path = m_dir->filePath(QStringLiteral("t.ini"));
    QVERIFY(TextFile::writeAtomically(path, ini));
    IniDocument doc = IniDocument::parse(ini);
    // An unedited document must give back its input exactly. Edits rely on this, because lines
    // that are not touched are written from the parsed document.
    QCOMPARE(doc.toBytes(), ini);

    // The keys QSettings finds in the file; a key whose reading differs
    // from ours goes into mismatch.
    auto compareWithQt = [](const IniDocument &d, const QString &file, QString &mismatch) {
        // A new QSettings object is made for each file. Only the keys it finds are compared, so a
        // key that IniDocument alone sees would not show up here.
        QSettings qt(file, QSettings::IniFormat);
        const QStringList keys = qt.allKeys();
        for (const QString &key : keys) {
            const QVariant v = qt.value(key);
            const std::optional<QString> ours = d.text(key);
            // Anything that QSettings does not return as a QString, such as a list or a byte
            // array, is expected to be nullopt, the same as text() gives for values that are not
            // text.
            const std::optional<QString> theirs = v.typeId() == QMetaType::QString ? std::optional(v.toString())
                                                                                 : std::nullopt;
            if (ours != theirs)
                mismatch += QStringLiteral("%1: ours '%2', QSettings '%3'; ")
                                .arg(key, ours.value_or(QStringLiteral("-")), theirs.value_or(QStringLiteral("-")));
        }
        return keys;
    };
    QString mismatch;
    const QStringList before = compareWithQt(doc, path, mismatch);
    // Mismatches are collected and checked here, outside the lambda, so one failure message names
    // all differing keys of the file.
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    const QString key = QStringLiteral("Software/Varno/Alvora/ALVDB");
    // In some rows this key exists and its value changes; in the others it is added, possibly with
    // a new section. The leading blank also tests the quoting.
    doc.setText(key, QStringLiteral(" 7"));
    QCOMPARE(doc.text(key).value(), QStringLiteral(" 7"));
    const QString edited = m_dir->filePath(QStringLiteral("edited.ini"));
    QVERIFY(TextFile::writeAtomically(edited, doc.toBytes()));
    const QStringList after = compareWithQt(doc, edited, mismatch);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QSettings qt(edited, QSettings::IniFormat);
    QCOMPARE(qt.value(key).toString(), QStringLiteral(" 7"));
    // The comparison above covers only keys that are present after the edit, so a key lost by the
    // edit has to be looked for separately.
    for (const QString &k : before)
        QVERIFY2(after.contains(k), qPrintable(k));
}

void TestSettings::damagedLineCostsOnlyItself_data()
{
    // The file, then the values it must give as full key and text, in pairs.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("damaged");
    // These lines follow the damage in most rows. If an open quote ran on past its line end, it
    // would swallow them, and they hold the contact record and the favourites.
    const QByteArray tail = "Varno\\Alvora\\UsrInfo=0A1B2C\r\n"
                            "Varno\\Alvora\\Favorites\\%201=Alpha Aid - Kenya\r\n"
                            "Varno\\Alvora\\Favorites\\%40default=\" 1\"\r\n";
    // In the names %20 is a blank and %40 an @, so "%201" reads as " 1" and "%40default" as
    // "@default".
    const QStringList tailValues{"Software/Varno/Alvora/UsrInfo", "0A1B2C",
                                 "Software/Varno/Alvora/Favorites/ 1", "Alpha Aid - Kenya",
                                 "Software/Varno/Alvora/Favorites/@default", " 1"};
    QTest::newRow("open quote before the contact record")
        << "[Software]\r\nVarno\\Alvora\\Language=\"fr\r\n" + tail
        << QStringList{"Software/Varno/Alvora/Language", "fr"} + tailValues << true;
    // An escaped quote does not close the string. It is part of the value, which therefore reads
    // as fr" while the opening quote stays open.
    QTest::newRow("open quote after an escaped quote")
        << "[Software]\r\nVarno\\Alvora\\Language=\"fr\\\"\r\n" + tail
        << QStringList{"Software/Varno/Alvora/Language", "fr\""} + tailValues << true;
    QTest::newRow("open quote, a semicolon and an equals sign")
        << "[Software]\r\nVarno\\Alvora\\Language=\"a;b=c\r\n" + tail
        << QStringList{"Software/Varno/Alvora/Language", "a;b=c"} + tailValues << true;
    // Without an equals sign the line carries no value, so only the values of the tail are
    // expected, yet the file counts as damaged.
    QTest::newRow("open quote in a line without a value")
        << "[Software]\r\nVarno\\Alvora \"junk\r\n" + tail << tailValues << true;
    QTest::newRow("open quote in a section name")
        << "[Other\"]\r\nx=1\r\n[Software]\r\n" + tail
        << QStringList{"Other\"/x", "1"} + tailValues << true;
    QTest::newRow("open quote on the last line, no line end")
        << "[Software]\r\n" + tail + "Varno\\Alvora\\Language=\"fr"
        << QStringList{"Software/Varno/Alvora/Language", "fr"} + tailValues << true;
    // The comma outside quotes makes this a list, so there is no text to read; "<no text>" is what
    // expectValues() puts in place of a missing text.
    QTest::newRow("open quote in a list, no line end")
        << "[Software]\r\n" + tail + "Varno\\Alvora\\L=a, \"b"
        << QStringList{"Software/Varno/Alvora/L", "<no text>"} + tailValues << true;
    // The quote opened on the first line is cut there, so a reads as x. The next line, which holds
    // the closing quote, yields no value, and b is read as usual.
    QTest::newRow("quotes over lines") << QByteArray("[S]\na=\"x\ny; z=1\"\nb=2\n")
                                       << QStringList{"S/a", "x", "S/b", "2"} << true;
    // The counterpart without damage: here no .bak file may appear.
    QTest::newRow("no damage") << "[Software]\r\nVarno\\Alvora\\Language=\"fr\"\r\n" + tail
                               << QStringList{"Software/Varno/Alvora/Language", "fr"} + tailValues << false;
}

void TestSettings::damagedLineCostsOnlyItself()
{
    // A quote left open ends with its line: every other value still reads,
    // through a write of another value as well, and the file as it was is
    // kept beside it before it is rewritten.
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, values);
    QFETCH(bool, damaged);
    const QString path = m_dir->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
    const QString copy = path + QStringLiteral(".bak");
    QVERIFY(TextFile::writeAtomically(path, ini));
    QCOMPARE(IniDocument::parse(ini).isDamaged(), damaged);
    // A failed QCOMPARE in a lambda leaves only the lambda. The failure is still recorded, but the
    // test itself goes on.
    auto expectValues = [&values](const QByteArray &bytes) {
        const IniDocument doc = IniDocument::parse(bytes);
        // The list holds key and text in turn, so the index moves by two; the bound i + 1 keeps an
        // odd last entry from being read without its partner.
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            QCOMPARE(doc.text(values[i]).value_or(QStringLiteral("<no text>")), values[i + 1]);
    };
    expectValues(ini);
    // The row without the tail has no favourites, so the expected text depends on whether the list
    // has " 1" as an entry of its own.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, QString::fromLatin1(FavoritesKey), QString()),
             values.contains(QStringLiteral(" 1")) ? QStringLiteral(" 1") : QString());

    // Two rounds are needed: the first write repairs the file and leaves the copy, the second
    // finds a sound file. The copy must still hold the original bytes then, not the repaired ones.
    for (int start = 0; start < 2; ++start) {
        // As a start does: a value written, the favourites written again.
        QVERIFY(Setting::write(*m_store, "ALVDB", QStringLiteral("1.0000")));
        expectValues(TextFile::readBytes(path).value());
        QCOMPARE(Setting::read(*m_store, "ALVDB"), QStringLiteral("1.0000"));
        QVERIFY(!IniDocument::parse(TextFile::readBytes(path).value()).isDamaged());
        // The copy exists exactly when the input was damaged; an ordinary write leaves none
        // behind.
        QCOMPARE(QFileInfo::exists(copy), damaged);
        if (damaged)
            QCOMPARE(TextFile::readBytes(copy).value(), ini);
    }
}

void TestSettings::earlierNameFormStillReads_data()
{
    // Files of the version that escaped names twice ("%%0020" for a blank,
    // then the INI file's own escaping on top).
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("qtName");   // the name as QSettings reads the new file
    // Traced: the INI escape %25 gives %, so %25%2500201 becomes %%00201. The older form then
    // reads %%0020 as a blank, which leaves the name " 1".
    QTest::newRow("favourite") << QByteArray("[Software]\nVarno\\Alvora\\Favorites\\%25%2500201=\"Alpha Aid - Kenya\"\n")
                               << QString::fromLatin1(FavoritesKey) << " 1" << "Alpha Aid - Kenya" << " 1";
    QTest::newRow("favourite 12") << QByteArray("[Software]\nVarno\\Alvora\\Favorites\\%25%25002012=x\n")
                                  << QString::fromLatin1(FavoritesKey) << " 12" << "x" << " 12";
    QTest::newRow("count") << QByteArray("[Software]\nVarno\\Alvora\\Favorites\\%40default=\" 1\"\n")
                           << QString::fromLatin1(FavoritesKey) << "" << " 1" << "@default";
    QTest::newRow("plain name") << QByteArray("[Software]\nVarno\\Alvora\\ALVDB=1.0000\n") << Key << "ALVDB"
                                << "1.0000" << "ALVDB";
    // Here %%002f stands for the slash and the b after it is the next letter of the name.
    // QSettings cannot hold a slash within a name, so this form stays in the new file and qtName
    // keeps it.
    QTest::newRow("slash in the name") << QByteArray("[Software]\nVarno\\Alvora\\a%25%25002fb=s\n") << Key << "a/b"
                                       << "s" << "a%%002fb";
}

void TestSettings::earlierNameFormStillReads()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, keyPath);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, qtName);
    const QString path = m_dir->filePath(QStringLiteral("HKEY_CURRENT_USER.ini"));
    QVERIFY(TextFile::writeAtomically(path, ini));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, keyPath, name), value);
    // A write replaces the earlier form with the one QSettings reads.
    QVERIFY(m_store->write(SettingsRoot::CurrentUser, keyPath, name, value + QStringLiteral("!")));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, keyPath, name), value + QStringLiteral("!"));
    QSettings qt(path, QSettings::IniFormat);
    // Exactly one key may remain. If the write added the new name and left the old one, there
    // would be two.
    QCOMPARE(qt.allKeys().size(), 1);
    // QSettings separates groups with slashes, so the backslashes are replaced, on a copy because
    // replace() changes the string it is called on.
    QCOMPARE(qt.value(QString(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/') + qtName)
                 .toString(),
             value + QStringLiteral("!"));
}

void TestSettings::parallelWritersLoseNothing_data()
{
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("valuesEach");
    // Both rows store 400 values in all, 2 × 200 and 4 × 100, so they differ in how many processes
    // compete and not in the amount of work.
    QTest::newRow("two processes") << 2 << 200;
    QTest::newRow("four processes") << 4 << 100;
}

void TestSettings::parallelWritersLoseNothing()
{
    // Processes writing into one store at once: every value any of them
    // stored is there afterwards (each child checks that each write said so).
    QFETCH(int, processes);
    QFETCH(int, valuesEach);
    // Stored before the children start, so that they all work on an existing file; the check at
    // the end shows that none of them dropped it.
    QVERIFY(Setting::write(*m_store, "ALVDB", QStringLiteral("1.0000")));
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> children;
    for (int p = 0; p < processes; ++p) {
        auto child = std::make_unique<QProcess>();
        // Lets error output of a child appear in the output of this test.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs this same binary. With the program name these arguments make the argc of 5 that
        // main() looks for, and the prefix p0-, p1- and so on keeps the names of the children
        // apart.
        child->start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(WriterChildOption), m_dir->path(), QStringLiteral("p%1-").arg(p),
                      QString::number(valuesEach)});
        QVERIFY2(child->waitForStarted(10000), qPrintable(child->errorString()));
        children.push_back(std::move(child));
    }
    // Waiting starts only after all children are running. Waiting inside the first loop would run
    // them one after the other, and nothing would compete.
    for (const auto &child : children) {
        QVERIFY(child->waitForFinished(90000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }
    QStringList lost;
    for (int p = 0; p < processes; ++p) {
        for (int i = 0; i < valuesEach; ++i) {
            // Has to match how main() builds name and value: the child with prefix p1- stores its
            // third value as p1-2 with the text v2.
            const QString name = QStringLiteral("p%1-%2").arg(p).arg(i);
            if (m_store->read(SettingsRoot::CurrentUser, Key, name) != QStringLiteral("v%1").arg(i))
                lost.append(name);
        }
    }
    // The message gives the full count but only the first ten names, since hundreds could be
    // missing.
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 lost: ").arg(lost.size()) + lost.mid(0, 10).join(u' ')));
    QCOMPARE(Setting::read(*m_store, "ALVDB"), QStringLiteral("1.0000"));
    // Hidden files are listed too, so that a lock or temporary file left behind by a writer fails
    // the test.
    const QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("HKEY_CURRENT_USER.ini")});
}

void TestSettings::otherTypesReadEmpty()
{
    // Values another tool left in the store: only text and numbers are read.
    {
        // The block ends the life of this object, which writes the file, before the store reads
        // it.
        QSettings store(QDir(m_dir->path()).filePath(QStringLiteral("HKEY_CURRENT_USER.ini")), QSettings::IniFormat);
        // The literal is split in two because a, b and c are hex digits and would otherwise be
        // taken into the \x02 escape.
        store.setValue(QStringLiteral("Software/Varno/Alvora/Binary"), QByteArray("\x01\x02" "abc"));
        store.setValue(QStringLiteral("Software/Varno/Alvora/List"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        // QSettings stores an int as bare digits, so nothing in the file tells it from text and it
        // reads as "42".
        store.setValue(QStringLiteral("Software/Varno/Alvora/Number"), 42);
    }
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("Binary")), QString());
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("List")), QString());
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("Number")), QStringLiteral("42"));
}

void TestSettings::rootsAreSeparate()
{
    m_store->write(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut"), QStringLiteral("9"));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("TimeOut")), QString());
    QCOMPARE(m_store->read(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut")), QStringLiteral("9"));
}

void TestSettings::platformStoreRootsAreSeparate()
{
    // The platform's own INI files, moved into the test folder.
    const QString user = m_dir->filePath(QStringLiteral("user"));
    const QString system = m_dir->filePath(QStringLiteral("system"));
    // This path applies to the whole process and is not put back afterwards. It reaches only
    // QSettings objects made later, so it must come before the new store.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, user);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system);
    m_store = std::make_unique<SettingsStore>(QString());
    // Puts the store back on the test folder even when one of the checks below fails and returns
    // early.
    const auto restore = qScopeGuard([this] { m_store = std::make_unique<SettingsStore>(m_dir->path()); });
    m_store->write(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut"), QStringLiteral("9"));
    m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB"), QStringLiteral("1.0000"));
    // The machine root goes to the system scope and the user root to the user scope, each in a
    // file of its own.
    QVERIFY(QFileInfo::exists(system + QStringLiteral("/Varno/Alvora.ini")));
    QVERIFY(QFileInfo::exists(user + QStringLiteral("/Varno/Alvora.ini")));
    QCOMPARE(m_store->read(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut")), QStringLiteral("9"));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB")), QStringLiteral("1.0000"));
    // A machine-wide value is no per-user value, nor the other way round.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("TimeOut")), QString());
    QCOMPARE(m_store->read(SettingsRoot::LocalMachine, Key, QStringLiteral("ALVDB")), QString());
}

void TestSettings::favoritesSubkeySurvives()
{
    const QString fav = QString::fromLatin1(FavoritesKey);
    // The unnamed value and the numbered ones lie side by side under the subkey, with the leading
    // blank as part of the name.
    m_store->write(SettingsRoot::CurrentUser, fav, QString(), QStringLiteral(" 2"));
    m_store->write(SettingsRoot::CurrentUser, fav, QStringLiteral(" 1"), QStringLiteral(" 17"));
    m_store->write(SettingsRoot::CurrentUser, fav, QStringLiteral(" 2"), QStringLiteral(" 42"));
    // A write to the parent key shares the file with the subkey and must leave the subkey's values
    // in place.
    m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("ALVDB"), QStringLiteral("1.0000"));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, fav, QString()), QStringLiteral(" 2"));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, fav, QStringLiteral(" 1")), QStringLiteral(" 17"));
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, fav, QStringLiteral(" 2")), QStringLiteral(" 42"));
    // The unnamed value of the parent key is a different value.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QString()), QString());
    // Neither the blank in the name nor the subkey may get lost: " 1" under the favourites is not
    // "1" under the parent.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("1")), QString());
}

void TestSettings::deleteKeyRemovesSubkeyOnly()
{
    const QString fav = QString::fromLatin1(FavoritesKey);
    m_store->write(SettingsRoot::CurrentUser, fav, QStringLiteral(" 1"), QStringLiteral(" 17"));
    m_store->write(SettingsRoot::CurrentUser, Key, QStringLiteral("ShowWiz"), QStringLiteral("False"));
    m_store->deleteKey(SettingsRoot::CurrentUser, fav);
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, fav, QStringLiteral(" 1")), QString());
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, Key, QStringLiteral("ShowWiz")), QStringLiteral("False"));
    m_store->deleteKey(SettingsRoot::CurrentUser, fav);   // missing: silent
    m_store->createKey(SettingsRoot::CurrentUser, fav);
    // Creating a key stores no value, so the unnamed one still reads as empty.
    QCOMPARE(m_store->read(SettingsRoot::CurrentUser, fav, QString()), QString());
}

void TestSettings::timeout_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("seconds");
    // A null string means that nothing is stored, so this row tests the default of 5 seconds.
    QTest::newRow("missing") << QString() << 5;
    QTest::newRow("letters") << "abc" << 5;
    QTest::newRow("seven") << "7" << 7;
    // Halves go to the even neighbour: 7.5 gives 8, and so does 8.5 in the next row, where
    // rounding up would give 9.
    QTest::newRow("7.5 rounds to 8") << "7.5" << 8;
    QTest::newRow("8.5 rounds to 8") << "8.5" << 8;
    QTest::newRow("zero would never wait") << "0" << 5;
    QTest::newRow("negative") << "-3" << 5;
    // 3600 is the largest value accepted. One more falls back to 5 and is not cut down to the
    // limit.
    QTest::newRow("an hour") << "3600" << 3600;
    QTest::newRow("over an hour") << "3601" << 5;
    QTest::newRow("far too large") << "99999999999999999999" << 5;
    QTest::newRow("blanks around") << " 9 " << 9;
    QTest::newRow("number then letters") << "9s" << 5;
    // A comma ends the number and what stands before it counts, so "1,000" gives 1, while the
    // letter in "9s" makes the whole value invalid and gives 5.
    QTest::newRow("thousands separator ends the value") << "1,000" << 1;
}

void TestSettings::timeout()
{
    QFETCH(QString, stored);
    QFETCH(int, seconds);
    // isNull() and not isEmpty(): only the row for the missing value has a null string, the others
    // are written.
    if (!stored.isNull())
        m_store->write(SettingsRoot::LocalMachine, Key, QStringLiteral("TimeOut"), stored);
    QCOMPARE(ReadConnectionSettings(*m_store).timeoutSeconds, seconds);
}

void TestSettings::commandLineOverrides()
{
    QString error;
    const QStringList arguments{QStringLiteral("alvora"), QStringLiteral("--service-url"),
                                QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("--data-dir"),
                                m_dir->path(), QStringLiteral("--quit-after-load")};
    const AppConfig c = ParseCommandLine(arguments, *m_store, &error);
    QVERIFY(error.isEmpty());
    // The parsed address ends in a slash that the argument did not have.
    QCOMPARE(c.serviceUrl, QStringLiteral("http://127.0.0.1:8080/"));
    // The data folder is taken from the raw options and passed to the folder choice, a separate
    // path from the AppConfig checked above.
    const QString dataDir = ReadCommandLine(arguments).options.dataDir;
    QCOMPARE(DataPaths::choose(CurrentDataFolderPlaces(dataDir)).donorFolder(), QDir(m_dir->path()).absolutePath());
    QVERIFY(c.quitAfterLoad);

    const AppConfig bad = ParseCommandLine({QStringLiteral("alvora"), QStringLiteral("--service-url"),
                                            QStringLiteral("file:///etc/passwd")},
                                           *m_store, &error);
    // The error text was empty after the first call, so any text here comes from the refused
    // address.
    QVERIFY(!error.isEmpty());
    // A refused address does not get into the result; the default stays in its place.
    QCOMPARE(bad.serviceUrl, AppConfig::defaults().serviceUrl);
}

void TestSettings::settingOverridesBuiltInKey()
{
    Setting::write(*m_store, "WordListKey", QStringLiteral("abcdef"));
    const AppConfig c = ParseCommandLine({QStringLiteral("alvora")}, *m_store);
    QCOMPARE(c.wordListKey, QStringLiteral("abcdef"));
    // Overriding one key must leave the other at its default.
    QCOMPARE(c.transmissionKey, AppConfig::defaults().transmissionKey);

    // Only web addresses replace the built-in addresses.
    Setting::write(*m_store, "ServiceUrl", QStringLiteral("file:///etc/"));
    Setting::write(*m_store, "PaymentPageUrl", QStringLiteral("https://pay.example/"));
    const AppConfig d = ParseCommandLine({QStringLiteral("alvora")}, *m_store);
    // A stored address that is refused falls back to the default without affecting the accepted
    // one beside it.
    QCOMPARE(d.serviceUrl, AppConfig::defaults().serviceUrl);
    QCOMPARE(d.paymentPageUrl, QStringLiteral("https://pay.example/"));
}

void TestSettings::dataFolderOption()
{
    const QString dataDir = m_dir->filePath(QStringLiteral("data"));
    const DataPaths paths = DataPaths::choose(CurrentDataFolderPlaces(dataDir));
    QCOMPARE(paths.donorFile(QStringLiteral("sharedb.dat")), QDir(dataDir).filePath(QStringLiteral("sharedb.dat")));
    // The test never creates this folder itself, so it must exist as a result of the calls above.
    QVERIFY(QFileInfo(dataDir).isDir());
}

void TestSettings::dataFolderFallsBackToPerUser()
{
#ifndef Q_OS_UNIX
    QSKIP("read-only folders are a POSIX notion here");
#else
    const QString shipped = m_dir->filePath(QStringLiteral("Resources"));
    const QString perUser = m_dir->filePath(QStringLiteral("user/Resources"));
    QVERIFY(QDir().mkpath(shipped));
    // The files have to be written before the folder is made read-only; afterwards these writes
    // would fail.
    QVERIFY(TextFile::writeLines(shipped + QStringLiteral("/sharedb.dat"), {QStringLiteral(";VARNO1.0")}));
    QVERIFY(TextFile::writeLines(shipped + QStringLiteral("/help.html"), {QStringLiteral("<html>")}));
    // Held in an optional so that the read-only state can be ended in the middle of the test;
    // in_place builds the object there without a copy or move.
    std::optional<ReadOnlyFolder> readOnly(std::in_place, shipped);
    QVERIFY(readOnly->isValid());

    QVERIFY(QDir().mkpath(perUser));
    // The text differs from the shipped file, so copying that one over it would be noticed.
    QVERIFY(TextFile::writeLines(perUser + QStringLiteral("/sharedb.dat"), {QStringLiteral(";VARNO2.0")}));

    QCOMPARE(ChooseDataFolder(QString(), shipped, perUser), perUser);
    // Nothing is copied from the shipped folder; the donor's own copy is kept.
    QVERIFY(!QFileInfo::exists(perUser + QStringLiteral("/help.html")));
    QCOMPARE(TextFile::readLines(perUser + QStringLiteral("/sharedb.dat")).value(), QStringList{";VARNO2.0"});
    // Ends the read-only state, so the last check runs with the same arguments and only the
    // folder's rights changed.
    readOnly.reset();

    // A writable shipped folder is used as it is.
    QCOMPARE(ChooseDataFolder(QString(), shipped, perUser), shipped);
#endif
}

void TestSettings::textFileLineEnds()
{
    const QString path = m_dir->filePath(QStringLiteral("t.dat"));
    QVERIFY(TextFile::writeLines(path, {QStringLiteral("a"), QString::fromUtf8("\u00e9"), QString()}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The é is one Latin-1 byte, E9, and not the two of UTF-8. Each line, the empty one too, ends
    // in CRLF.
    QCOMPARE(f.readAll(), QByteArray("a\r\n\xe9\r\n\r\n"));
    // CRLF, a lone CR and a lone LF each end one line, and the line end after z starts no further
    // empty line.
    QCOMPARE(TextFile::splitLines(QStringLiteral("x\r\ny\rz\n")), (QStringList{"x", "y", "z"}));
    QVERIFY(TextFile::appendLines(path, {QStringLiteral("b")}));
    // The empty third line written above is kept between the old lines and the appended one.
    QCOMPARE(TextFile::readLines(path).value(), (QStringList{"a", QString::fromUtf8("\u00e9"), "", "b"}));
}

void TestSettings::appendNeverReplacesUnreadable()
{
    // A folder in the file's place cannot be read: the append must fail, not
    // replace it with just the new lines.
    const QString path = m_dir->filePath(QStringLiteral("dir.dat"));
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!TextFile::appendLines(path, {QStringLiteral("b")}));
    QVERIFY(QFileInfo(path).isDir());
}

// The test binary run again as one of the writers of
// parallelWritersLoseNothing: WriterChildOption folder prefix count.
int main(int argc, char *argv[])
{
    // Tested before Qt Test is involved, because qExec would take the option for one of its own
    // arguments.
    if (argc == 5 && qstrcmp(argv[1], WriterChildOption) == 0) {
        QCoreApplication app(argc, argv);
        const SettingsStore store(QString::fromLocal8Bit(argv[2]));
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        // toInt() gives 0 for text that is no number; the child would then write nothing and still
        // report success.
        const int count = QByteArray(argv[4]).toInt();
        for (int i = 0; i < count; ++i) {
            // The first failed write ends the child with exit code 1, which the parent's check of
            // exitCode() turns into a test failure.
            if (!store.write(SettingsRoot::CurrentUser, Key, prefix + QString::number(i), QStringLiteral("v%1").arg(i)))
                return 1;
        }
        return 0;
    }
    // The application object must exist before the tests run, since they ask it for the path of
    // this binary to start the children.
    QCoreApplication app(argc, argv);
    TestSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
