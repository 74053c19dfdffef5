#include "catalogue/donornames.h"
#include "catalogue/gui/donornames_gui.h"
#include "profile/contactinfo.h"
#include "profile/gui/frmpersinfo.h"
#include "profile/scrambler.h"
#include "server/gui/messagebox.h"
#include "shell/config.h"
#include "shell/datapaths.h"
#include "shell/settings.h"
#include "shell/textfile.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestDonorNamesGui final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutContactDetails();
    void ownNameFirst();
    void typedTextIsKept();

private:
    QStringList items() const;
    void loadBoth();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QComboBox> m_combo;
};

void TestDonorNamesGui::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    SetSettingsDirectory(m_dir->path());
    AppConfig config = AppConfig::defaults();
    config.dataDir = m_dir->path();
    SetConfig(config);
    ResetDataFolder();
    SetMessageHandler([](const ShownMessage &) { return QMessageBox::Ok; });
    SetQuitHandler([](int) {});

    QString list = QStringLiteral("Germany,Peru,");
    QVERIFY(Scramble(list, WordListKey, ScrambleEncode));
    QVERIFY(TextFile::writeLines(DataFilePath(QStringLiteral("wlist.res")), {list}));
    QVERIFY(QFile::copy(QStringLiteral(ALVORA_TEST_DATA "/names/othernames.dat"),
                        DataFilePath(QString::fromLatin1(OtherNamesFileName))));

    DestroyPersInfo();
    m_combo = std::make_unique<QComboBox>();
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
}

void TestDonorNamesGui::cleanup()
{
    m_combo.reset();
    DestroyPersInfo();
    SetMessageHandler({});
    SetConfig(AppConfig::defaults());
    ResetDataFolder();
}

QStringList TestDonorNamesGui::items() const
{
    QStringList result;
    for (int i = 0; i < m_combo->count(); ++i)
        result.append(m_combo->itemText(i));
    return result;
}

void TestDonorNamesGui::loadBoth()
{
    LoadOwnName(m_combo.get());
    LoadOtherNames(m_combo.get());
}

void TestDonorNamesGui::withoutContactDetails()
{
    loadBoth();
    QVERIFY(PersInfoExists());
    QVERIFY(!PersInfo().isVisible());
    QCOMPARE(items(), (QStringList{QStringLiteral("--"), QStringLiteral("Jane Roe"), QString(),
                                   QStringLiteral("ACME Corp")}));
    // Typed names are not remembered while the own name is unknown.
    QVERIFY(!ShouldRememberName(QStringLiteral("Bob Ray"), items()));
}

void TestDonorNamesGui::ownNameFirst()
{
    SaveContactRecord({QStringLiteral("Ann Lee")});
    loadBoth();
    QCOMPARE(items().first(), QStringLiteral("Ann Lee"));
    QCOMPARE(items().size(), 4);
    QVERIFY(ShouldRememberName(QStringLiteral("Bob Ray"), items()));
    QVERIFY(!ShouldRememberName(QStringLiteral("ACME Corp"), items()));
}

void TestDonorNamesGui::typedTextIsKept()
{
    SaveContactRecord({QStringLiteral("Ann Lee")});
    QSignalSpy changes(m_combo.get(), &QComboBox::editTextChanged);
    loadBoth();
    // Filling the list chooses nothing for the donor.
    QCOMPARE(m_combo->currentText(), QString());
    QCOMPARE(changes.count(), 0);
}

QTEST_MAIN(TestDonorNamesGui)
#include "tst_donornames_gui.moc"
