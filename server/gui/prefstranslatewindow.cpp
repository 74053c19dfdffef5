// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/gui/prefstranslatewindow.h"

#include "core/gui/fieldtextvalidator.h"
#include "core/gui/messagebox.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Collects the translation preferences in four boxes, built from a table of captions and
// accessible names. loadPreferences() fills the boxes from the settings and preferences() reads
// them back; both buttons use the latter, one to hand the values out by signal, the other to store
// them. The buttons and Escape go through close(), so closeEvent() is the one place that emits
// closed().
struct BoxText
{
    const char *caption;
    const char *accessibleName;
};

// The order is that of Text1. Only the last entry may lack a caption: Label1 has three places, and
// the layout below uses all three without a null check.
constexpr BoxText Boxes[4] = {
    {QT_TRANSLATE_NOOP("PrefsTranslateWindow", "My Language"), QT_TRANSLATE_NOOP("PrefsTranslateWindow", "My Language")},
    {QT_TRANSLATE_NOOP("PrefsTranslateWindow", "From Language"), QT_TRANSLATE_NOOP("PrefsTranslateWindow", "From Language")},
    {QT_TRANSLATE_NOOP("PrefsTranslateWindow", "Service"), QT_TRANSLATE_NOOP("PrefsTranslateWindow", "Service")},
    {nullptr, QT_TRANSLATE_NOOP("PrefsTranslateWindow", "Service separator before the page address")},
};

} // namespace

PrefsTranslateWindow::PrefsTranslateWindow(const SettingsStore &settings, const QString &builtInServiceName,
                                           QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_builtInServiceName(builtInServiceName)
{
    setObjectName(QStringLiteral("frmPrefsTranslate"));
    setWindowTitle(tr(" Translation Preferences"));

    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // Taken from the table for all four boxes, as the separator box has no label that could
        // name it.
        Text1[i]->setAccessibleName(tr(Boxes[i].accessibleName));
        // What the donor types here is kept in the settings.
        GuardField(Text1[i], FieldKind::SingleLine, ShowInputError);
        if (Boxes[i].caption) {
            Label1[i] = new QLabel(tr(Boxes[i].caption), this);
            Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
            Label1[i]->setBuddy(Text1[i]);
        }
    }
    // Stands in the box until loadPreferences() puts the stored service there.
    Text1[2]->setText(m_builtInServiceName);
    Text1[3]->setMaximumWidth(80);

    for (int i = 0; i < 3; ++i) {
        grid->addWidget(Label1[i], i, 0);
        // The service box takes one column and leaves the next to the separator; the two language
        // boxes span both.
        grid->addWidget(Text1[i], i, 1, 1, i == 2 ? 1 : 2);
    }
    grid->addWidget(Text1[3], 2, 2);

    Command2 = new QPushButton(tr("&Translate"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(true);
    // Enter in one of the boxes therefore translates, while a focused button is pressed itself
    // because of autoDefault.
    Command2->setDefault(true);
    Command1 = new QPushButton(tr("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(true);
    connect(Command2, &QPushButton::clicked, this, [this] { translateClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { closeClick(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);
    setMinimumWidth(360);

    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Text1[3]);
    setTabOrder(Text1[3], Command2);
    setTabOrder(Command2, Command1);
}

PrefsTranslateWindow::~PrefsTranslateWindow() = default;

void PrefsTranslateWindow::loadPreferences()
{
    const TranslationPreferences stored = ReadTranslationPreferences(m_settings, m_builtInServiceName);
    Text1[0]->setText(stored.myLanguage);
    // Emptied on each load, so a source language typed earlier is not reused for another text.
    Text1[1]->clear();
    Text1[2]->setText(stored.service);
    Text1[3]->setText(stored.separator);
}

// Returns the boxes as typed, neither trimmed nor checked; empty texts are passed on as they are.
TranslationPreferences PrefsTranslateWindow::preferences() const
{
    TranslationPreferences preferences;
    preferences.myLanguage = Text1[0]->text();
    preferences.fromLanguage = Text1[1]->text();
    preferences.service = Text1[2]->text();
    preferences.separator = Text1[3]->text();
    return preferences;
}

void PrefsTranslateWindow::translateClick()
{
    // A directly connected slot runs to its end inside this emit, so the window is still open
    // while the translation is made. Nothing is written to the settings on this path.
    emit translateRequested(preferences());
    close();
}

// The only path that stores the preferences; Translate, Escape and the close box leave the
// settings untouched.
void PrefsTranslateWindow::closeClick()
{
    WriteTranslationPreferences(m_settings, preferences());
    close();
}

void PrefsTranslateWindow::closeEvent(QCloseEvent *event)
{
    emit closed();
    // Skips QDialog::closeEvent() on purpose: that one calls reject(), which here calls close()
    // again.
    QWidget::closeEvent(event);
}

// Goes through close() so that closeEvent() runs and closed() is emitted, as with the close box.
void PrefsTranslateWindow::reject()
{
    close();
}

void PrefsTranslateWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the window as its close box does, storing nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Other keys, and Escape with a modifier, get the dialog's usual handling, including Enter for
    // the default button.
    QDialog::keyPressEvent(event);
}
