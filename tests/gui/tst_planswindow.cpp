// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Giving plans in the real main window, against the reference service on a
// loopback port: a session saved as a plan, the program started again a
// month later on the test clock, the hint, Start and Continue.

#include "browsercatcher.h"
#include "controls.h"
#include "servicefixture.h"
#include "testsandbox.h"

#include "catalogue/organizationmodel.h"
#include "core/clock.h"
#include "core/datapaths.h"
#include "core/settings.h"
#include "profile/contactinfo.h"
#include "records/paymentoptions.h"
#include "session/givingplan.h"
#include "session/gui/planswindow.h"
#include "shell/gui/alvoraapp.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/plansbinding.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/planreminders.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using Col = OrganizationModel::Column;

class TestPlansWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedPlanComesBackDueAndStarts_data();
    void savedPlanComesBackDueAndStarts();
    void startPlanOption_data();
    void startPlanOption();
    void unreadablePlansFileIsKept();
    void plansWindowRemindsAndDeletes();
    void pastedNameStaysOnOneLine();

private:
    void prepare();
    void startProgram(const QDate &today, const QString &planToStart = {});
    MainWindow &window() { return m_app->mainWindow(); }
    OrganizationModel &model() { return *window().organizations(); }
    QList<int> organizationRows(int count);
    void clickRow(int row);
    void enter(int boxIndex, const QString &text);
    void give(int row, const QString &amount);
    // Saves the session through File > Save as Plan, answering the dialog.
    void saveAsPlan(const QString &name, int cadenceIndex);
    PlanFile storedPlans();
    QString plansPath() { return m_app->dataPaths().donorFile(PlanFile::fileName()); }

    std::optional<TestSandbox> m_sandbox;
    std::optional<ServiceFixture> m_service;
    std::optional<AlvoraApp> m_app;
    AppConfig m_config;
    BrowserCatcher m_browser;
};

void TestPlansWindow::initTestCase()
{
    if (!ServiceFixture::available())
        QFAIL("the reference service was not built");
    qApp->setQuitOnLastWindowClosed(false);
}

void TestPlansWindow::init()
{
    m_sandbox.emplace(QStringLiteral("settings"));
    QVERIFY(m_sandbox->isValid());
    prepare();
}

void TestPlansWindow::cleanup()
{
    m_app.reset();
    m_service.reset();
    m_sandbox.reset();
}

void TestPlansWindow::prepare()
{
    m_service.emplace(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"),
                      QStringList {QStringLiteral("--outbox"), m_sandbox->filePath(QStringLiteral("outbox"))});
    QVERIFY2(m_service->start(), qPrintable(m_service->errorText()));
    m_config = m_sandbox->configWithData(QStringLiteral("Resources"));
    m_config.serviceUrl = m_service->baseUrl();
    m_config.paymentPageUrl = m_service->url(QStringLiteral("pay/"));
    m_sandbox->useConfig(m_config);
    QDir().mkpath(m_sandbox->dataPaths().donorFolder());
    const QDir shipped(QStringLiteral(ALVORA_SOURCE_DIR "/Resources"));
    for (const QString &file : shipped.entryList(QDir::Files))
        QVERIFY(m_sandbox->copyToData(shipped.filePath(file)));
    Setting::write(m_sandbox->settings(), "ALVDB", QStringLiteral("1.0000"));
    Setting::write(m_sandbox->settings(), "ShowWiz", QStringLiteral("False"));
    SaveContactRecord(m_sandbox->settings(), {QStringLiteral("Ann Donor"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
                       QStringLiteral("OH"), QStringLiteral("45501"), QStringLiteral("U.S.A."),
                       QStringLiteral("ann@example.org")});
}

void TestPlansWindow::startProgram(const QDate &today, const QString &planToStart)
{
    m_app.reset();
    m_app.emplace(m_sandbox->options(), m_config.serviceUrl, Clock::startingOn(today));
    m_app->setPlanStart(planToStart, {});
    QVERIFY(m_app->start());
    QVERIFY(m_app->continueFromSplash());
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QVERIFY(m_app->server().serverOk());
}

QList<int> TestPlansWindow::organizationRows(int count)
{
    QList<int> rows;
    for (int row = 0; row < model().rowCount() && rows.size() < count; ++row) {
        if (!model().cell(row, Col::ColId).isEmpty())
            rows.append(row);
    }
    return rows;
}

void TestPlansWindow::clickRow(int row)
{
    clickListRow(window(), row);
}

void TestPlansWindow::enter(int boxIndex, const QString &text)
{
    typeAndEnter(window(), boxIndex, text);
}

void TestPlansWindow::give(int row, const QString &amount)
{
    clickRow(row);
    QRadioButton *anonymous = control<QRadioButton>(window(), "Option1_2");
    if (!anonymous->isChecked())
        QTest::mouseClick(anonymous, Qt::LeftButton, {}, QPoint(8, anonymous->height() / 2));
    enter(2, amount);
    QVERIFY(!model().cell(row, Col::ColRecord).isEmpty());
}

void TestPlansWindow::pastedNameStaysOnOneLine()
{
    // The name shows in the plans list, the status line and notifications.
    SavePlanDialog dialog(QStringLiteral("Plan"), QDate(2027, 1, 31));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("planName"));
    QVERIFY(name);
    QGuiApplication::clipboard()->setText(QStringLiteral("Monthly\r\nchurch gifts\n"));
    name->selectAll();
    name->paste();
    QCOMPARE(name->text(), QStringLiteral("Monthly church gifts"));
    QCOMPARE(dialog.choice().name, QStringLiteral("Monthly church gifts"));
}

void TestPlansWindow::saveAsPlan(const QString &name, int cadenceIndex)
{
    bool answered = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("frmSavePlan"))
            return;
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("planName"));
        nameBox->selectAll();
        QTest::keyClicks(nameBox, name);
        dialog->findChild<QComboBox *>(QStringLiteral("planCadence"))->setCurrentIndex(cadenceIndex);
        answered = true;
        dialog->accept();
    });
    control<QAction>(window(), "mnuSavePlan")->trigger();
    QVERIFY(answered);
}

PlanFile TestPlansWindow::storedPlans()
{
    const PlanFileReading reading = ReadPlanFile(plansPath());
    if (!reading.ok())
        qWarning("%s", qPrintable(reading.error));
    return reading.file;
}

void TestPlansWindow::savedPlanComesBackDueAndStarts_data()
{
    QTest::addColumn<QDate>("savedOn");
    QTest::addColumn<int>("cadenceIndex");
    QTest::addColumn<QDate>("firstDue");
    QTest::addColumn<QDate>("nextAfterGiving");   // invalid: none

    QTest::newRow("monthly from a month's end") << QDate(2027, 1, 31) << 1 << QDate(2027, 2, 28) << QDate(2027, 3, 31);
    QTest::newRow("yearly from a leap day") << QDate(2028, 2, 29) << 3 << QDate(2029, 2, 28) << QDate(2030, 2, 28);
    QTest::newRow("once") << QDate(2027, 5, 10) << 0 << QDate(2027, 5, 11) << QDate();
}

void TestPlansWindow::savedPlanComesBackDueAndStarts()
{
    QFETCH(QDate, savedOn);
    QFETCH(int, cadenceIndex);
    QFETCH(QDate, firstDue);
    QFETCH(QDate, nextAfterGiving);

    startProgram(savedOn);
    m_app->paymentOptions().select(PaymentMethod::FundsTransfer);
    m_app->mainWindow().showPaymentMethod(PaymentMethod::FundsTransfer);
    const QList<int> rows = organizationRows(2);
    QCOMPARE(rows.size(), 2);
    enter(0, QStringLiteral("100"));
    give(rows[0], QStringLiteral("44.50"));
    give(rows[1], QStringLiteral("55.50"));
    DonationSession &first = m_app->sessionController()->session();
    const QList<SessionGift> gifts = first.gifts();
    const Money balance = first.balance();

    saveAsPlan(QStringLiteral("Church and school"), cadenceIndex);
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    PlanFile plans = storedPlans();
    QCOMPARE(plans.plans.size(), 1);
    QCOMPARE(plans.plans[0].name, QStringLiteral("Church and school"));
    QCOMPARE(plans.plans[0].nextDue, firstDue);
    // Not due on the day it was saved: no hint.
    QLabel *hint = m_app->plans()->hintLabel();
    QVERIFY(!hint || !hint->isVisible());

    // The program again, on the day the plan is due.
    startProgram(firstDue);
    hint = m_app->plans()->hintLabel();
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    QVERIFY2(hint->text().contains(QStringLiteral("Church and school")), qPrintable(hint->text()));
    QVERIFY(window().statusBar()->isVisible());
    emit hint->linkActivated(QStringLiteral("start"));
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    QVERIFY(!hint->isVisible());
    QVERIFY(!window().statusBar()->isVisible());

    DonationSession &started = m_app->sessionController()->session();
    QCOMPARE(started.budget(), Money::fromRaw(100 * Money::Scale));
    QCOMPARE(started.balance(), balance);
    QCOMPARE(m_app->paymentOptions().method(), PaymentMethod::FundsTransfer);
    const QList<SessionGift> again = started.gifts();
    QCOMPARE(again.size(), gifts.size());
    for (qsizetype i = 0; i < gifts.size(); ++i) {
        QCOMPARE(again[i].organizationId, gifts[i].organizationId);
        QVERIFY(again[i].gift == gifts[i].gift);
        QCOMPARE(model().cell(again[i].row, Col::ColAmount), model().cell(gifts[i].row, Col::ColAmount));
    }
    // Still due until the session is continued.
    QCOMPARE(storedPlans().plans[0].nextDue, firstDue);

    QPushButton *continueButton = control<QPushButton>(window(), "Command1_1");
    QVERIFY(continueButton->isEnabled());
    QTest::mouseClick(continueButton, Qt::LeftButton);
    QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    QVERIFY(!m_browser.opened.isEmpty());
    QCOMPARE(storedPlans().plans[0].nextDue, nextAfterGiving);
    QVERIFY(!hint->isVisible());
}

void TestPlansWindow::startPlanOption_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("a stored plan") << true;
    QTest::newRow("an id no plan has") << false;
}

void TestPlansWindow::startPlanOption()
{
    QFETCH(bool, known);
    startProgram(QDate(2027, 1, 31));
    m_app->paymentOptions().select(PaymentMethod::FundsTransfer);
    const QList<int> rows = organizationRows(1);
    enter(0, QStringLiteral("60"));
    give(rows[0], QStringLiteral("60"));
    saveAsPlan(QStringLiteral("Monthly"), 1);
    const QString id = storedPlans().plans.value(0).id;
    QVERIFY(!id.isEmpty());

    m_sandbox->messages.clear();
    startProgram(QDate(2027, 2, 1), known ? id : QStringLiteral("0000-no-such-plan"));
    DonationSession &session = m_app->sessionController()->session();
    if (known) {
        QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
        QCOMPARE(session.gifts().size(), 1);
        QCOMPARE(session.gifts()[0].gift.amount, Money::fromRaw(60 * Money::Scale));
    } else {
        QCOMPARE(m_sandbox->messages.size(), 1);
        QVERIFY(m_sandbox->messages[0].text.contains(QStringLiteral("0000-no-such-plan")));
        QVERIFY(session.gifts().isEmpty());
    }
}

void TestPlansWindow::unreadablePlansFileIsKept()
{
    startProgram(QDate(2027, 1, 31));
    m_app->paymentOptions().select(PaymentMethod::FundsTransfer);
    const QByteArray damaged = "{\"format\":1,\"plans\":[{\"id\":";
    {
        QFile file(plansPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    const QList<int> rows = organizationRows(1);
    enter(0, QStringLiteral("60"));
    give(rows[0], QStringLiteral("60"));
    control<QAction>(window(), "mnuSavePlan")->trigger();
    QCOMPARE(m_sandbox->messages.size(), 1);
    QVERIFY(m_sandbox->messages[0].text.contains(QStringLiteral("cannot be read")));
    QFile file(plansPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damaged);
}

// The login reminder follows its check box; Delete asks first.
void TestPlansWindow::plansWindowRemindsAndDeletes()
{
    const QString configHome = m_sandbox->filePath(QStringLiteral("xdg"));
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    const QString entry = configHome + QStringLiteral("/autostart/") + AutostartEntryName();
    startProgram(QDate(2027, 1, 31));
    m_app->paymentOptions().select(PaymentMethod::FundsTransfer);
    const QList<int> rows = organizationRows(1);
    enter(0, QStringLiteral("25"));
    give(rows[0], QStringLiteral("25"));
    saveAsPlan(QStringLiteral("Quarterly"), 2);
    QCOMPARE(storedPlans().plans.value(0).nextDue, QDate(2027, 4, 30));

    control<QAction>(window(), "mnuPlans")->trigger();
    PlansWindow *plans = m_app->plans()->plansWindow();
    QVERIFY(plans && plans->isVisible());
    auto *list = plans->findChild<QTreeWidget *>(QStringLiteral("planList"));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("2027-04-30"));
    auto *remind = plans->findChild<QCheckBox *>(QStringLiteral("planAutostart"));
    QVERIFY(!remind->isChecked());
    remind->click();
    QVERIFY(QFile::exists(entry));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("--check-plans"));
    file.close();
    remind->click();
    QVERIFY(!QFile::exists(entry));

    m_sandbox->answers = {QMessageBox::No, QMessageBox::Yes};
    auto *remove = plans->findChild<QPushButton *>(QStringLiteral("planDelete"));
    remove->click();
    QCOMPARE(storedPlans().plans.size(), 1);
    remove->click();
    QVERIFY(storedPlans().plans.isEmpty());
    QCOMPARE(list->topLevelItemCount(), 0);
    qunsetenv("XDG_CONFIG_HOME");
}

QTEST_MAIN(TestPlansWindow)
#include "tst_planswindow.moc"
