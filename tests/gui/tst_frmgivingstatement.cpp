// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/gui/givingstatementwindow.h"
#include "records/givingstatement.h"
#include "testsandbox.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

// The statement window over the two-year fixture history. With
// ALVORA_SCREENSHOT_DIR set, its picture is saved there as
// giving-statement.png (docs/ has it from this).
namespace {

// The figures, names and the line number 16 expected below come from this file. Adding or removing
// a line in it shifts those results.
const QString Fixture = QStringLiteral(ALVORA_TEST_DATA "/statement/history.dat");

// Flattens the tree from top to bottom, a heading before its children, so a checkout's gifts, fees
// and payment follow it in the order they are shown. A row becomes its cells joined by a bar, such
// as "Payment|$109.00".
QStringList treeTexts(const QTreeWidget *tree)
{
    QStringList texts;
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<void(const QTreeWidgetItem *)> walk = [&](const QTreeWidgetItem *item) {
        QStringList cells;
        for (int c = 0; c < tree->columnCount(); ++c) {
            // Empty cells are left out, so the text tells the order of the filled cells but not
            // which columns they stand in.
            if (!item->text(c).isEmpty())
                cells << item->text(c);
        }
        texts << cells.join(QLatin1Char('|'));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return texts;
}

// The PDF's text as pdftotext reads it, pages ending in a form feed.
QString pdfRawText(const QString &path)
{
    QProcess p;
    // The last argument, a dash, sends the text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Failing to start, running past 60 seconds, crashing and a non-zero exit code all end as an
    // empty string, which the callers then see as missing text.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    // Ligatures (the "fi" glyph) come out as their single characters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// A history of many checkouts of one year, two gifts each.
QString longHistory(int checkouts)
{
    // The lines below a checkout's date line start with 13 blanks.
    const QString indent(13, QLatin1Char(' '));
    QString text;
    for (int i = 1; i <= checkouts; ++i) {
        // The day is i % 28 + 1, written with two digits, so it stays between 01 and 28 and is a
        // valid date for any count: i = 27 gives 28 and i = 28 gives 01.
        text += QStringLiteral("-- 04-%1-2024 @ 11:30\r\n").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        text += indent + QStringLiteral("Transaction ID: L%1-2-2024 - Budget: $30\r\n").arg(i);
        for (int g = 0; g < 2; ++g)
            text += indent + QStringLiteral("Organization: Org %1 -  Amount: $15.00 -  From: Donor -  Method: Pool\r\n").arg(g);
        // The amounts add up: two gifts of $15.00 and a fee of $3 make the payment of $33.00, with
        // no CC fee.
        text += indent + QStringLiteral("Payment: $33.00 - ALV Fee: $ 3. - CC Fee: $.\r\n\r\n");
    }
    return text;
}

// Blanks and line ends run together (a long text may wrap).
QString pdfText(const QString &path)
{
    // simplified() turns form feeds into blanks too, so a test that counts pages has to use
    // pdfRawText.
    return pdfRawText(path).simplified();
}

} // namespace

class TestFrmGivingStatement final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAreNamedAndInTabOrder();
    void yearsAndTotals_data();
    void yearsAndTotals();
    void damagedLineIsListed();
    void headingsAndNotesSpanTheRow();
    void longStepCanBeCancelled_data();
    void longStepCanBeCancelled();
    void noHistory_data();
    void noHistory();
    void keyboard();
    void saveCsv();
    void saveFailureIsToldAndKeepsOldFile();
    void pdfTextReadsBack_data();
    void pdfTextReadsBack();
    void pdfRunsOverPages();
    void oneWindowPerParent();
    void look();

private:
    std::optional<TestSandbox> m_sandbox;
    // A folder for written files, new for each test and data row and removed with its contents in
    // cleanup. Several tests rely on it being empty at the start.
    std::optional<QTemporaryDir> m_out;
};

// Runs before each test function and each data row. If either check fails, Qt skips the test that
// would have followed.
void TestFrmGivingStatement::init()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_out.emplace();
    QVERIFY(m_out->isValid());
}

void TestFrmGivingStatement::cleanup()
{
    m_out.reset();
    m_sandbox.reset();
}

void TestFrmGivingStatement::controlsAreNamedAndInTabOrder()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    QCOMPARE(w.objectName(), QStringLiteral("frmStatement"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Giving Statement"));
    QCOMPARE(w.cmdPdf->text(), QStringLiteral("Save as &PDF\u2026"));
    QCOMPARE(w.cmdCsv->text(), QStringLiteral("Save as &CSV\u2026"));
    QCOMPARE(w.lblYear->buddy(), w.cboYear);
    QCOMPARE(w.lblList->buddy(), w.tvwStatement);

    // Every control a screen reader can reach has a name of its own.
    for (QWidget *child : w.findChildren<QWidget *>()) {
        // Picks the labels and whatever can take the focus; plain containers are passed over.
        if (qobject_cast<QLabel *>(child) || child->focusPolicy() != Qt::NoFocus) {
            // Unnamed children and those whose names start with "qt_" are inner parts of Qt's own
            // widgets, such as a scroll area's viewport.
            if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QVERIFY2(!child->accessibleName().isEmpty() || qobject_cast<QLabel *>(child),
                     qPrintable(child->objectName()));
        }
    }
    // The summary labels carry their text as accessible name too, so both must be set together
    // when the year or the history changes.
    for (QLabel *l : {w.lblGiven, w.lblFees, w.lblPaid, w.lblCheckouts, w.lblUnreadable})
        QCOMPARE(l->accessibleName(), l->text());
    // What a screen reader is told of the controls and the window.
    const QList<QPair<QObject *, QString>> told = {{&w, "Giving Statement"},
                                                   {w.tvwStatement, "Checkouts and gifts"},
                                                   {w.cmdPdf, "Save as PDF"}, {w.cmdCsv, "Save as CSV"},
                                                   {w.cmdClose, "Close"}, {w.lblPaid, "Paid: $1,090.00"}};
    for (const auto &[object, name] : told) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(object);
        // Stops here if there is no interface, before it is used on the next line.
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Dialog);
    // On Linux a closed picker reads out its current year; its label says
    // what the year is for.
    QAccessibleInterface *picker = QAccessible::queryAccessibleInterface(w.cboYear);
    QCOMPARE(picker->text(QAccessible::Value), QStringLiteral("2026"));
    QVERIFY(!picker->text(QAccessible::Description).isEmpty());
    bool labelled = false;
    // Asks the picker for the widgets that label it; lblYear must be among them. This is the link
    // a screen reader follows, beyond the buddy checked above.
    for (const auto &[other, relation] : picker->relations(QAccessible::Label))
        labelled = labelled || other->object() == w.lblYear;
    QVERIFY(labelled);

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // QApplication::focusWidget() is null unless one of the program's windows is active.
    QApplication::setActiveWindow(&w);
    w.cboYear->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.cboYear);
    // Starts from the year picker and ends there again, so the five Tab presses cover the whole
    // ring and show that no further control stands in it.
    const QList<QWidget *> order = {w.tvwStatement, w.cmdPdf, w.cmdCsv, w.cmdClose, w.cboYear};
    for (QWidget *next : order) {
        // The key goes to the widget that has the focus now, so each step builds on the one just
        // checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestFrmGivingStatement::yearsAndTotals_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("fees");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("checkouts");
    QTest::addColumn<int>("unreadable");

    // Year 0 means that no year is picked and the opening choice is tested. The figures hang
    // together: fees of $34.30 and $5.70 make $40.00, and with $1,050.00 given that is $1,090.00
    // paid.
    QTest::newRow("2026, the newest, shown first")
        << 0 << "Given: $1,050.00" << "Fees: $40.00 (ALV Fee $34.30, CC Fee $5.70)" << "Paid: $1,090.00"
        << "Checkouts: 2, gifts: 2, incomplete records: 1" << 1;
    // Here $13.35 and $.65 make $14.00, and $135.00 given plus $14.00 is $149.00. An amount below
    // a dollar is written without a leading zero.
    QTest::newRow("2025") << 2025 << "Given: $135.00" << "Fees: $14.00 (ALV Fee $13.35, CC Fee $.65)"
                          << "Paid: $149.00" << "Checkouts: 2, gifts: 4" << 0;
}

void TestFrmGivingStatement::yearsAndTotals()
{
    QFETCH(int, year);
    QFETCH(QString, given);
    QFETCH(QString, fees);
    QFETCH(QString, paid);
    QFETCH(QString, checkouts);
    QFETCH(int, unreadable);

    GivingStatementWindow w;
    w.loadHistory(Fixture);
    QCOMPARE(w.cboYear->count(), 2);
    // The newest year stands first, which is also the one selected after loading.
    QCOMPARE(w.cboYear->itemText(0), QStringLiteral("2026"));
    QCOMPARE(w.cboYear->itemText(1), QStringLiteral("2025"));
    // The other row sets the year through the picker itself and not through selectYear, so it also
    // tests that the labels and the tree follow the picker.
    if (year == 0)
        QCOMPARE(w.selectedYear(), 2026);
    else
        w.cboYear->setCurrentIndex(w.cboYear->findText(QString::number(year)));

    QCOMPARE(w.lblGiven->text(), given);
    QCOMPARE(w.lblFees->text(), fees);
    QCOMPARE(w.lblPaid->text(), paid);
    QCOMPARE(w.lblCheckouts->text(), checkouts);
    QCOMPARE(w.statement().unreadableCount(), unreadable);
    // The word "none" must appear when the count is zero and must be absent otherwise; the
    // comparison checks both directions.
    QCOMPARE(w.lblUnreadable->text().contains(QStringLiteral("none")), unreadable == 0);
    QVERIFY(w.cmdPdf->isEnabled());
    QVERIFY(w.cmdCsv->isEnabled());

    // Every gift of the year with its columns, each checkout with its fees.
    const QStringList texts = treeTexts(w.tvwStatement);
    if (year == 2025) {
        // Entries 0 to 5 are the first checkout: heading, two gifts, two fees and the payment.
        // $60.00 and $40.00 with fees of $8.35 and $.65 make $109.00. The other six entries belong
        // to the second checkout.
        QCOMPARE(texts.at(0), QStringLiteral("03-02-2025 @ 09:15   Transaction ID: 33300-412345-202532C"));
        QCOMPARE(texts.at(1), QStringLiteral("Alpha Aid|$60.00|Anonymous|Pool|Yes|No"));
        // This donor's name holds a comma, quotes, an ampersand and a dash between blanks, the
        // same mark that parts the fields of a history line. It must come through whole.
        QCOMPARE(texts.at(2), QStringLiteral("Beta Care|$40.00|Smith, Jones & \"Co\" - Partners|Stand-alone|Yes|Yes"));
        QCOMPARE(texts.at(3), QStringLiteral("ALV Fee|$8.35"));
        QCOMPARE(texts.at(4), QStringLiteral("CC Fee|$.65"));
        QCOMPARE(texts.at(5), QStringLiteral("Payment|$109.00"));
        QCOMPARE(texts.size(), 12);
    }
}

void TestFrmGivingStatement::damagedLineIsListed()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    w.selectYear(2026);
    const QStringList texts = treeTexts(w.tvwStatement);
    const QStringList damaged = texts.filter(QStringLiteral("Unreadable line 16"));
    QCOMPARE(damaged.size(), 1);
    // The amount has a capital letter O where a zero belongs, so it cannot be read as a number.
    // The line is shown as it stands and not corrected.
    QVERIFY(damaged.first().contains(QStringLiteral("Delta Hope -  Amount: $1O.00")));
    QVERIFY(w.lblUnreadable->text().contains(QStringLiteral("1")));
    // The damaged line sits under its own checkout where it stood: after
    // the gift before it, before the fees and the payment.
    const qsizetype at = texts.indexOf(damaged.first());
    QCOMPARE(texts.at(at - 1), QStringLiteral("Beta Care|$50.00|M\u00fcller, Anna|Pool|No|No"));
    QCOMPARE(texts.at(at + 1), QStringLiteral("ALV Fee|$2.00"));
}

void TestFrmGivingStatement::headingsAndNotesSpanTheRow()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    w.selectYear(2026);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList spanned;
    QStringList cells;
    for (int i = 0; i < w.tvwStatement->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *heading = w.tvwStatement->topLevelItem(i);
        // Headings carry one long text, which would be cut at the first column's width if it did
        // not span the row.
        QVERIFY(heading->isFirstColumnSpanned());
        QVERIFY(heading->isExpanded());
        // Sorts the children by whether they span. Gifts, fees and payments fill columns and must
        // not; a note about a damaged line must.
        for (int c = 0; c < heading->childCount(); ++c) {
            const QTreeWidgetItem *row = heading->child(c);
            (row->isFirstColumnSpanned() ? spanned : cells) << row->text(0);
        }
    }
    // The year has one damaged line, so a second spanning row would mean that a gift or fee lost
    // its columns.
    QCOMPARE(spanned.size(), 1);
    QVERIFY(spanned.first().startsWith(QStringLiteral("Unreadable line 16")));
    QVERIFY(cells.contains(QStringLiteral("Beta Care")));
    QVERIFY(cells.contains(QStringLiteral("Payment")));
}

void TestFrmGivingStatement::longStepCanBeCancelled_data()
{
    QTest::addColumn<bool>("pdf");   // saving the PDF, else reading the history again
    QTest::newRow("reading the history") << false;
    QTest::newRow("saving as PDF") << true;
}

// The dialog shows at once here; the Cancel comes with the first events it
// lets through. The window then shows what it showed before.
void TestFrmGivingStatement::longStepCanBeCancelled()
{
    QFETCH(bool, pdf);
    const QString historyPath = m_out->filePath(QStringLiteral("history.dat"));
    QFile f(historyPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 3000 checkouts with two gifts each give the reading and the saving enough work to let events
    // through before they are done.
    QVERIFY(f.write(longHistory(3000).toLatin1()) > 0);
    f.close();

    GivingStatementWindow w;
    // QProgressDialog normally holds back until a step has lasted a while. With zero it appears at
    // once, so there is something to cancel however fast the machine is.
    w.setProgressMinimumDuration(0);
    // The PDF row loads the long history to its end and cancels the saving. The other row starts
    // from the short fixture and cancels while the long history is being read.
    QVERIFY(w.loadHistory(pdf ? historyPath : Fixture));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Tree, year and status line are kept to compare with after the cancel. In the reading row the
    // long history holds another year, 2024, so a half-finished load would show.
    const QStringList before = treeTexts(w.tvwStatement);
    const int year = w.selectedYear();
    const QString status = w.lblStatus->text();

    QString seen;
    // A zero timer fires when events are next processed, which here happens inside the long step.
    // The caption is noted before cancelling, and it stays empty if no dialog was found, so the
    // check below can tell a cancel from a step that simply failed.
    QTimer::singleShot(0, &w, [&] {
        auto *dialog = w.findChild<QProgressDialog *>(QStringLiteral("dlgProgress"));
        if (dialog && dialog->isVisible()) {
            seen = dialog->labelText();
            dialog->cancel();
        }
    });
    const QString pdfPath = m_out->filePath(QStringLiteral("long.pdf"));
    // Stands in for the file dialog, which would otherwise wait for a person. Its three arguments
    // are the caption, the suggested path and the filter.
    w.setSaveFileNameHook([&](const QString &, const QString &, const QString &) { return pdfPath; });
    // Both calls report a cancelled step by returning false.
    QVERIFY(!(pdf ? w.saveAsPdf() : w.loadHistory(historyPath)));

    QVERIFY2(!seen.isEmpty(), "no progress dialog");
    QCOMPARE(treeTexts(w.tvwStatement), before);
    QCOMPARE(w.selectedYear(), year);
    QCOMPARE(w.lblStatus->text(), status);
    // A cancelled save must not leave a partly written file behind.
    QVERIFY(!QFile::exists(pdfPath));
    // The progress dialog may be deleted by a later event, hence the wait.
    QTRY_VERIFY(!w.findChild<QProgressDialog *>());
}

void TestFrmGivingStatement::noHistory_data()
{
    QTest::addColumn<QByteArray>("content");   // "dir": a folder in its place; "none": no file
    QTest::addColumn<QString>("shown");
    // A missing file and an empty one give the same message; one that exists but cannot be opened
    // gets its own.
    QTest::newRow("no file") << QByteArray("none") << "There is no donation history yet.";
    QTest::newRow("empty file") << QByteArray() << "There is no donation history yet.";
    QTest::newRow("unreadable") << QByteArray("dir") << "The donation history file could not be read.";
    // Both "garbage" and the bare "--" count as damaged, which gives the two unreadable lines
    // expected below.
    QTest::newRow("only damaged lines") << QByteArray("garbage\r\n--\r\n")
                                        << "The donation history holds no readable checkout.";
}

void TestFrmGivingStatement::noHistory()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);

    const QString path = m_out->filePath(QStringLiteral("history.dat"));
    if (content == "dir") {
        // A folder of that name exists but cannot be opened as a file, which makes the reading
        // fail whatever the user's rights are.
        QVERIFY(QDir(m_out->path()).mkdir(QStringLiteral("history.dat")));
    } else if (content != "none") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // With empty content this still leaves a file of zero bytes, unlike the "none" row, where
        // no file is made.
        QCOMPARE(f.write(content), content.size());
    }
    GivingStatementWindow w;
    w.loadHistory(path);
    QCOMPARE(w.cboYear->count(), 0);
    QVERIFY(!w.cboYear->isEnabled());
    // Without a year to choose, selectedYear gives 0.
    QCOMPARE(w.selectedYear(), 0);
    QVERIFY(!w.cmdPdf->isEnabled());
    QVERIFY(!w.cmdCsv->isEnabled());
    // Called directly, past the disabled button: the save itself has to refuse when there is no
    // year.
    QVERIFY(!w.saveAsCsv());
    const QStringList texts = treeTexts(w.tvwStatement);
    // The message stands first in the tree, ahead of the damaged lines if there are some.
    QCOMPARE(texts.first(), shown);
    if (!content.isEmpty() && content != "none" && content != "dir") {
        // The damaged lines are still listed and counted.
        QCOMPARE(texts.filter(QStringLiteral("Unreadable line")).size(), 2);
        QCOMPARE(w.statement().unreadableCount(), 2);
    }
}

void TestFrmGivingStatement::keyboard()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    QStringList asked;
    // Notes which save was asked for and answers with an empty path, which counts as Cancel. No
    // file is written, and the window stays ready for the next key.
    w.setSaveFileNameHook([&](const QString &caption, const QString &, const QString &) {
        asked << caption;
        return QString();
    });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);

    // Alt+Y reaches the year picker, and the arrow key changes the year.
    w.tvwStatement->setFocus();
    QTest::keyClick(&w, Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), w.cboYear);
    QTest::keyClick(w.cboYear, Qt::Key_Down);
    // The years run from new to old, so Down goes from 2026 to 2025.
    QCOMPARE(w.selectedYear(), 2025);

    // Mnemonics press their button (after its short press animation), and
    // Enter presses the focused one.
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(asked, QStringList({"Save as CSV"}));
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(asked, QStringList({"Save as CSV", "Save as PDF"}));
    w.cmdCsv->setFocus();
    QTest::keyClick(w.cmdCsv, Qt::Key_Return);
    // Enter on a focused button acts without the short animation of a mnemonic, so there is no
    // need to wait here.
    QCOMPARE(asked, QStringList({"Save as CSV", "Save as PDF", "Save as CSV"}));
    QVERIFY(w.isVisible());

    // Enter in the list does not close the window; Escape does.
    w.tvwStatement->setFocus();
    QTest::keyClick(w.tvwStatement, Qt::Key_Return);
    QVERIFY(w.isVisible());
    QTest::keyClick(w.tvwStatement, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestFrmGivingStatement::saveCsv()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    w.selectYear(2025);
    QString suggested;
    QString filter;
    QString answer;
    // The hook reads answer by reference. It is empty on the first save, which means Cancel, and
    // is filled in before the second.
    w.setSaveFileNameHook([&](const QString &, const QString &path, const QString &offered) {
        suggested = path;
        filter = offered;
        return answer;
    });

    // Cancel writes nothing and tells nothing.
    QVERIFY(!w.saveAsCsv());
    // The suggested name carries the year being shown, here 2025 and not the newest.
    QVERIFY(suggested.endsWith(QStringLiteral("Giving Statement 2025.csv")));
    QVERIFY(filter.contains(QStringLiteral("*.csv")));
    QVERIFY(m_sandbox->messages.isEmpty());
    QVERIFY(QDir(m_out->path()).isEmpty());

    // A name typed without a suffix gets ".csv".
    answer = m_out->filePath(QStringLiteral("mine"));
    QVERIFY(w.saveAsCsv());
    QFile file(answer + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The expected bytes come from StatementCsv itself. This proves that the right year reaches
    // the file unchanged; it does not check the CSV format.
    QCOMPARE(file.readAll(), StatementCsv(w.history().statementFor(2025)));
    QVERIFY(w.lblStatus->text().contains(QStringLiteral("mine.csv")));
    QVERIFY(m_sandbox->messages.isEmpty());
}

void TestFrmGivingStatement::saveFailureIsToldAndKeepsOldFile()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    // A folder stands where the file should go: nothing may replace it.
    const QString path = m_out->filePath(QStringLiteral("taken.pdf"));
    QVERIFY(QDir(m_out->path()).mkdir(QStringLiteral("taken.pdf")));
    w.setSaveFileNameHook([&](const QString &, const QString &, const QString &) { return path; });
    // The save must return false and leave the folder as it was.
    QVERIFY(!w.saveAsPdf());
    // One failure gives one message, and it is a warning that names the outcome.
    QCOMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(m_sandbox->messages.first().icon, QMessageBox::Warning);
    QVERIFY(m_sandbox->messages.first().text.contains(QStringLiteral("could not be saved")));
    QVERIFY(QFileInfo(path).isDir());
    // The status line reports successful saves, so it stays empty here.
    QVERIFY(w.lblStatus->text().isEmpty());
    // No plain file may remain either, such as a temporary one written before the failure.
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList());
}

void TestFrmGivingStatement::pdfTextReadsBack_data()
{
    QTest::addColumn<int>("year");
    // The pieces are searched for one by one, so their order on the page is not tested.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("2025") << 2025
                          << QStringList({"Alvora - Giving Statement 2025", "03-02-2025 @ 09:15",
                                          "Transaction ID: 33300-412345-202532C", "Alpha Aid", "$60.00",
                                          "Smith, Jones & \"Co\" - Partners", "Stand-alone",
                                          "Method: Stand-alone Send Proof, Tax Certificate",
                                          "Payment $109.00 ALV Fee $8.35 CC Fee $.65",
                                          "11-20-2025 @ 18:40", "The \"Best\" Friends - From: Club",
                                          "Given: $135.00", "Fees: $14.00 (ALV Fee $13.35, CC Fee $.65)",
                                          "Paid: $149.00", "Unreadable history lines: none"});
    QTest::newRow("2026") << 2026
                          << QStringList({"Alvora - Giving Statement 2026", "M\u00fcller, Anna",
                                          "Unreadable line 16 (an amount cannot be read)",
                                          "Delta Hope - Amount: $1O.00", "Epsilon Fund", "$1,000.00",
                                          "Given: $1,050.00", "Paid: $1,090.00",
                                          "Unreadable history lines: 1"});
}

void TestFrmGivingStatement::pdfTextReadsBack()
{
    QFETCH(int, year);
    QFETCH(QStringList, expected);

    // A missing tool fails the test and does not skip it, so the PDF text cannot go unchecked
    // unnoticed.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing (scripts/bootstrap installs poppler-utils)");
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    w.selectYear(year);
    const QString path = m_out->filePath(QStringLiteral("statement.pdf"));
    w.setSaveFileNameHook([&](const QString &, const QString &, const QString &) { return path; });
    QVERIFY(w.saveAsPdf());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes; this tells a wrong file type apart from text that
    // cannot be found.
    QVERIFY(file.read(5) == "%PDF-");

    const QString text = pdfText(path);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    // The pieces are simplified like the PDF text. Without that, a double blank or a line wrap
    // would make a piece look missing although its words are there.
    for (const QString &piece : expected)
        QVERIFY2(text.contains(piece.simplified()), qPrintable(piece + QStringLiteral(" not in: ") + text));
    // Only the chosen year.
    QVERIFY(!text.contains(year == 2025 ? QStringLiteral("Epsilon Fund") : QStringLiteral("Gamma Relief")));
}

void TestFrmGivingStatement::pdfRunsOverPages()
{
    // Enough checkouts for several pages, with a long name and a long
    // damaged line that must wrap rather than run off the page.
    const QString indent(13, QLatin1Char(' '));
    // Three repeats and the last word come to 149 characters, with blanks where the text can wrap.
    const QString longName = QStringLiteral("Friends of the very long named association for ").repeated(3)
        + QStringLiteral("everyone");
    QString text;
    for (int i = 1; i <= 60; ++i) {
        text += QStringLiteral("-- 03-%1-2024 @ 10:00\r\n").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        text += indent + QStringLiteral("Transaction ID: T%1-1-2024 - Budget: $10\r\n").arg(i);
        // The calls to arg() are chained: the first fills %1 with the number, the second fills %2
        // with the name.
        text += indent + QStringLiteral("Organization: Org %1 -  Amount: $10.00 -  From: %2 -  Method: Pool\r\n")
                             .arg(i)
                             .arg(longName);
        text += indent + QStringLiteral("Payment: $12.00 - ALV Fee: $ 2. - CC Fee: $.\r\n\r\n");
    }
    // 400 letters without a blank offer no place to wrap, so the text has to be broken inside the
    // word. END marks its last characters, which would be the first to get lost at the edge.
    text += QStringLiteral("x").repeated(400) + QStringLiteral("END\r\n");
    GivingStatementWindow w;
    // The history is handed over as text, without a file in between.
    w.setHistory(GivingHistory::fromText(text));
    QCOMPARE(w.selectedYear(), 2024);
    const QString path = m_out->filePath(QStringLiteral("long.pdf"));
    w.setSaveFileNameHook([&](const QString &, const QString &, const QString &) { return path; });
    QVERIFY(w.saveAsPdf());

    const QString raw = pdfRawText(path);
    // pdftotext ends each page with a form feed, so more than two of them means at least three
    // pages.
    QVERIFY(raw.count(QLatin1Char('\f')) > 2);
    const QString flat = raw.simplified();
    QVERIFY(flat.contains(QStringLiteral("Transaction ID: T1-1-2024")));
    // The first and the last checkout are both looked for, so a document cut short after some
    // pages would fail.
    QVERIFY(flat.contains(QStringLiteral("Transaction ID: T60-1-2024")));
    // Sixty gifts of $10.00 make $600.00, and sixty payments of $12.00 make $720.00.
    QVERIFY(flat.contains(QStringLiteral("Given: $600.00")));
    QVERIFY(flat.contains(QStringLiteral("Paid: $720.00")));
    // Every character of the long texts is on the page, wrapped or not.
    QCOMPARE(QString(flat).remove(QLatin1Char(' ')).count(QString(longName).remove(QLatin1Char(' '))), 60);
    // Wrapping puts line ends into the long word, which simplified() turned into blanks. With the
    // blanks removed the word is whole again and can be compared.
    QVERIFY(QString(flat).remove(QLatin1Char(' ')).contains(QStringLiteral("x").repeated(400) + QStringLiteral("END")));
}

void TestFrmGivingStatement::oneWindowPerParent()
{
    QWidget main;
    // The window deletes itself when closed, so a QPointer is used to see when it is gone.
    QPointer<GivingStatementWindow> first = ShowGivingStatement(Fixture, &main);
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->selectedYear(), 2026);
    // Moves away from the opening year, so that a fresh reading can be recognised by its return to
    // 2026.
    first->selectYear(2025);
    // Opening it again brings the same window, read anew.
    QCOMPARE(ShowGivingStatement(Fixture, &main), first.data());
    QCOMPARE(first->selectedYear(), 2026);
    first->close();
    // The first window has to be destroyed before the next call, so that the call builds another
    // one and does not find this one.
    QTRY_VERIFY(first.isNull());
    QPointer<GivingStatementWindow> second = ShowGivingStatement(Fixture, &main);
    QVERIFY(second);
    second->close();
    QTRY_VERIFY(second.isNull());
}

void TestFrmGivingStatement::look()
{
    GivingStatementWindow w;
    w.loadHistory(Fixture);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.tvwStatement->setFocus();

    // Nothing is cut off at the opening size.
    for (QLabel *l : {w.lblYear, w.lblGiven, w.lblFees, w.lblPaid, w.lblCheckouts, w.lblUnreadable})
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
    // Buttons are held to the same measure as the labels: at least as wide as the text, font and
    // style ask for.
    for (QPushButton *b : {w.cmdPdf, w.cmdCsv, w.cmdClose})
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));

    const QPixmap shot = w.grab();
    // The picture is drawn and checked even when no folder is set for saving it.
    QVERIFY(!shot.isNull());
    const QByteArray dir = qgetenv("ALVORA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("giving-statement.png"))));
}

QTEST_MAIN(TestFrmGivingStatement)
#include "tst_frmgivingstatement.moc"
