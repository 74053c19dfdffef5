// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/gui/donrankgwindow.h"
#include "core/gui/fieldtextvalidator.h"
#include "core/gui/desktoplook.h"
#include "core/gui/placement.h"
#include "core/gui/messagebox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr const char *OptionCaptions[3] = {QT_TRANSLATE_NOOP("DonRankgWindow", "My Name"), QT_TRANSLATE_NOOP("DonRankgWindow", "My Business"), QT_TRANSLATE_NOOP("DonRankgWindow", "Both")};
constexpr auto Question = QT_TRANSLATE_NOOP("DonRankgWindow", "What name would you like to use for your entry on the Donors Ranking?");

bool isBusinessChoice(int index)
{
    return index == int(RankingChoice::MyBusiness) || index == int(RankingChoice::Both);
}

} // namespace

DonRankgWindow::DonRankgWindow(const SettingsStore &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmDonRankg"));
    setWindowTitle(tr(" Donors Ranking"));
    setAttribute(Qt::WA_DeleteOnClose);

    Label1[1] = new QLabel(tr(Question), this);
    Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    Label1[1]->setWordWrap(true);
    setAccessibleDescription(Label1[1]->text());

    Option1Group = new QButtonGroup(this);
    auto *options = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(tr(OptionCaptions[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setAccessibleDescription(Label1[1]->text());
        Option1[i]->installEventFilter(this);
        Option1Group->addButton(Option1[i], i);
        options->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);

    Label1[0] = new QLabel(tr("Business Name"), this);
    Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    Text1 = new QLineEdit(this);
    // Stored in the settings and sent with every checkout notice.
    GuardField(Text1, FieldKind::SingleLine, ShowInputError);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEnabled(false);
    Text1->setAccessibleName(Label1[0]->text());
    Label1[0]->setBuddy(Text1);

    Command1 = new QPushButton(tr("&Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(true);   // Enter presses the focused button, as Space does
    Command1->setDefault(true);

    auto *name = new QHBoxLayout;
    name->addWidget(Label1[0]);
    name->addWidget(Text1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Label1[1]);
    column->addLayout(options);
    column->addLayout(name);
    column->addLayout(buttons);
    // A larger desktop font while it is open: the window grows to keep its
    // texts whole.
    DesktopLook::keepFitting(this);

    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Option1[2]);
    setTabOrder(Option1[2], Text1);
    setTabOrder(Text1, Command1);

    // Any way an option becomes selected (click, arrow keys, load) sets the box.
    connect(Option1Group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optionSelected(id);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { okClick(); });

    load();
}

DonRankgWindow::~DonRankgWindow() = default;

void DonRankgWindow::load()
{
    // A stored value that no longer reads (settings edited, the program
    // renamed) shows as "My Name"; it is replaced only on Ok.
    const RankingOption stored = LoadRankingOption(m_settings);
    if (stored.choice == RankingChoice::MyName)
        return;
    Text1->setText(stored.businessName);
    Option1[int(stored.choice)]->setChecked(true);
}

void DonRankgWindow::optionSelected(int index)
{
    if (isBusinessChoice(index)) {
        Text1->setEnabled(true);
        return;
    }
    Text1->clear();
    Text1->setEnabled(false);
}

RankingOption DonRankgWindow::chosen() const
{
    RankingOption option;
    const int index = Option1Group->checkedId();
    if (!isBusinessChoice(index))
        return option;
    option.choice = RankingChoice(index);
    option.businessName = Text1->text();
    return option;
}

void DonRankgWindow::okClick()
{
    const RankingOption option = chosen();
    if (!IsRankingOptionComplete(option)) {
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (option.choice == RankingChoice::MyName)
        Text1->clear();
    SaveRankingOption(m_settings, option);
    emit accepted(option);
    close();
}

bool DonRankgWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing the mouse over a business option puts the caret in the box.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 3; ++i) {
            if (watched != Option1[i])
                continue;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                QPointer<DonRankgWindow> self(this);
                // After the release has selected the option.
                QMetaObject::invokeMethod(this, [self] {
                    if (self && isBusinessChoice(self->Option1Group->checkedId())) {
                        self->Text1->setEnabled(true);
                        self->Text1->setFocus(Qt::MouseFocusReason);
                    }
                }, Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DonRankgWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves as the close box does, without storing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DonRankgWindow::closeEvent(QCloseEvent *event)
{
    emit closed();
    QWidget::closeEvent(event);
}

DonRankgWindow *ShowDonorsRanking(const SettingsStore &settings, QWidget *owner)
{
    auto *dialog = new DonRankgWindow(settings);
    // Still open when the program ends: it goes before the application object.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    if (owner) {
        QPointer<QWidget> guarded(owner);
        QObject::connect(dialog, &DonRankgWindow::closed, owner, [guarded] {
            if (!guarded)
                return;
            guarded->setEnabled(true);
            if (guarded->isVisible())
                guarded->activateWindow();
        });
    }
    // Above the dialog that asked, which takes no input meanwhile.
    TieToOwner(dialog, owner, Qt::WindowModal);
    // Where the donor is looking: over the dialog that asked.
    PlaceOverOwnerOnce(dialog, owner);
    dialog->show();
    dialog->activateWindow();
    return dialog;
}
