// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings.h"
#include "server/gui/prefstranslatewindow.h"
#include "testsandbox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Drives the translation preferences window with key and mouse events and checks what its boxes
// show, what reaches the settings and what it emits. Before every test function or data row,
// init() builds a new sandbox and a window on that sandbox's settings, so nothing stored by one
// test is seen by the next. The tests fill the boxes through type(), leave by a button or Escape,
// then read the settings back or look into a signal spy. loadPreferences() is the step that copies
// stored values into the boxes, so it is called again wherever a later opening is played.
Q_DECLARE_METATYPE(TranslationPreferences)

namespace {

// Handed to the window's constructor. The tests expect it in the third box whenever no service is
// stored, and in the preferences handed over on translating.
const QString BuiltInName = QStringLiteral("Alvora Translate");

} // namespace

class TestFrmPrefsTranslate final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls();
    void opening_data();
    void opening();
    void closeStoresAllButFromLanguage();
    void translateHandsOverAndCloses();
    void escapeStoresNothing();
    void keyboard();

private:
    void type(int box, const QString &text);

    // Declared before the window, so that even without cleanup() the window would be destroyed
    // first and never outlive the settings it was built on.
    std::optional<TestSandbox> m_sandbox;
    std::unique_ptr<PrefsTranslateWindow> m_window;
};

void TestFrmPrefsTranslate::init()
{
    // Makes the type known to the metatype system, so that QSignalSpy can record the argument of
    // translateRequested and value() can take it out again.
    qRegisterMetaType<TranslationPreferences>();
    m_sandbox.emplace();
    // A failure returns before the window is made. Qt Test then leaves out the test function, so
    // none runs with a null m_window.
    QVERIFY(m_sandbox->isValid());
    m_window = std::make_unique<PrefsTranslateWindow>(m_sandbox->settings(), BuiltInName);
}

void TestFrmPrefsTranslate::cleanup()
{
    // The window goes before the sandbox, because it was constructed on the sandbox's settings.
    m_window.reset();
    m_sandbox.reset();
}

// Replaces the content of one box, given by its index from 0 to 3, which is not checked. The text
// arrives key by key as from a user, unlike setText(), so the editing signals are emitted too.
void TestFrmPrefsTranslate::type(int box, const QString &text)
{
    m_window->Text1[box]->clear();
    QTest::keyClicks(m_window->Text1[box], text);
}

void TestFrmPrefsTranslate::controls()
{
    PrefsTranslateWindow &w = *m_window;
    QCOMPARE(w.objectName(), QStringLiteral("frmPrefsTranslate"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Translation Preferences"));
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    // There are three captions for four boxes. The box at index 3 has no label checked here, which
    // is why names and labels are compared in separate loops.
    const char *captions[3] = {"My Language", "From Language", "Service"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.Text1[i]->objectName(), QStringLiteral("Text1_%1").arg(i));
        QVERIFY(!w.Text1[i]->accessibleName().isEmpty());
        // Finding the box by its object name shows that it really sits in the window's child tree
        // and that the name leads to this very box.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(i)), w.Text1[i]);
    }
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(w.Label1[i]->text(), QString::fromLatin1(captions[i]));
        QCOMPARE(w.Label1[i]->buddy(), w.Text1[i]);
    }
    // No loadPreferences() has run yet, so the built-in name must already be there after
    // construction.
    QCOMPARE(w.Text1[2]->text(), BuiltInName);
    QCOMPARE(w.Command2->objectName(), QStringLiteral("Command2"));
    QCOMPARE(w.Command2->text(), QStringLiteral("&Translate"));
    QCOMPARE(w.Command1->objectName(), QStringLiteral("Command1"));
    QCOMPARE(w.Command1->text(), QStringLiteral("&Close"));
}

void TestFrmPrefsTranslate::opening_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("serviceBox");
    // The empty strings are written to the settings by opening(), so this row covers keys that are
    // present but empty.
    QTest::newRow("nothing stored") << "" << "" << "" << BuiltInName;
    QTest::newRow("own service") << "de" << "http://own.example/?p=" << "&u=" << "http://own.example/?p=";
    QTest::newRow("language only") << "fr" << "" << "" << BuiltInName;
}

void TestFrmPrefsTranslate::opening()
{
    QFETCH(QString, language);
    QFETCH(QString, service);
    QFETCH(QString, separator);
    QFETCH(QString, serviceBox);
    // The values are stored after init() has built the window, so loadPreferences() has to read
    // them when it is called and not rely on what the constructor saw.
    Setting::write(m_sandbox->settings(), "Language", language);
    Setting::write(m_sandbox->settings(), "LangService", service);
    Setting::write(m_sandbox->settings(), "comdService", separator);
    // Gives the second box something to lose. Without it, the check for an empty box would pass
    // even if loadPreferences() left that box alone.
    type(1, QStringLiteral("typed before"));

    m_window->loadPreferences();
    QCOMPARE(m_window->Text1[0]->text(), language);
    QCOMPARE(m_window->Text1[1]->text(), QString());
    QCOMPARE(m_window->Text1[2]->text(), serviceBox);
    QCOMPARE(m_window->Text1[3]->text(), separator);
}

void TestFrmPrefsTranslate::closeStoresAllButFromLanguage()
{
    m_window->show();
    m_window->loadPreferences();
    type(0, QStringLiteral("de"));
    type(1, QStringLiteral("en"));
    type(2, QStringLiteral("http://own.example/?p="));
    type(3, QStringLiteral("&u="));
    QSignalSpy closed(m_window.get(), &PrefsTranslateWindow::closed);
    QTest::mouseClick(m_window->Command1, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(Setting::read(m_sandbox->settings(), "Language"), QStringLiteral("de"));
    QCOMPARE(Setting::read(m_sandbox->settings(), "LangService"), QStringLiteral("http://own.example/?p="));
    QCOMPARE(Setting::read(m_sandbox->settings(), "comdService"), QStringLiteral("&u="));

    // Opening again shows both halves of the rule: "de" comes back from the settings, while the
    // "en" typed into the second box is gone.
    m_window->loadPreferences();
    QCOMPARE(m_window->Text1[1]->text(), QString());
    QCOMPARE(m_window->Text1[0]->text(), QStringLiteral("de"));
}

void TestFrmPrefsTranslate::translateHandsOverAndCloses()
{
    m_window->show();
    m_window->loadPreferences();
    type(0, QStringLiteral("de"));
    type(1, QStringLiteral("en"));
    QSignalSpy requested(m_window.get(), &PrefsTranslateWindow::translateRequested);
    QTest::mouseClick(m_window->Command2, Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    // The first index picks the emission, the second its argument.
    const auto preferences = requested.at(0).at(0).value<TranslationPreferences>();
    QCOMPARE(preferences.myLanguage, QStringLiteral("de"));
    QCOMPARE(preferences.fromLanguage, QStringLiteral("en"));
    // Neither this box nor the separator was typed into, so both carry what loadPreferences() put
    // there from empty settings.
    QCOMPARE(preferences.service, BuiltInName);
    QCOMPARE(preferences.separator, QString());
    QVERIFY(!m_window->isVisible());
    // Only "&Close" stores the boxes.
    QCOMPARE(Setting::read(m_sandbox->settings(), "Language"), QString());
}

void TestFrmPrefsTranslate::escapeStoresNothing()
{
    m_window->show();
    type(0, QStringLiteral("de"));
    // The key goes to the line edit and not to the window, so the box must let Escape through for
    // the window to close.
    QTest::keyClick(m_window->Text1[0], Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(Setting::read(m_sandbox->settings(), "Language"), QString());
}

void TestFrmPrefsTranslate::keyboard()
{
    m_window->show();
    m_window->activateWindow();
    // Keyboard focus exists only in an active window; otherwise focusWidget() could be null in the
    // loop below.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->Text1[0]->setFocus();
    QWidget *expected[] = {m_window->Text1[1], m_window->Text1[2], m_window->Text1[3], m_window->Command2,
                           m_window->Command1};
    for (QWidget *next : expected) {
        // Sent to whichever widget has the focus, so each step starts where the last one ended and
        // one wrong stop fails the walk at that point.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Space on the focused button presses it.
    QSignalSpy requested(m_window.get(), &PrefsTranslateWindow::translateRequested);
    // The walk ended on Command1, so the focus has to be taken back first.
    m_window->Command2->setFocus();
    QTest::keyClick(m_window->Command2, Qt::Key_Space);
    QCOMPARE(requested.count(), 1);
}

QTEST_MAIN(TestFrmPrefsTranslate)
#include "tst_frmprefstranslate.moc"
