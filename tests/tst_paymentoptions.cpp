// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/marquee.h"
#include "session/paymentmethod.h"
#include "records/paymentoptions.h"

#include <QSignalSpy>
#include <QTest>

// Tests the mapping of payment methods to index, text line and letter, the tags that resume a
// checkout, and how PaymentOptions moves through select, confirm and reset. The first two are
// table-driven; the last walks one object through its states and counts its signals. Declaring the
// metatype lets PaymentMethod be used as a test column and be read back from a recorded signal.
Q_DECLARE_METATYPE(PaymentMethod)

class TestPaymentOptions final : public QObject
{
    Q_OBJECT

private slots:
    void methods_data();
    void methods();
    void resumeCheckout_data();
    void resumeCheckout();
    void selectionAndConfirmation();
};

void TestPaymentOptions::methods_data()
{
    QTest::addColumn<PaymentMethod>("method");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QChar>("letter");

    QTest::newRow("credit card") << PaymentMethod::CreditCard << 0 << QStringLiteral("Credit Card Payment method ")
                                 << QChar('C');
    QTest::newRow("funds transfer") << PaymentMethod::FundsTransfer << 1
                                    << QStringLiteral("Funds Transfer Payment method ") << QChar('A');
    QTest::newRow("e-check") << PaymentMethod::ECheck << 2 << QStringLiteral("e-check Payment method ")
                             << QChar('E');
    // None maps to index -1 and back, and has no line. It shares the letter A with funds transfer,
    // so a letter alone does not identify a method.
    QTest::newRow("none") << PaymentMethod::None << -1 << QString() << QChar('A');
}

void TestPaymentOptions::methods()
{
    QFETCH(PaymentMethod, method);
    QFETCH(int, index);
    QFETCH(QString, line);
    QFETCH(QChar, letter);
    QCOMPARE(PaymentMethodIndex(method), index);
    QCOMPARE(PaymentMethodFromIndex(index), method);
    QCOMPARE(PaymentMethodLine(method), line);
    QCOMPARE(PaymentMethodLetter(method), letter);
}

// The tag is judged by its numeric value: "1.0" and " 1" equal one and resume, while "2", "0" and
// text do not.
void TestPaymentOptions::resumeCheckout_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("resume");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("1.0") << QStringLiteral("1.0") << true;
    QTest::newRow("leading blank") << QStringLiteral(" 1") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
    QTest::newRow("text") << QStringLiteral("yes") << false;
}

void TestPaymentOptions::resumeCheckout()
{
    QFETCH(QString, tag);
    QFETCH(bool, resume);
    QCOMPARE(ShouldResumeCheckout(tag), resume);
}

void TestPaymentOptions::selectionAndConfirmation()
{
    PaymentOptions options;
    QSignalSpy changed(&options, &PaymentOptions::methodChanged);
    QSignalSpy confirmed(&options, &PaymentOptions::confirmed);

    QCOMPARE(options.method(), PaymentMethod::None);
    // Selecting the same method twice must signal once, since nothing changes the second time.
    options.select(PaymentMethod::ECheck);
    options.select(PaymentMethod::ECheck);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!options.isConfirmed());
    options.confirm();
    QVERIFY(options.isConfirmed());
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).value<PaymentMethod>(), PaymentMethod::ECheck);

    // Going from ECheck back to None is a change as well, which brings the count of methodChanged
    // to 2.
    options.reset();
    QVERIFY(!options.isConfirmed());
    QCOMPARE(options.method(), PaymentMethod::None);
    QCOMPARE(changed.count(), 2);
}

// No application object is needed, because the signals reach the spies directly, without an event
// loop.
QTEST_APPLESS_MAIN(TestPaymentOptions)
#include "tst_paymentoptions.moc"
