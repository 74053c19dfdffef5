// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every box whose text goes into a record, the checkout notice, the settings
// or a file refuses what would split, forge or disguise one (a separator, a
// line end, a control or direction character, a text beyond its length),
// whichever way the text comes in: typed, pasted or dropped.

#include "../tst_session_fakes.h"

#include "catalogue/donornames.h"
#include "catalogue/gui/donornames_gui.h"
#include "core/datapaths.h"
#include "core/textfile.h"
#include "profile/contactinfo.h"
#include "profile/gui/donrankgwindow.h"
#include "profile/donorprofile.h"
#include "profile/gui/persinfowindow.h"
#include "shell/gui/contactdialogbinding.h"
#include "core/scrambler.h"
#include "server/fetch.h"
#include "server/gui/mailwindow.h"
#include "server/gui/prefstranslatewindow.h"
#include "server/gui/tellafriendwindow.h"
#include "core/gui/messagebox.h"
#include "server/gui/programend.h"
#include "server/serverconnection.h"
#include "session/rates.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/sessioncontroller.h"
#include "testsandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Set: put in by the program, as a stored or learned text is.
enum class Way { Typed, Pasted, Dropped, Set };

// What the test expects of a box, from what its text becomes.
struct BoxRule
{
    const char *label;
    const char *window;       // frmALV, frmPersInfo, frmMail, frmTellAFriend
    const char *control;
    int maxLength = 200;
    bool separators = false;  // a comma (and, in contact details, a "^") splits what it goes into
    bool caret = false;
    bool quietKeys = false;   // the contact dialog: its key filter drops refused keys without a word,
                              // and takes separators out of pasted text quietly
    bool message = false;     // a message text: keeps its line ends and tabs
};

const BoxRule Boxes[] = {
    {"From", "frmALV", "Combo1", 200, true},
    {"Full Name", "frmPersInfo", "Text1_0", 200, true, true, true},
    {"Address", "frmPersInfo", "Text1_1", 200, true, true, true},
    {"City", "frmPersInfo", "Text1_2", 200, true, true, true},
    {"State", "frmPersInfo", "Text1_3", 200, true, true, true},
    {"Postal Code", "frmPersInfo", "Text1_4", 200, true, true, true},
    {"Country", "frmPersInfo", "Combo1", 200, true, true},
    {"E-mail", "frmPersInfo", "Text1_6", 200, true, true, true},
    {"Subject", "frmMail", "Text1_0"},
    {"Message", "frmMail", "Text1_1", 800, false, false, false, true},
    {"Friend's Name", "frmTellAFriend", "Text1_0"},
    {"Friend's E-mail", "frmTellAFriend", "Text1_1"},
    {"Your Name", "frmTellAFriend", "Text1_2", 200, true, true},
    {"Your E-mail", "frmTellAFriend", "Text1_3", 200, true, true},
    {"Business Name", "frmDonRankg", "Text1"},
    {"My Language", "frmPrefsTranslate", "Text1_0"},
    {"From Language", "frmPrefsTranslate", "Text1_1"},
    {"Service", "frmPrefsTranslate", "Text1_2"},
    {"Service separator", "frmPrefsTranslate", "Text1_3"},
};

const QString CommaText = QStringLiteral("A name cannot hold a comma. Please type it without one.");
const QString CaretText = QStringLiteral("This text cannot hold a ^. Please type it without one.");
const QString LineEndText = QStringLiteral("This text cannot hold a line break. Please type it on one line.");
const QString ControlText = QStringLiteral("This text holds control characters. Please type it without them.");
const QString DirectionText =
    QStringLiteral("This text holds characters that change the writing direction. Please type it without them.");
QString tooLongText(int maxLength)
{
    return QStringLiteral("This text is too long. Please type at most %1 characters.").arg(maxLength);
}

struct BadText
{
    QString label;
    QString text;
};

QList<BadText> badTexts()
{
    QList<BadText> list{{QStringLiteral("comma"), QStringLiteral(",")},
                        {QStringLiteral("caret"), QStringLiteral("^")},
                        {QStringLiteral("CR LF"), QStringLiteral("\r\n")}};
    auto add = [&list](char16_t c) {
        list.append({QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')).toUpper(), QString(QChar(c))});
    };
    for (char16_t c = 0; c < 0x20; ++c)
        add(c);
    for (char16_t c : {char16_t(0x7f), char16_t(0x85), char16_t(0x9f), char16_t(0x2028), char16_t(0x2029)})
        add(c);
    for (char16_t c = 0x202a; c <= 0x202e; ++c)
        add(c);
    for (char16_t c = 0x2066; c <= 0x2069; ++c)
        add(c);
    list.append({QStringLiteral("over-length"), QString()});
    return list;
}

// What the box says to a text that holds `bad`: the refusal, or nothing
// when the box takes it (or takes the character out without a word).
QString refusalFor(const BoxRule &box, const QString &bad)
{
    if (bad.isEmpty())
        return tooLongText(box.maxLength);
    const char16_t c = bad.at(0).unicode();
    if (box.message && (c == u'\r' || c == u'\n' || c == u'\t' || c == 0x2028 || c == 0x2029))
        return {};
    const bool lineEnd = c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028
        || c == 0x2029;
    if (lineEnd)
        return box.message ? ControlText : LineEndText;
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
        return ControlText;
    if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
        return DirectionText;
    if (c == u',' && box.separators)
        return box.quietKeys ? QString() : CommaText;
    if (c == u'^' && box.caret)
        return box.quietKeys ? QString() : CaretText;
    return {};
}

bool isSeparator(const BoxRule &box, const QString &bad)
{
    return (bad == QLatin1String(",") && box.separators) || (bad == QLatin1String("^") && box.caret);
}

// A key can put the character in (Qt's boxes never insert a typed control
// character): printable ones and the direction marks.
bool keyTypes(const QString &bad)
{
    return bad.isEmpty() || bad.at(0).isPrint() || bad.at(0).category() == QChar::Other_Format;
}

} // namespace

class TestFieldRules final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedWhicheverWayItComes_data();
    void refusedWhicheverWayItComes();
    void storedContactFieldsThatBreakTheRule_data();
    void storedContactFieldsThatBreakTheRule();
    void chosenNamesCameFromTheRule();
    void refusalIsNoLeavingOfTheNameBox();

private:
    QWidget *window(const char *name) const;
    QWidget *box(const BoxRule &rule) const;
    // Where the text goes: the edit box of a combo box, the viewport of a
    // message box for drops.
    static QWidget *editOf(QWidget *box);
    static QString textOf(QWidget *box);
    static void setTextOf(QWidget *box, const QString &text);
    static void type(QWidget *box, const QString &text);
    static void paste(QWidget *box, const QString &text);
    static void drop(QWidget *box, const QString &text);

    std::optional<TestSandbox> m_sandbox;
    std::optional<Net::FetchService> m_fetch;
    std::optional<ServerConnection> m_server;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<FakePrompts> m_prompts;
    Rates m_rates;
    std::unique_ptr<PersInfoWindow> m_contact;
    std::unique_ptr<MailWindow> m_mail;
    std::unique_ptr<TellAFriendWindow> m_tell;
    std::unique_ptr<DonRankgWindow> m_ranking;
    std::unique_ptr<PrefsTranslateWindow> m_translate;
};

void TestFieldRules::initTestCase()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_sandbox->useDataFolder();
    QString countries = QStringLiteral("Germany,Peru,");
    QVERIFY(Scramble(countries, WordListKey, ScrambleEncode));
    QVERIFY(TextFile::writeLines(m_sandbox->dataPaths().donorFile(QStringLiteral("wlist.res")), {countries}));

    // The main window with a budget, a row and Other Name chosen: the
    // donor-name box is open for typing.
    m_main = std::make_unique<MainWindow>(m_sandbox->settings());
    FillSmallCatalogue(*m_main->organizations());
    QComboBox *names = m_main->findChild<QComboBox *>(QStringLiteral("Combo1"));
    names->addItem(QStringLiteral("Ann Donor"));
    names->setEditText(QString());
    m_prompts = std::make_unique<FakePrompts>();
    auto *controller = new SessionController(*m_main, m_rates, m_prompts.get());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QLineEdit *budget = m_main->findChild<QLineEdit *>(QStringLiteral("Text1_0"));
    budget->setFocus();
    QTest::keyClicks(budget, QStringLiteral("100"));
    QTest::keyClick(budget, Qt::Key_Return);
    controller->session().selectRow(1);
    controller->session().listLeftReleased();
    QRadioButton *other = m_main->findChild<QRadioButton *>(QStringLiteral("Option1_1"));
    QVERIFY(other);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(8, other->height() / 2));
    QVERIFY(names->isEnabled());

    m_contact = std::make_unique<PersInfoWindow>(m_sandbox->dataPaths());
    m_contact->open();
    m_fetch.emplace();
    m_server.emplace(*m_fetch, QStringLiteral("http://127.0.0.1:9/"));
    m_mail = std::make_unique<MailWindow>(*m_server, m_sandbox->settings());
    m_mail->open(QStringLiteral("ann@example.org"), QStringLiteral("Alpha Aid"), QStringLiteral("info@alpha.org"));
    m_tell = std::make_unique<TellAFriendWindow>(*m_server, m_sandbox->settings());
    m_tell->open(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.org"));
    // The business name opens with "My Business".
    m_ranking = std::make_unique<DonRankgWindow>(m_sandbox->settings());
    m_ranking->show();
    QTest::mouseClick(m_ranking->Option1[1], Qt::LeftButton, {}, QPoint(8, m_ranking->Option1[1]->height() / 2));
    QVERIFY(m_ranking->Text1->isEnabled());
    m_translate = std::make_unique<PrefsTranslateWindow>(m_sandbox->settings(), QStringLiteral("Babel"));
    m_translate->show();
}

void TestFieldRules::cleanupTestCase()
{
    m_translate.reset();
    m_ranking.reset();
    m_tell.reset();
    m_mail.reset();
    m_contact.reset();
    m_main.reset();
    m_prompts.reset();
    m_server.reset();
    m_fetch.reset();
    m_sandbox.reset();
}

QWidget *TestFieldRules::window(const char *name) const
{
    const QLatin1String wanted(name);
    for (QWidget *w : {static_cast<QWidget *>(m_main.get()), static_cast<QWidget *>(m_contact.get()),
                       static_cast<QWidget *>(m_mail.get()), static_cast<QWidget *>(m_tell.get()),
                       static_cast<QWidget *>(m_ranking.get()), static_cast<QWidget *>(m_translate.get())}) {
        if (w->objectName() == wanted)
            return w;
    }
    return nullptr;
}

QWidget *TestFieldRules::box(const BoxRule &rule) const
{
    QWidget *w = window(rule.window);
    return w ? w->findChild<QWidget *>(QLatin1String(rule.control)) : nullptr;
}

QWidget *TestFieldRules::editOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return box;
}

QString TestFieldRules::textOf(QWidget *box)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->toPlainText();
    return qobject_cast<QLineEdit *>(editOf(box))->text();
}

void TestFieldRules::setTextOf(QWidget *box, const QString &text)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->setPlainText(text);
        plain->moveCursor(QTextCursor::End);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editOf(box));
    edit->setText(text);
    edit->end(false);
}

void TestFieldRules::type(QWidget *box, const QString &text)
{
    QWidget *target = editOf(box);
    for (const QChar ch : text) {
        // The text a keyboard layout gives the key; no key code of its own.
        QKeyEvent press(QEvent::KeyPress, ch == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_unknown, Qt::NoModifier,
                        QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

void TestFieldRules::paste(QWidget *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(editOf(box), Qt::Key_V, Qt::ControlModifier);
}

void TestFieldRules::drop(QWidget *box, const QString &text)
{
    QWidget *target = editOf(box);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        target = plain->viewport();
    QMimeData data;
    data.setText(text);
    // At the far end, after what the box holds.
    const QPointF at(target->width() - 2, target->height() - 4);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

void TestFieldRules::refusedWhicheverWayItComes_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");     // the box's text afterwards
    QTest::addColumn<QString>("refusal");   // the message, empty: none

    const QList<BadText> bad = badTexts();
    for (int b = 0; b < int(std::size(Boxes)); ++b) {
        const BoxRule &rule = Boxes[b];
        // Each way in works: a sound text is taken as it comes.
        QTest::addRow("%s, sound, typed", rule.label)
            << b << int(Way::Typed) << "Ann Lee" << " Roe" << "Ann Lee Roe" << QString();
        QTest::addRow("%s, sound, pasted", rule.label)
            << b << int(Way::Pasted) << "Ann Lee" << " Roe" << "Ann Lee Roe" << QString();
        QTest::addRow("%s, sound, dropped", rule.label)
            << b << int(Way::Dropped) << "Ann Lee" << " Roe" << "Ann Lee Roe" << QString();
        QTest::addRow("%s, sound, set", rule.label)
            << b << int(Way::Set) << "Ann Lee" << " Roe" << "Ann Lee Roe" << QString();
        for (const BadText &text : bad) {
            const QString refusal = refusalFor(rule, text.text);
            const bool quietSeparator = rule.quietKeys && isSeparator(rule, text.text);
            if (refusal.isEmpty() && !quietSeparator)
                continue;   // the box takes it: a comma in a subject, a line end in a message
            const bool overLength = text.text.isEmpty();
            for (const Way way : {Way::Typed, Way::Pasted, Way::Dropped, Way::Set}) {
                const char *wayNames[] = {"typed", "pasted", "dropped", "set"};
                const char *wayName = wayNames[int(way)];
                QString before = QStringLiteral("Ann Lee");
                QString input = QStringLiteral("Smith") + text.text + QStringLiteral("John");
                QString after = before;
                QString told = refusal;
                if (way == Way::Typed) {
                    if (!keyTypes(text.text))
                        continue;   // no key types it
                    input = overLength ? QStringLiteral("x") : text.text;
                    if (overLength)
                        before = QString(rule.maxLength, QLatin1Char('a'));
                    after = before;
                    // The contact dialog's key filter drops a refused key without
                    // a word; a letter past the end is the length rule's.
                    if (rule.quietKeys && !overLength)
                        told.clear();
                } else if (overLength) {
                    input = QString(rule.maxLength, QLatin1Char('x'));
                } else if (quietSeparator) {
                    after = before + QStringLiteral("SmithJohn");
                }
                QTest::addRow("%s, %s, %s", rule.label, qPrintable(text.label), wayName)
                    << b << int(way) << before << input << after << told;
            }
        }
    }
}

void TestFieldRules::refusedWhicheverWayItComes()
{
    QFETCH(int, boxIndex);
    QFETCH(int, way);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(QString, refusal);

    QWidget *target = box(Boxes[boxIndex]);
    QVERIFY(target);
    QVERIFY(target->isEnabled() && target->isVisible());
    QApplication::setActiveWindow(target->window());
    editOf(target)->setFocus();
    setTextOf(target, before);
    QCOMPARE(textOf(target), before);
    m_sandbox->messages.clear();

    switch (Way(way)) {
    case Way::Typed: type(target, input); break;
    case Way::Pasted: paste(target, input); break;
    case Way::Dropped: drop(target, input); break;
    case Way::Set: setTextOf(target, before + input); break;
    }
    QCoreApplication::processEvents();

    QCOMPARE(textOf(target), after);
    if (refusal.isEmpty()) {
        QVERIFY2(m_sandbox->messages.isEmpty(), qPrintable(m_sandbox->messages.value(0).text));
    } else {
        QCOMPARE(m_sandbox->messages.size(), 1);
        QCOMPARE(m_sandbox->messages.first().title, QStringLiteral("Alvora - Input Error"));
        QCOMPARE(m_sandbox->messages.first().text, refusal);
    }
    // The donor's own name stays with the donation.
    if (Boxes[boxIndex].window == std::string_view("frmALV"))
        QCOMPARE(qobject_cast<QComboBox *>(target)->currentText(), after);
}

void TestFieldRules::storedContactFieldsThatBreakTheRule_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("told");

    QTest::newRow("name with a comma: the comma goes") << int(FullNameField) << "Smith, John" << "Smith John" << false;
    QTest::newRow("name with a line end") << int(FullNameField) << "Ann\r\nLee" << "" << true;
    QTest::newRow("address with a tab") << int(AddressField) << "Main\tSt" << "" << true;
    // The stored record is 8-bit text: a C1 control is what an edited one holds.
    QTest::newRow("city with a C1 control") << int(CityField) << "Ber\u0085lin" << "" << true;
    QTest::newRow("e-mail too long") << int(EmailField) << QString(201, QLatin1Char('a')) << "" << true;
    QTest::newRow("country with a NUL") << int(CountryField) << QString::fromLatin1("Peru\0", 5) << "" << true;
    QTest::newRow("sound field") << int(CityField) << "Springfield" << "Springfield" << false;
}

void TestFieldRules::storedContactFieldsThatBreakTheRule()
{
    QFETCH(int, field);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, told);

    QStringList fields{QStringLiteral("Ann Lee"), QStringLiteral("1 Main St"), QStringLiteral("Springfield"),
                       QStringLiteral("OH"), QStringLiteral("45501"), QStringLiteral("Peru"),
                       QStringLiteral("ann@example.org")};
    fields[field] = stored;
    SaveContactRecord(m_sandbox->settings(), fields);
    m_sandbox->messages.clear();
    DonorProfile profile(m_sandbox->settings());
    ProgramEnd end;
    ContactDialogBinding binding(profile, end, m_sandbox->settings(), m_sandbox->dataPaths());
    PersInfoWindow &dialog = binding.dialog();
    dialog.edit(profile.contact(), profile.ranking());
    QCoreApplication::processEvents();
    QCOMPARE(dialog.fields().at(field), shown);
    // What reaches the notice is what the dialog shows.
    QCOMPARE(profile.contactFields().at(field), shown);
    // The others come back as stored.
    for (int i = 0; i < ContactFieldCount; ++i) {
        if (i != field)
            QCOMPARE(dialog.fields().at(i), fields.at(i));
    }
    QCOMPARE(m_sandbox->messages.size(), told ? 1 : 0);
    if (told)
        QCOMPARE(m_sandbox->messages.first().text,
                 QStringLiteral("Some of the stored contact details could not be used and were left empty. "
                                "Please type them again."));
}

void TestFieldRules::chosenNamesCameFromTheRule()
{
    // The donor-name list offers only names a From may be: what the file
    // holds beyond that stays in the file but not in the list.
    const QByteArray lines = QByteArray("Jane Roe\r\nSmith, John\r\nAnn\x01Lee\r\n") + QByteArray(300, 'x')
        + QByteArray("\r\nEve\xe2\x80\xaeLin\r\nBob Ray\r\n");
    QVERIFY(TextFile::writeBytes(m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName)), lines));
    QComboBox combo;
    combo.setEditable(true);
    // The file is 8-bit text: the override's bytes hold a C1 control.
    QCOMPARE(LoadOtherNames(m_sandbox->dataPaths(), &combo), 4);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    QCOMPARE(items, (QStringList{QStringLiteral("--"), QStringLiteral("Jane Roe"), QStringLiteral("Bob Ray")}));
    QCOMPARE(SkippedOtherNamesText(3),
             QStringLiteral("3 remembered donor names could not be used and were left out of the list: a name "
                            "cannot hold a comma, a line break or control characters, or be longer than 200 "
                            "characters."));
    QVERIFY(TextFile::readBytes(m_sandbox->dataPaths().donorFile(QString::fromLatin1(OtherNamesFileName))) == lines);
}

// The refusal's message box takes the focus from the name box for a moment:
// the donor has not left the box, so the name so far is not remembered.
void TestFieldRules::refusalIsNoLeavingOfTheNameBox()
{
    QComboBox *names = m_main->findChild<QComboBox *>(QStringLiteral("Combo1"));
    QWidget box;   // what the message box is: another window
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    SetMessageHandler([&](const ShownMessage &message) {
        m_sandbox->messages.append(message);
        QApplication::setActiveWindow(&box);
        QApplication::setActiveWindow(m_main.get());
        return QMessageBox::Ok;
    });
    QApplication::setActiveWindow(m_main.get());
    names->lineEdit()->setFocus();
    names->setEditText(QStringLiteral("Smith"));
    m_prompts->appendedNames.clear();
    m_sandbox->messages.clear();
    type(names, QStringLiteral(","));
    QTRY_COMPARE(m_sandbox->messages.size(), 1);
    QCOMPARE(names->currentText(), QStringLiteral("Smith"));
    QVERIFY2(m_prompts->appendedNames.isEmpty(), qPrintable(m_prompts->appendedNames.join(QLatin1Char('|'))));
    // Leaving the box for real still remembers the name.
    m_main->findChild<QLineEdit *>(QStringLiteral("Text1_2"))->setFocus();
    QCOMPARE(m_prompts->appendedNames, QStringList{QStringLiteral("Smith")});
    SetMessageHandler([this](const ShownMessage &message) {
        m_sandbox->messages.append(message);
        return m_sandbox->answer;
    });
}

QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
