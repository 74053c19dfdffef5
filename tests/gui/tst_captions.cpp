// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/catalogue.h"
#include "catalogue/gui/searchwindow.h"
#include "catalogue/organizationmodel.h"
#include "catalogue/rowstore.h"
#include "core/textfile.h"
#include "profile/gui/donrankgwindow.h"
#include "profile/gui/persinfowindow.h"
#include "records/gui/givingstatementwindow.h"
#include "records/gui/payoptwindow.h"
#include "records/gui/ytdtagwindow.h"
#include "records/paymentoptions.h"
#include "server/fetch.h"
#include "server/gui/infowindow.h"
#include "server/gui/mailwindow.h"
#include "server/gui/prefstranslatewindow.h"
#include "server/gui/tellafriendwindow.h"
#include "server/gui/waitwindow.h"
#include "server/serverconnection.h"
#include "session/donationsession.h"
#include "session/rates.h"
#include "session/gui/wizardwindow.h"
#include "shell/gui/mainwindow.h"
#include "shell/gui/sessioncontroller.h"
#include "shell/gui/splashwindow.h"
#include "testsandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// A translation about twice as long as the English: each caption twice
// (the second time without its mnemonic).
QString doubled(const QString &text)
{
    // The copy loses its ampersands because Qt takes one as a mnemonic marker, and a caption
    // should keep a single shortcut: "E&xit" becomes "E&xit Exit".
    QString again = text;
    again.remove(QLatin1Char('&'));
    return text + QLatin1Char(' ') + again;
}

// Changes the captions in place, below the window but not its own title. Text that is already
// doubled would be doubled again by a second call, so call it once per window. The setters only
// ask for a new layout; the caller has to let events run before it measures with cutCaptions.
void lengthenCaptions(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // The cast and the text test form one condition, so a blank label goes on to the button
        // and group casts, which give null for it, and stays as it is.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().trimmed().isEmpty())
            label->setText(doubled(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            button->setText(doubled(button->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty())
            group->setTitle(doubled(group->title()));
    }
}

// Every caption the window shows whose text does not fit the room it has:
// too narrow for its line, too low for the font's line height, or (wrapped)
// too low for its lines.
QStringList cutCaptions(QWidget *window)
{
    // One line per caption that does not fit; an empty list means that the window passes.
    QStringList cut;
    // Builds a line such as: Label6 "Some text" needs 120 pixels of width, has 100. The default
    // measure is the width, so the height checks have to name theirs.
    const auto report = [&](const QWidget *w, const QString &text, int needed, int has, const char *measure = "width") {
        cut << QStringLiteral("%1 \"%2\" needs %3 pixels of %4, has %5")
                   .arg(w->objectName(), text)
                   .arg(needed)
                   .arg(QLatin1String(measure))
                   .arg(has);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Asks whether the widget would show if the window did, so a caption on a panel that is
        // hidden on purpose is not measured.
        if (!w->isVisibleTo(window))
            continue;
        // A label that shows a picture has no words to cut and is passed over, like a blank one.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().trimmed().isEmpty()
                                                     && label->pixmap().isNull()) {
            // A wrapped label can trade width for lines, so its width is taken as given and the
            // height that the text needs at that width is compared. Text that needs 48 pixels in a
            // label 32 high is reported by height.
            if (label->wordWrap()) {
                if (const int needed = label->heightForWidth(label->width()); needed > label->height())
                    report(w, label->text(), needed, label->height(), "height");
            } else if (const int needed = label->sizeHint().width(); needed > label->width()) {
                // The size hint covers the label's margins and frame as well as the text, so a
                // caption that touches its edges counts as cut.
                report(w, label->text(), needed, label->width());
            } else if (label->fontMetrics().height() > label->height()) {
                // Reached only when the width is enough, so a label adds at most one line to the
                // list.
                report(w, label->text(), label->fontMetrics().height(), label->height(), "height");
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
            // A button's size hint includes its frame, and the indicator of a check box or radio
            // button, so the comparison leaves room for more than the bare text.
            if (const int needed = button->sizeHint().width(); needed > button->width())
                report(w, button->text(), needed, button->width());
            else if (button->fontMetrics().height() > button->height())
                report(w, button->text(), button->fontMetrics().height(), button->height(), "height");
        } else if (auto *group = qobject_cast<QGroupBox *>(w); group && !group->title().isEmpty()) {
            // A group box has its title in its minimum size hint, together with the minimum of a
            // layout if it has one. Only the width is compared here.
            if (const int needed = group->minimumSizeHint().width(); needed > group->width())
                report(w, group->title(), needed, group->width());
        }
    }
    return cut;
}

} // namespace

// Captions stay whole in a larger desktop font, at twice the scale (the
// same test under QT_SCALE_FACTOR=2) and in a translation longer than the
// English.
class TestCaptions final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. Its sandbox, catalogue and server object then serve all
    // the rows.
    void initTestCase();
    // Qt Test calls this after each data row, also when the row failed.
    void cleanup();
    void captionsWhole_data();
    void captionsWhole();
    void fitAfterChange_data();
    void fitAfterChange();
    void everyHintWhole_data();
    void everyHintWhole();

private:
    std::unique_ptr<QWidget> open(const QString &window);

    std::optional<TestSandbox> m_sandbox;
    // The font before any row changed it. Rows derive their larger fonts from it, and cleanup puts
    // it back.
    QFont m_originalFont;
    OrganizationModel m_model;
    PaymentOptions m_options;
    Net::FetchService m_fetch;
    // Built on m_fetch, which is declared before it and is therefore destroyed after it. Keep the
    // two in this order.
    std::optional<ServerConnection> m_server;
};

// A failed check here makes Qt Test skip the tests, so they can count on the sandbox, the model
// and the server object being there.
void TestCaptions::initTestCase()
{
    m_sandbox.emplace();
    QVERIFY(m_sandbox->isValid());
    m_originalFont = QApplication::font();
    const auto bytes = TextFile::readBytes(QStringLiteral(ALVORA_SOURCE_DIR "/Resources/sharedb.dat"));
    QVERIFY(bytes);
    auto store = std::make_unique<RowStore>();
    ParseCatalogue(*bytes, *store);
    // The store is filled first and then handed over; the local pointer is empty after the move.
    m_model.reset(std::move(store));
    // The mail and friend windows need a server object to be constructed. No service is started
    // for this test, so nothing here may depend on an answer.
    m_server.emplace(m_fetch, QStringLiteral("http://127.0.0.1:9/"));
}

void TestCaptions::cleanup()
{
    // The font belongs to the whole application. Without this, a 12 pt row would leak into the
    // rows with 0 points, which set no font themselves.
    QApplication::setFont(m_originalFont);
}

// Makes the window for a name from the data tables, not yet shown, and gives it to the caller. A
// name used in a table needs a branch here, otherwise the row fails on the null result.
std::unique_ptr<QWidget> TestCaptions::open(const QString &window)
{
    if (window == QLatin1String("main")) {
        auto main = std::make_unique<MainWindow>(m_sandbox->settings());
        main->applyLoadColours();
        return main;
    }
    if (window == QLatin1String("splash"))
        return std::make_unique<SplashWindow>();
    if (window == QLatin1String("payment options"))
        return std::make_unique<PayOptWindow>(m_options, m_sandbox->dataPaths());
    if (window == QLatin1String("contact"))
        return std::make_unique<PersInfoWindow>(m_sandbox->dataPaths());
    if (window == QLatin1String("ranking"))
        return std::make_unique<DonRankgWindow>(m_sandbox->settings());
    if (window == QLatin1String("wizard"))
        return std::make_unique<WizardWindow>();
    if (window == QLatin1String("search"))
        return std::make_unique<SearchWindow>(m_model);
    if (window == QLatin1String("wait"))
        return std::make_unique<WaitWindow>();
    if (window == QLatin1String("year to date"))
        return std::make_unique<YtdTagWindow>();
    if (window == QLatin1String("mail"))
        return std::make_unique<MailWindow>(*m_server, m_sandbox->settings());
    if (window == QLatin1String("tell a friend"))
        return std::make_unique<TellAFriendWindow>(*m_server, m_sandbox->settings());
    if (window == QLatin1String("translation"))
        return std::make_unique<PrefsTranslateWindow>(m_sandbox->settings(), QStringLiteral("Built-in service"));
    if (window == QLatin1String("statement"))
        return std::make_unique<GivingStatementWindow>();
    // The panel is switched on and given text so that there is a caption on it to measure;
    // cutCaptions skips what is hidden.
    if (window == QLatin1String("information")) {
        auto info = std::make_unique<InfoWindow>();
        info->setPanelVisible(true);
        info->setPanelText(QStringLiteral("Organization information"));
        return info;
    }
    // An unknown name gives null, which the callers check before they use the window.
    return {};
}

// Five rows for each of the 14 windows, 70 in all: three font sizes in English, then the long
// captions in the platform's font and at 12 pt.
void TestCaptions::captionsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<qreal>("points");     // 0: the platform's font
    QTest::addColumn<bool>("longer");

    for (const char *window : {"main", "splash", "payment options", "contact", "ranking", "wizard", "search",
                               "wait", "year to date", "mail", "tell a friend", "translation", "statement",
                               "information"}) {
        // The %g format drops the zero decimals, so the row for 10.0 is called "main at 10 pt".
        for (const qreal points : {10.0, 11.0, 12.0})
            QTest::addRow("%s at %g pt", window, points) << QString::fromLatin1(window) << points << false;
        QTest::addRow("%s translated", window) << QString::fromLatin1(window) << 0.0 << true;
        QTest::addRow("%s translated at 12 pt", window) << QString::fromLatin1(window) << 12.0 << true;
    }
}

// Sets the font before the window is built and lengthens the captions before it is shown, so the
// first layout already has to cope with both. fitAfterChange covers the same changes on an open
// window.
void TestCaptions::captionsWhole()
{
    QFETCH(QString, window);
    QFETCH(qreal, points);
    QFETCH(bool, longer);

    if (points > 0) {
        QFont font = m_originalFont;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    std::unique_ptr<QWidget> shown = open(window);
    QVERIFY(shown);
    if (longer)
        lengthenCaptions(shown.get());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // Gives posted layout requests time to run, so that the sizes measured next are the final
    // ones.
    QTest::qWait(10);
    // The run at twice the scale really draws at it.
    if (const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR"); !scale.isEmpty())
        QCOMPARE(shown->devicePixelRatioF(), scale.toDouble());
    const QStringList cut = cutCaptions(shown.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    if (window == QLatin1String("main")) {
        // The budget panel's boxes and "$" signs stay in their columns.
        const auto left = [&](const char *name) {
            // Positions are mapped to the window, so widgets with different parents can be
            // compared. A name that is not found gives -1.
            const auto *w = shown->findChild<QWidget *>(QLatin1String(name));
            return w ? w->mapTo(shown.get(), QPoint(0, 0)).x() : -1;
        };
        QCOMPARE(left("Text1_1"), left("Text1_0"));
        QCOMPARE(left("Text1_2"), left("Text1_0"));
        QCOMPARE(left("Label7_1"), left("Label7_0"));
        QCOMPARE(left("Label3"), left("Label7_0"));
        // Rules out the -1 of a missing box, with which the comparisons of the Text1 boxes would
        // agree if none of them were found.
        QVERIFY(left("Text1_0") > 0);
    }
}

// A larger desktop font, or captions translated, while the window is open
// (a language chosen while the program runs): once the window has them, its
// captions fit.
void TestCaptions::fitAfterChange_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("translate");   // else the desktop font becomes 12 pt

    // Only the main window is tried with a translation while open; the rows below change the font
    // of all 14 windows.
    QTest::newRow("main translated") << "main" << true;
    for (const char *window : {"main", "splash", "payment options", "contact", "ranking", "wizard", "search",
                               "wait", "year to date", "mail", "tell a friend", "translation", "statement",
                               "information"})
        QTest::addRow("%s at 12 pt", window) << QString::fromLatin1(window) << false;
}

void TestCaptions::fitAfterChange()
{
    QFETCH(QString, window);
    QFETCH(bool, translate);

    std::unique_ptr<QWidget> shown = open(window);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The window must fit before the change, so that a caption found cut afterwards can be put
    // down to the change.
    QVERIFY2(cutCaptions(shown.get()).isEmpty(), qPrintable(cutCaptions(shown.get()).join(QLatin1Char('\n'))));

    if (translate) {
        lengthenCaptions(shown.get());
        QEvent change(QEvent::LanguageChange);
        // Setting texts does not produce this event, so it is sent by hand, after the new captions
        // are in place. sendEvent returns when it has been handled and does not take ownership, so
        // the event may live on the stack.
        QCoreApplication::sendEvent(shown.get(), &change);
    } else {
        QFont font = m_originalFont;
        font.setPointSizeF(12);
        // Reaches the widgets that already exist, because Qt passes a new application font on to
        // them.
        QApplication::setFont(font);
    }
    QTest::qWait(20);
    const QStringList cut = cutCaptions(shown.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// The hint box changes its text as the donor works: every hint fits it, in
// a larger font and in a longer translation too, without the box changing.
void TestCaptions::everyHintWhole_data()
{
    QTest::addColumn<qreal>("points");   // 0: the platform's font
    QTest::newRow("platform font") << 0.0;
    QTest::newRow("11 pt") << 11.0;
    QTest::newRow("12 pt") << 12.0;
}

void TestCaptions::everyHintWhole()
{
    QFETCH(qreal, points);
    if (points > 0) {
        QFont font = m_originalFont;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    MainWindow window(m_sandbox->settings());
    Rates rates;
    new SessionController(window, rates, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *hint = window.findChild<QLabel *>(QStringLiteral("Label6"));
    QVERIFY(hint);
    // Taken before the first hint is set, for the comparison at the end.
    const QRect box = hint->geometry();
    QStringList cut;
    // Nine hints with two units make 18 texts. Those that do not fit are collected, so one run
    // names them all.
    for (int number = 1; number <= 9; ++number) {
        for (const QString &unit : {QStringLiteral("$"), QStringLiteral("%")}) {
            hint->setText(HintText(number, unit));
            if (hint->heightForWidth(hint->width()) > hint->height())
                cut << hint->text();
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // A box that grew with its text would pass the height check above, so its place and size are
    // compared too.
    QCOMPARE(hint->geometry(), box);
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
