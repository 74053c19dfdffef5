// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/gui/searchwindow.h"

#include "catalogue/organizationmodel.h"
#include "core/fieldtext.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Keys cannot type a line end, but a paste can bring one: a copied line
// ends in one, and the search would then find nothing without a word.
class OneLineValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    // The input is rewritten rather than refused, so a paste with a line end still goes in, as one
    // line.
    State validate(QString &input, int &pos) const override
    {
        const QString line = OnOneLine(input);
        if (line != input) {
            // The cursor lands after as many characters as the part to its left keeps once it is
            // put on one line; qMin holds it inside the new text.
            pos = int(qMin(line.size(), OnOneLine(QStringView(input).left(pos)).size()));
            input = line;
        }
        return Acceptable;
    }
};

} // namespace

// Only a reference is kept, so the model has to outlive the search.
OrganizationSearch::OrganizationSearch(const OrganizationModel &model)
    : m_model(model)
{
}

void OrganizationSearch::resetPosition()
{
    m_position = 0;
}

std::optional<int> OrganizationSearch::find(const QString &text, Mode mode)
{
    // An empty text would match every row at once; it finds nothing.
    if (text.isEmpty())
        return std::nullopt;
    const OrganizationModel::FindHit hit = m_model.findPrefixThenName(text, mode == Mode::Country, m_position);
    if (hit.row < 0)
        return std::nullopt;
    // A prefix hit leaves the position alone, so pressing again on an unchanged list gives the
    // same row.
    if (hit.prefix)
        return hit.row;
    const int row = hit.row;
    // A hit in row 7 sets the position to 8. After the last hit the position stays put, so further
    // presses find nothing.
    m_position = row + 1;
    return row;
}

SearchWindow::SearchWindow(const OrganizationModel &model, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_search(model)
{
    setObjectName(QStringLiteral("frmSrch"));
    setWindowTitle(tr(" Find"));

    Label1 = new QLabel(tr("Word"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(tr("Word"));
    Text1->setValidator(new OneLineValidator(Text1));
    Label1->setBuddy(Text1);

    Frame1 = new QGroupBox(tr("Search in"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QVBoxLayout(Frame1);
    const QString captions[2] = {tr("Country"), tr("Organization Name")};
    // The index of a button equals the value of its Mode: 0 is Country, 1 is OrganizationName.
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(captions[i], Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options->addWidget(Option1[i]);
    }
    // Both options share the frame, so they exclude each other and the
    // arrows move between them.
    Option1[1]->setChecked(true);

    Command1 = new QPushButton(tr("&Find"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(true);   // Enter presses the focused button, as Space does
    Command1->setDefault(true);

    auto *word = new QHBoxLayout;
    word->addWidget(Label1);
    word->addWidget(Text1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(word);
    column->addWidget(Frame1);
    column->addLayout(buttons);

    setTabOrder(Text1, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Command1);

    // Switching the option does not reset the position; the country search does not use it.
    connect(Text1, &QLineEdit::textChanged, this, [this] { m_search.resetPosition(); });
    connect(Command1, &QPushButton::clicked, this, &SearchWindow::findClick);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

SearchWindow::~SearchWindow() = default;

OrganizationSearch::Mode SearchWindow::mode() const
{
    return Option1[0]->isChecked() ? OrganizationSearch::Mode::Country : OrganizationSearch::Mode::OrganizationName;
}

void SearchWindow::findClick()
{
    // Without a hit no signal goes out, so the selection in the main window stays as it is.
    if (const std::optional<int> row = m_search.find(Text1->text(), mode()))
        emit rowFound(*row);
}

void SearchWindow::placeFor(const QWidget &mainWindow)
{
    const int half = mainWindow.frameGeometry().width() / 2;
    QPoint spot(half, half);
    // The size is settled first, because the clamping below needs the width and height the window
    // will have.
    adjustSize();
    // When the middle of the main window lies on no screen there is nothing to clamp to, and the
    // plain spot is used.
    if (QScreen *screen = QGuiApplication::screenAt(mainWindow.frameGeometry().center())) {
        const QRect avail = screen->availableGeometry();
        const QSize size = frameGeometry().size();
        // With a screen from 0 to 1919 and a window 300 wide, x may run from 0 to 1619, so a half
        // of 1700 becomes 1619. The inner qMax keeps the upper bound from falling below the lower
        // one when the window is wider than the screen; it then sits at the left edge.
        spot.setX(qBound(avail.left(), avail.left() + half, qMax(avail.left(), avail.right() - size.width())));
        spot.setY(qBound(avail.top(), avail.top() + half, qMax(avail.top(), avail.bottom() - size.height())));
    }
    move(spot);
}
