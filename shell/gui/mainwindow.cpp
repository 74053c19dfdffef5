// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/mainwindow.h"

#include "catalogue/organizationmodel.h"
#include "core/gui/buttongroup.h"
#include "records/paymentoptions.h"
#include "core/gui/accessiblewindows.h"
#include "core/gui/desktoplook.h"
#include "core/gui/hoverlabel.h"
#include "shell/gui/mainwindow_colours.h"
#include "shell/gui/shapecontrol.h"
#include "shell/gui/organizationview.h"
#include "shell/gui/twips.h"
#include "core/settingstable.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>

#include <cmath>

namespace {

// Gives a new widget its object name and its place in twips, then hands the same pointer back with
// its own type, so creation and assignment to a member fit in one expression. The parent passed to
// the widget's constructor owns it.
template<class W>
W *placed(W *widget, const QString &name, const TwipsRect &rect)
{
    widget->setObjectName(name);
    Twips::place(widget, rect);
    return widget;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const TwipsRect &rect)
{
    auto *label = new QLabel(parent);
    // Captions and hints are shown as typed: "<Enter>" is text, not markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return placed(label, name, rect);
}

// Names one element of a control array: indexed("Text1", 2) gives "Text1_2". addMenuArrayItem
// relies on this form when it cuts the "_0" off the first element's name.
QString indexed(const QString &name, int index)
{
    return name + QLatin1Char('_') + QString::number(index);
}

// Bit flags, joined with | and tested one by one in makeItem. Plain is zero, so it sets no bit and
// leaves an enabled, visible item that cannot be checked.
enum ItemState { Plain = 0, Disabled = 1, Checked = 2, Hidden = 4 };

// Builds one menu entry with the menu as its parent. addMenuArrayItem later finds the menu through
// that parent, so an entry that starts an array must be made this way. The object name matters
// too, because it is what commandTriggered sends out.
QAction *makeItem(QMenu *menu, const QString &name, const QString &caption, int state = Plain,
                  const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // Checked makes the item both checkable and checked. An item that can be checked but starts
    // without the mark needs its own setCheckable(true) after this call, as mnuPercentBal and
    // mnuDeductFees have.
    if (state & Checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    action->setEnabled(!(state & Disabled));
    action->setVisible(!(state & Hidden));
    menu->addAction(action);
    return action;
}

// The menu belongs to owner, not to the bar or menu it is later added to, since addMenu() takes no
// ownership. The name goes on the menu and also on the action that stands for it in a parent menu.
QMenu *makeMenu(QWidget *owner, const QString &name, const QString &title)
{
    auto *menu = new QMenu(title, owner);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// Draws an SVG resource into a pixmap of exactly the given size. If the resource cannot be read,
// the result is a fully transparent picture of that size, so the caller still has something to
// set.
QPixmap renderSvg(const QString &resource, const QSize &size)
{
    QPixmap pixmap(size);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn over it.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter p(&pixmap);
        renderer.render(&p);
    }
    return pixmap;
}

} // namespace

MainWindow::MainWindow(const SettingsStore &settings, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_organizations(new OrganizationModel(this))
    , m_layout(DesignLayout())
{
    // The pictures are linked in with the static library.
    Q_INIT_RESOURCE(mainwindow);
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("frmALV"));
    setWindowTitle(QStringLiteral("ALVORA"));
    // A screen reader names the window by its caption, whatever sets it.
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);

    background = new QWidget(this);
    background->setObjectName(QStringLiteral("frmALV_background"));
    setCentralWidget(background);
    // The panels use the desktop's font as it is; the list has a larger one.

    buildPanels();
    // The order of these steps matters. The menus are made before setUpAccessibility, which names
    // each menu it finds, and the panels come before both later steps, which use their widgets and
    // tooltips directly.
    buildMenus();
    setUpAccessibility();
    setUpTabOrder();

    for (QWidget *w : {background, static_cast<QWidget *>(Frame2), static_cast<QWidget *>(Frame3),
                       static_cast<QWidget *>(Frame4), static_cast<QWidget *>(Frame5),
                       static_cast<QWidget *>(Frame7), static_cast<QWidget *>(Frame9),
                       static_cast<QWidget *>(Picture2), static_cast<QWidget *>(Label6)})
        watchMouse(w);
    background->installEventFilter(this);
    // Ctrl+A is About, but in a text box it selects all, as on the desktop.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->installEventFilter(this);

    // Puts the panels at the design layout held in m_layout. From here on applyLayout changes that
    // layout, each time the background is resized or the desktop's look changes.
    placeFrames();
    // A theme, text size or language switch while the program runs: the
    // named colours and the scaled fonts are worked out again, the panels
    // fit them anew.
    Colours::followDesktop(this, [this] { applyLayout(); });
    // The design size covers the panels' area alone, so the menu bar's height is added to it.
    // Without that the bar would take its room from the panels.
    resize(Twips::toPixelsX(DesignInnerSize.width, this),
           Twips::toPixelsY(DesignInnerSize.height, this) + menuBar()->sizeHint().height());
    updateMinimumSize();
}

// Sent while the window's members and child widgets still exist, so a receiver can still use them.
// QObject's own destroyed() comes only after this class's part of the object is gone.
MainWindow::~MainWindow()
{
    emit aboutToBeDestroyed();
}

// Creates the widgets in the background, then lets one method fill each of the three frames. The
// frames must exist first because the three methods use them as parents.
void MainWindow::buildPanels()
{
    Label4 = makeLabel(background, QStringLiteral("Label4"), QStringLiteral(" "), {105, 0, 11205, 240});

    ListView1 = placed(new OrganizationView(background), QStringLiteral("ListView1"), m_layout.listView1);
    ListView1->setModel(m_organizations);
    // A model reset rebuilds the header and forgets the widths.
    connect(m_organizations, &QAbstractItemModel::modelReset, this, &MainWindow::placeFrames);
    // A column the donor drags keeps that width through later resizes (only
    // Organization, Type, From and ID follow the list's width).
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) {
                // placeFrames sets m_placingColumns while it sizes the columns itself. Without
                // that test its own pixel widths would come back through this signal as if the
                // donor had dragged them. Hiding a column also reports a size of 0, which must not
                // replace the stored width.
                if (m_placingColumns || column < 0 || column >= ListColumnCount || newSize <= 0
                    || ListView1->isColumnHidden(column))
                    return;
                // Kept in twips, not pixels, so that placeFrames can turn the width back into
                // pixels for whatever scale is in force then.
                m_layout.columnWidths[size_t(column)] = Twips::fromPixelsX(newSize, ListView1);
            });

    Frame2 = placed(new QFrame(background), QStringLiteral("Frame2"), m_layout.frame2);
    Frame5 = placed(new QFrame(background), QStringLiteral("Frame5"), m_layout.frame5);
    Frame6 = placed(new QFrame(background), QStringLiteral("Frame6"), m_layout.frame6);
    for (QFrame *f : {Frame2, Frame5, Frame6})
        f->setFrameShape(QFrame::NoFrame);

    buildBudgetPanel();
    buildHelpPanel();
    buildOptionsPanel();
}

// Fills Frame2 from top to bottom: the three money boxes, the estimated balance, the fees choice,
// the message button and the Continue button. Siblings are stacked in the order they are made, so
// each shape is created before the widgets that lie on it.
void MainWindow::buildBudgetPanel()
{
    Label1[0] = makeLabel(Frame2, indexed("Label1", 0), tr("Funds"), {120, 60, 2400, 255});
    QFont bold = Label1[0]->font();
    bold.setBold(true);
    Label1[0]->setFont(bold);
    Label2 = makeLabel(Frame2, QStringLiteral("Label2"), QString(), {60, 345, 2520, 60});
    Colours::setBackground(Label2, QColor(0xE0, 0xE0, 0xE0));

    // The captions have a narrow place before the "$": a translation may
    // shorten them there, while the boxes' names stay whole.
    static const struct { const char *source, *comment; } captions[] = {
        QT_TRANSLATE_NOOP3("MainWindow", "Budget", "caption before the box"),
        QT_TRANSLATE_NOOP3("MainWindow", "Balance", "caption before the box"),
        QT_TRANSLATE_NOOP3("MainWindow", "Donation", "caption before the box")};
    static const char *const tips[] = {QT_TR_NOOP("The maximum amount to donate"), QT_TR_NOOP("how much is left"), QT_TR_NOOP("The amount you give")};
    for (int i = 0; i < 3; ++i) {
        // The rows are 420 twips apart, so the boxes start at 525, 945 and 1365 and their captions
        // 30 lower, at 555, 975 and 1395. The "$" labels below repeat those three caption
        // positions as plain numbers, so a change here must be made there as well.
        const int top = 525 + i * 420;
        // Label1[0] is the panel's heading, so the caption for Text1[i] is Label1[i + 1]. The
        // second argument of tr() must be the same comment as in the table, or the translation is
        // not found.
        Label1[i + 1] = makeLabel(Frame2, indexed("Label1", i + 1), tr(captions[i].source, captions[i].comment),
                                  {120, top + 30, 960, 270});
        Text1[i] = placed(new QLineEdit(Frame2), indexed("Text1", i), {1275, top, 1245, 330});
        Text1[i]->setToolTip(tr(tips[i]));
        Label1[i + 1]->setBuddy(Text1[i]);
    }
    Label7[0] = makeLabel(Frame2, indexed("Label7", 0), QStringLiteral("$"), {1080, 555, 180, 270});
    Label7[1] = makeLabel(Frame2, indexed("Label7", 1), QStringLiteral("$"), {1080, 975, 180, 270});
    Label3 = makeLabel(Frame2, QStringLiteral("Label3"), QStringLiteral("$"), {1080, 1395, 180, 270});
    for (QLabel *l : {Label7[0], Label7[1], Label3})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The balance can be selected and copied but not typed over. Focus comes by click alone, which
    // keeps it out of the Tab order that setUpTabOrder lays down.
    Text1[1]->setReadOnly(true);
    Text1[1]->setFocusPolicy(Qt::ClickFocus);
    Text1[2]->setEnabled(false);

    Label9 = makeLabel(Frame2, QStringLiteral("Label9"), tr("Estimated Bal"), {120, 1800, 1140, 270});
    Label8 = makeLabel(Frame2, QStringLiteral("Label8"), QStringLiteral("0"), {1275, 1800, 1245, 270});
    Label9->setToolTip(tr("Estimated Balance"));
    Label8->setToolTip(tr("Estimated Balance"));
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label8->hide();

    Shape1 = placed(new ShapeControl(ShapeControl::Kind::Rectangle, Frame2), QStringLiteral("Shape1"),
                    {60, 2130, 2520, 1020});
    Shape1->setBorderColour(Colours::system(Colours::ButtonShadow));
    Label10 = makeLabel(Frame2, QStringLiteral("Label10"), tr("Fees"), {150, 2175, 1200, 255});
    Label10->setFont(bold);
    Option3Group = new QButtonGroup(this);
    Option3Group->setObjectName(QStringLiteral("Option3"));
    Option3[0] = placed(new QRadioButton(tr("Add to Budget"), Frame2), indexed("Option3", 0),
                        {240, 2460, 2280, 285});
    Option3[1] = placed(new QRadioButton(tr("Deduct from Budget"), Frame2), indexed("Option3", 1),
                        {240, 2790, 2280, 285});
    // The ids match the array indexes, so the group's checkedId() can be used directly as an index
    // into Option3.
    Option3Group->addButton(Option3[0], 0);
    Option3Group->addButton(Option3[1], 1);
    Option3[0]->setChecked(true);

    // Shape5 is the face of the message button. It spans 3270 to 3750 from the top, and Shape7,
    // from 3390 to 3630, sits in it with 120 twips free above and below. Label12 carries the text
    // and the click.
    Shape5 = placed(new ShapeControl(ShapeControl::Kind::Rectangle, Frame2), QStringLiteral("Shape5"),
                    {60, 3270, 2520, 480});
    Shape5->setBorderColour(Colours::system(Colours::InactiveBorder));
    Shape5->setFillColour(Colours::system(Colours::ButtonFace));
    Shape5->setFillStyle(ShapeControl::Solid);
    Shape7 = placed(new ShapeControl(ShapeControl::Kind::Rectangle, Frame2), QStringLiteral("Shape7"),
                    {195, 3390, 240, 240});
    Shape7->setBorderColour(Colours::system(Colours::InactiveBorder));
    Shape7->setFillColour(Colours::system(Colours::DarkShadow3D));
    // The lamp starts unfilled, and timer2Tick switches it between this and Solid. The fill colour
    // is set already, so only the style has to change.
    Shape7->setFillStyle(ShapeControl::Transparent);
    Label12 = placed(new HoverLabel(tr("System Message"), Frame2), QStringLiteral("Label12"),
                     {555, 3375, 1950, 270});
    Label12->setToolTip(tr("Click to receive"));
    Label12->setActsAsButton(true);
    // The text lies on Shape5 and not on the frame's own background, so the shape's fill colour is
    // passed along with the wanted text colour.
    Colours::setForeground(Label12, Colours::system(Colours::InactiveBorder), Shape5->fillColour());

    Command1_1 = placed(new QPushButton(tr("&Continue"), Frame2), indexed("Command1", 1),
                        {420, 3990, 1800, 450});
    Command1_1->setToolTip(tr("Send the donation(s)"));
    Command1_1->setEnabled(false);

    // Runs from construction with a 20 ms interval, which is at most 50 ticks a second. Timer2, by
    // contrast, is created stopped.
    Timer1 = new QTimer(Frame2);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20);
    Timer1->start();
}

// Fills Frame5 with the hint note and two buttons. Each button is a ShapeControl for the border
// with a HoverLabel on top for the text and the mouse, and both arrays share one index.
void MainWindow::buildHelpPanel()
{
    Picture2 = placed(new QFrame(Frame5), QStringLiteral("Picture2"), {60, 60, 2475, 1395});
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setFrameShadow(QFrame::Sunken);
    // A note's colours, from the theme: a fixed pale yellow would carry the
    // theme's white text in a dark one.
    Picture2->setAutoFillBackground(true);
    Picture2->setBackgroundRole(QPalette::ToolTipBase);
    Label6 = makeLabel(Picture2, QStringLiteral("Label6"),
                       tr("Type a Dollar amount in the Budget box and press <Enter>"),
                       {90, 60, 2295, 1275});
    Label6->setForegroundRole(QPalette::ToolTipText);
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label5 = makeLabel(Frame5, QStringLiteral("Label5"), tr("Help"), {120, 1515, 2355, 255});
    QFont small = Label5->font();
    small.setBold(true);
    Label5->setFont(small);

    static const char *const captions[] = {QT_TR_NOOP("Update List"), QT_TR_NOOP("&Help")};
    for (int i = 0; i < 2; ++i) {
        // Wide enough for the caption in a desktop font a little wider than
        // the design's; the label stays inside the thick hover border.
        const TwipsRect box {120 + i * 1215, 1800, 1170, 390};
        Shape6[i] = placed(new ShapeControl(ShapeControl::Kind::Rectangle, Frame5), indexed("Shape6", i), box);
        Label11[i] = placed(new HoverLabel(tr(captions[i]), Frame5), indexed("Label11", i),
                            {box.left + 45, box.top + 45, box.width - 90, box.height - 90});
        Label11[i]->setAlignment(Qt::AlignCenter);
        Label11[i]->setActsAsButton(true);
        Label11[i]->setCursor(Qt::PointingHandCursor);
        connect(Label11[i], &HoverLabel::mouseMoved, this, [this, i] { label11MouseMove(i); });
    }
    // Gives both buttons their resting look, so that it is defined in one place. It touches both
    // elements of Shape6 and Label11 and so has to come after the loop.
    frame5MouseMove();
}

// Fills Frame6 with the delivery options. The sender, delivery and certificate controls all start
// disabled, so the donor can read them but not yet change them.
void MainWindow::buildOptionsPanel()
{
    Frame1 = placed(new QGroupBox(tr("Donation shall appear as sent by"), Frame6),
                    QStringLiteral("Frame1"), m_layout.frame1);
    Frame3 = placed(new QGroupBox(tr("Deliver as"), Frame6), QStringLiteral("Frame3"), m_layout.frame3);
    Frame4 = placed(new QGroupBox(tr("Mailing Status"), Frame6), QStringLiteral("Frame4"), m_layout.frame4);
    Frame7 = placed(new QGroupBox(tr("Tax Certificate"), Frame6), QStringLiteral("Frame7"), m_layout.frame7);
    Frame9 = placed(new QFrame(Frame6), QStringLiteral("Frame9"), m_layout.frame9);
    Frame9->setFrameShape(QFrame::NoFrame);
    Frame9->setToolTip(tr("YTD Status"));

    static const char *const names[] = {QT_TR_NOOP("My Name"), QT_TR_NOOP("Other Name"), QT_TR_NOOP("Anonymous")};
    static const char *const nameTips[] = {QT_TR_NOOP("Your name"), QT_TR_NOOP("Somebody else name. Type the name on the field"),
                                           QT_TR_NOOP("Somebody with no name")};
    Option1Group = new QButtonGroup(this);
    Option1Group->setObjectName(QStringLiteral("Option1"));
    // Rows at 300, 630 and 960 twips. None of the three is checked here, unlike Option2 and
    // Option3, which start with their first button chosen.
    for (int i = 0; i < 3; ++i) {
        Option1[i] = placed(new QRadioButton(tr(names[i]), Frame1), indexed("Option1", i),
                            {150, 300 + i * 330, 1530, 285});
        Option1[i]->setToolTip(tr(nameTips[i]));
        Option1[i]->setEnabled(false);
        Option1Group->addButton(Option1[i], i);
    }
    // Sits to the right of the "Other Name" button, whose row begins at 630, and serves as the
    // field that button's tooltip speaks of.
    Combo1 = placed(new QComboBox(Frame1), QStringLiteral("Combo1"), {1740, 585, 2550, 330});
    Combo1->setEditable(true);
    // Without NoInsert, pressing Enter in the box would add whatever was typed to the drop-down
    // list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setToolTip(tr("Who the donor is"));
    Combo1->setEnabled(false);

    static const char *const deliver[] = {QT_TR_NOOP("Donors Pool"), QT_TR_NOOP("Stand-alone")};
    static const char *const deliverTips[] = {QT_TR_NOOP("Donation goes out with donations sent by other ALV users"),
                                              QT_TR_NOOP("This donation is sent alone")};
    Option2Group = new QButtonGroup(this);
    Option2Group->setObjectName(QStringLiteral("Option2"));
    for (int i = 0; i < 2; ++i) {
        Option2[i] = placed(new QRadioButton(tr(deliver[i]), Frame3), indexed("Option2", i),
                            {180, 390 + i * 360, 2760, 285});
        Option2[i]->setToolTip(tr(deliverTips[i]));
        Option2[i]->setEnabled(false);
        Option2Group->addButton(Option2[i], i);
    }
    Option2[0]->setChecked(true);

    Check1 = placed(new QCheckBox(tr("Send Proof of Mailing"), Frame4), QStringLiteral("Check1"),
                    {150, 285, 2820, 285});
    Check1->setToolTip(tr("Click to receive notice when donation is sent out"));
    Check1->setEnabled(false);
    Check2 = placed(new QCheckBox(tr("Request Certificate"), Frame7), QStringLiteral("Check2"),
                    {150, 285, 2160, 285});
    Check2->setToolTip(tr("Tells charity you want a notification for tax purposes"));
    Check2->setEnabled(false);

    Image1 = placed(new HoverLabel(QString(), Frame9), QStringLiteral("Image1"), {0, 0, 390, 390});
    // placed() has already sized Image1, so the picture is drawn at the label's real pixel size
    // and needs no scaling.
    Image1->setPixmap(renderSvg(QStringLiteral(":/mainwindow/ytd.svg"), Image1->size()));
    Image1->setToolTip(tr("YTD Status"));
    connect(Image1, &HoverLabel::mouseMoved, this, &MainWindow::image1MouseMove);
    connect(Image1, &HoverLabel::released, this, &MainWindow::image1MouseUp);
    // A small disc over the upper right of the icon: Image1 covers 0 to 390 from the left and the
    // disc 300 to 540. The letter "i" gets the same rectangle and is made afterwards, so it is
    // drawn on top.
    Shape2 = placed(new ShapeControl(ShapeControl::Kind::Circle, Frame9), QStringLiteral("Shape2"),
                    {300, 0, 240, 240});
    Shape2->setBorderColour(Colours::system(Colours::ButtonShadow));
    Shape2->setFillColour(QColor(0xE0, 0xE0, 0xE0));
    Shape2->setFillStyle(ShapeControl::Solid);
    iLbl = makeLabel(Frame9, QStringLiteral("iLbl"), QStringLiteral("i"), {300, 0, 240, 240});
    iLbl->setAlignment(Qt::AlignCenter);
    // The letter covers the whole disc. With this attribute mouse events pass through it to
    // whatever lies beneath, as if it were only painted there.
    iLbl->setAttribute(Qt::WA_TransparentForMouseEvents);
    DesktopLook::setScaledFont(iLbl, 7.5, QFont::Black);
    // This starting colour also acts as a state: image1MouseMove shows the year-to-date tag only
    // when the letter's colour is black.
    Colours::setForeground(iLbl, Colours::system(Colours::ButtonShadow), Shape2->fillColour());

    // Left stopped here. While it runs, each one-second tick flips the lamp once, so a full on and
    // off takes two seconds.
    Timer2 = new QTimer(Frame6);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &MainWindow::timer2Tick);
}

// Builds the menus first and connects them last, because the order of the connections decides the
// order in which the handlers of one click run: first the check mark is restored, then the
// window's own handler runs, then commandTriggered goes out with the item's name.
void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();

    TFile = makeMenu(this, QStringLiteral("TFile"), tr("&File"));
    mnuNew = makeItem(TFile, QStringLiteral("mnuNew"), tr("&New Session") + QString(10, QLatin1Char(' ')),
                      Plain, QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuPrntSession = makeItem(TFile, QStringLiteral("mnuPrntSession"), tr("&Print this session"), Disabled,
                              QKeySequence::Print);
    TFile->addSeparator();
    mnuHistory = makeItem(TFile, QStringLiteral("mnuHistory"), tr("&History"), Plain,
                          QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuPrtHistory = makeItem(TFile, QStringLiteral("mnuPrtHistory"), tr("P&rint History"));
    TFile->addSeparator();
    mnuUpdateList = makeItem(TFile, QStringLiteral("mnuUpdateList"), tr("&Update List"), Plain,
                             QKeySequence(Qt::CTRL | Qt::Key_L));
    TFile->addSeparator();
    // Giving plans: a session kept to give again, and the list of them.
    mnuSavePlan = makeItem(TFile, QStringLiteral("mnuSavePlan"), tr("&Save as Plan\u2026"));
    mnuPlans = makeItem(TFile, QStringLiteral("mnuPlans"), tr("P&lans\u2026"));
    TFile->addSeparator();
    // Beyond the program's classic menus: the year's gifts for a tax return.
    mnuYearInGiving = makeItem(TFile, QStringLiteral("mnuYearInGiving"), tr("&Year in Giving\u2026"));
    mnuStatement = makeItem(TFile, QStringLiteral("mnuStatement"), tr("&Giving Statement…"));
    TFile->addSeparator();
    mnuExit = makeItem(TFile, QStringLiteral("mnuExit"), tr("E&xit"), Plain,
                       QKeySequence(Qt::CTRL | Qt::Key_Q));

    TEdit = makeMenu(this, QStringLiteral("TEdit"), tr("&Edit"));
    mnuCls = makeItem(TEdit, QStringLiteral("mnuCls"), tr("&Clear"));
    mnuCorrect = makeItem(TEdit, QStringLiteral("mnuCorrect"), tr("C&orrect"));

    TFavs = makeMenu(this, QStringLiteral("TFavs"), tr("F&avorites"));
    mnuDistribFavs = makeItem(TFavs, QStringLiteral("mnuDistribFavs"), tr("&Distribute"), Disabled);
    // Beyond the classic menu: Distribute in proportion to a share per favourite.
    mnuDistribShares = makeItem(TFavs, QStringLiteral("mnuDistribShares"), tr("Distribute &by Shares"), Disabled);
    mnuSetShares = makeItem(TFavs, QStringLiteral("mnuSetShares"), tr("&Set Shares\xe2\x80\xa6"), Disabled);
    TFavs->addSeparator();
    mnuFavAddTop = makeItem(TFavs, QStringLiteral("mnuFavAddTop"), tr("&Add to Favorites"));
    mnuCancelRemove = makeItem(TFavs, QStringLiteral("mnuCancelRemove"), tr("&Cancel Remove"), Disabled);
    mnuFavsRemove = makeItem(TFavs, QStringLiteral("mnuFavsRemove"), tr("&Remove from Favorites"), Disabled);
    TFavs->addSeparator();
    // The first element of the favourites array. It stays hidden and serves as the anchor after
    // which addMenuArrayItem puts the real entries and from which it takes their name, so it must
    // not be removed.
    mnuFavs.append(makeItem(TFavs, indexed("mnuFavs", 0), QString(), Hidden));

    Tprefs = makeMenu(this, QStringLiteral("Tprefs"), tr("&Preferences"));
    mnuChgPayMethod = makeItem(Tprefs, QStringLiteral("mnuChgPayMethod"), tr("Change &Payment Method"), Disabled);
    mnuRound = makeItem(Tprefs, QStringLiteral("mnuRound"), tr("&Round Totals"), Checked);
    mnuTyped = makeMenu(this, QStringLiteral("mnuTyped"), tr("&Donation field is"));
    Tprefs->addMenu(mnuTyped);
    mnuDirectCurr = makeItem(mnuTyped, QStringLiteral("mnuDirectCurr"), tr("&Currency"), Checked);
    mnuPercentBal = makeItem(mnuTyped, QStringLiteral("mnuPercentBal"), tr("&Percentage of Balance"));
    // Currency and Percentage are not joined in a QActionGroup, so checking one does not clear the
    // other. The command that handles the click has to set both marks, and the same holds for the
    // two fee items.
    mnuPercentBal->setCheckable(true);
    mnuFees = makeMenu(this, QStringLiteral("mnuFees"), tr("&Fees"));
    Tprefs->addMenu(mnuFees);
    mnuAddFees = makeItem(mnuFees, QStringLiteral("mnuAddFees"), tr("&Add to my Budget"), Checked);
    mnuDeductFees = makeItem(mnuFees, QStringLiteral("mnuDeductFees"), tr("&Deduct from my Budget"));
    mnuDeductFees->setCheckable(true);
    Tprefs->addSeparator();
    mnuSettings = makeItem(Tprefs, QStringLiteral("mnuSettings"), tr("&Contact Info"));
    mnuWiz = makeItem(Tprefs, QStringLiteral("mnuWiz"), tr("Start with the &Wizard"), Checked);
    mnuYearlyGoal = makeItem(Tprefs, QStringLiteral("mnuYearlyGoal"), tr("&Yearly Goal\u2026"));

    TResources = makeMenu(this, QStringLiteral("TResources"), tr("&Resources"));
    mnuSearch = makeItem(TResources, QStringLiteral("mnuSearch"), tr("&Search"), Plain,
                         QKeySequence::Find);
    mnuLocate = makeMenu(this, QStringLiteral("mnuLocate"), tr("&List Countries"));
    TResources->addMenu(mnuLocate);
    // Element 0 of the countries array, with a caption that merely stands in until a real one is
    // set. qhelp1 below is started in the same way.
    lclist.append(makeItem(mnuLocate, indexed("lclist", 0), QStringLiteral("lclist")));
    mnuShowWiz = makeItem(TResources, QStringLiteral("mnuShowWiz"), tr("Show &Wizard"));
    TResources->addSeparator();
    mnuMoreInfo = makeItem(TResources, QStringLiteral("mnuMoreInfo"), tr("&Tell me about this organization"), Disabled);
    mnuContactThem = makeItem(TResources, QStringLiteral("mnuContactThem"), tr("&Contact this organization"), Disabled);
    mnuGotheirWeb = makeItem(TResources, QStringLiteral("mnuGotheirWeb"), tr("&Go to their web site"), Disabled);
    TResources->addSeparator();
    mnuRecallSession = makeItem(TResources, QStringLiteral("mnuRecallSession"), tr("&Recall Last Session"));
    mnuSendCopy = makeItem(TResources, QStringLiteral("mnuSendCopy"), tr("Send a copy of Alvora to a &Friend"));

    THelp = makeMenu(this, QStringLiteral("THelp"), tr("&Help"));
    mnuAbout = makeItem(THelp, QStringLiteral("mnuAbout"), tr("&About"), Plain,
                        QKeySequence(Qt::CTRL | Qt::Key_A));
    gotoALVweb = makeItem(THelp, QStringLiteral("gotoALVweb"), tr("Go to ALV on the &web"));
    THelp->addSeparator();
    mnuHelp = makeItem(THelp, QStringLiteral("mnuHelp"), tr("&Help") + QString(14, QLatin1Char(' ')),
                       Plain, QKeySequence(Qt::Key_F1));
    mnuQhelp = makeMenu(this, QStringLiteral("mnuQhelp"), tr("&Quick Help"));
    THelp->addMenu(mnuQhelp);
    qhelp1.append(makeItem(mnuQhelp, indexed("qhelp1", 0), QStringLiteral("qhelp1")));
    mnuSubmitList = makeItem(THelp, QStringLiteral("mnuSubmitList"), tr("&Submit to List"));

    for (QMenu *m : {TFile, TEdit, TFavs, Tprefs, TResources, THelp})
        bar->addMenu(m);

    // Pop-ups, shown by the list and the YTD icon only.
    TMMenu = makeMenu(this, QStringLiteral("TMMenu"), QStringLiteral("MouseMenu"));
    MMTellMe = makeItem(TMMenu, QStringLiteral("MMTellMe"), tr("&Tell me about this organization"), Disabled);
    MMContactThem = makeItem(TMMenu, QStringLiteral("MMContactThem"), tr("&Contact this Organization"), Disabled);
    MMGoWeb = makeItem(TMMenu, QStringLiteral("MMGoWeb"), tr("&Go to their Website"), Disabled);
    TMMenu->addSeparator();
    mnuFavAdd = makeItem(TMMenu, QStringLiteral("mnuFavAdd"), tr("&Add to Favorites"));
    MMHelp = makeItem(TMMenu, QStringLiteral("MMHelp"), tr("&Help"));
    mnuWhatis = makeMenu(this, QStringLiteral("mnuWhatis"), QStringLiteral("What is it pop"));
    whatisBtn1 = makeItem(mnuWhatis, QStringLiteral("whatisBtn1"), tr("&What is this button?"));

    // A click leaves the check mark alone; the command sets it. This runs
    // before any command, so commands see the state from before the click.
    const auto keepCheckMark = [](QAction *action) {
        if (action->isCheckable())
            connect(action, &QAction::triggered, action, [action](bool checked) { action->setChecked(!checked); });
    };
    for (QAction *a : {mnuRound, mnuDirectCurr, mnuPercentBal, mnuAddFees, mnuDeductFees, mnuWiz})
        keepCheckMark(a);

    // Before the program ends: Exit does not close the window.
    connect(mnuExit, &QAction::triggered, this, &MainWindow::saveWindowGeometry);
    // Connected after keepCheckMark, as mnuWizClick works out the new state from the restored
    // mark.
    connect(mnuWiz, &QAction::triggered, this, &MainWindow::mnuWizClick);
    connect(mnuSettings, &QAction::triggered, this, &MainWindow::mnuSettingsClick);
    connect(mnuSendCopy, &QAction::triggered, this, &MainWindow::mnuSendCopyClick);
    connect(mnuSearch, &QAction::triggered, this, &MainWindow::mnuSearchClick);
    connect(mnuShowWiz, &QAction::triggered, this, &MainWindow::mnuShowWizClick);
    // The callback is looked up at the moment of the click, so it may be set or replaced after the
    // window has been built.
    connect(mnuChgPayMethod, &QAction::triggered, this, [this] {
        if (onChangePaymentMethod)
            onChangePaymentMethod();
    });

    // One connection for each real command in the window's menus, pop-ups included. Separators and
    // entries that only open a submenu are passed over. Items added later are not covered by this
    // loop, so addMenuArrayItem makes the same connection itself.
    for (QMenu *menu : findChildren<QMenu *>()) {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || a->menu())
                continue;
            connect(a, &QAction::triggered, this, [this, a] { emit commandTriggered(a->objectName()); });
        }
    }
}

// Adds an entry right after the array's last one and names it by its index. With only mnuFavs_0
// present, the new item becomes mnuFavs_1. The array must already hold its first element, which
// supplies both menu and name; otherwise the result is null and nothing is added.
QAction *MainWindow::addMenuArrayItem(QList<QAction *> &array, const QString &caption)
{
    if (array.isEmpty())
        return nullptr;
    QAction *last = array.last();
    auto *menu = qobject_cast<QMenu *>(last->parent());
    if (!menu)
        return nullptr;
    QString base = array.first()->objectName();
    // The first element has index 0, so exactly two characters, "_0", come off to leave the common
    // name.
    base.chop(2);   // "_0"
    auto *action = new QAction(caption, menu);
    action->setObjectName(indexed(base, int(array.size())));
    const QList<QAction *> items = menu->actions();
    const qsizetype at = items.indexOf(last);
    // Finds the entry that now follows the last element, so the new one goes between them and the
    // array stays together. When nothing follows, before is null and insertAction() puts the item
    // at the end of the menu.
    QAction *before = at >= 0 && at + 1 < items.size() ? items.at(at + 1) : nullptr;
    menu->insertAction(before, action);
    connect(action, &QAction::triggered, this, [this, action] { emit commandTriggered(action->objectName()); });
    array.append(action);
    return action;
}

// Returns the array itself and not a copy, so that the caller can pass it on to addMenuArrayItem
// or removeMenuArrayItems. The name must be one of the three common names, without an index.
QList<QAction *> &MainWindow::menuArray(const QString &name)
{
    if (name == QLatin1String("mnuFavs"))
        return mnuFavs;
    if (name == QLatin1String("qhelp1"))
        return qhelp1;
    Q_ASSERT(name == QLatin1String("lclist"));
    return lclist;
}

// Deletes from the end and keeps element 0, which addMenuArrayItem needs to start again. The next
// item added is then number 1, so names do not repeat. Deleting a QAction also takes it out of its
// menu.
void MainWindow::removeMenuArrayItems(QList<QAction *> &array)
{
    while (array.size() > 1)
        delete array.takeLast();
}

void MainWindow::setUpAccessibility()
{
    setAccessibleName(windowTitle());
    // Uses the tooltip as the longer description where there is one. The tooltips must therefore
    // be set before this method runs, and one changed later does not reach the description by
    // itself.
    const auto describe = [](QWidget *w, const QString &name) {
        w->setAccessibleName(name);
        if (!w->toolTip().isEmpty())
            w->setAccessibleDescription(w->toolTip());
    };
    describe(Text1[0], tr("Budget"));
    describe(Text1[1], tr("Balance"));
    describe(Text1[2], tr("Donation"));
    describe(Label9, tr("Estimated Bal"));
    describe(Label12, tr("System Message"));
    describe(Command1_1, tr("Continue"));
    describe(Combo1, tr("Donation shall appear as sent by"));
    describe(Combo1->lineEdit(), tr("Donation shall appear as sent by"));
    // The editable part of the combo box is a widget of its own with no tooltip, so describe()
    // gives it a name only. The description is taken from the combo box here.
    Combo1->lineEdit()->setAccessibleDescription(Combo1->toolTip());
    menuBar()->setAccessibleName(tr("Menu"));
    describe(ListView1, tr("Organizations"));
    describe(Label11[0], tr("Update List"));
    describe(Label11[1], tr("Help"));
    describe(Image1, tr("YTD Status"));
    describe(Frame9, tr("YTD Status"));
    for (QRadioButton *b : {Option3[0], Option3[1], Option1[0], Option1[1], Option1[2], Option2[0], Option2[1]})
        describe(b, b->text());
    describe(Check1, Check1->text());
    describe(Check2, Check2->text());
    for (QGroupBox *g : {Frame1, Frame3, Frame4, Frame7})
        describe(g, g->title());
    describe(Frame2, tr("Funds"));
    describe(Frame5, tr("Help"));
    describe(Frame6, tr("Donation options"));
    describe(Picture2, tr("Hint"));
    // The hint's name is its text: with no fixed name a label reports each
    // new text as a name change, which screen readers pick up.
    Label6->setAccessibleDescription(tr("Hint"));
    // The same for the estimate and the marquee line (news, thank-you, the
    // payment method): what they show is what is read.
    Label8->setAccessibleDescription(tr("Estimated Bal"));
    Label4->setAccessibleDescription(tr("News line"));
    for (QMenu *m : findChildren<QMenu *>())
        m->setAccessibleName(m->title().remove(QLatin1Char('&')));
}

// Links the widgets pair by pair from first to last, which setTabOrder() needs to give one
// unbroken chain. Disabled controls keep their place in it and are passed over until they are
// enabled. The read-only balance, Text1[1], is left out on purpose.
void MainWindow::setUpTabOrder()
{
    const QList<QWidget *> chain = {Text1[0], Text1[2], Command1_1, Option3[0], Option3[1], Label12,
                                    Option1[0], Option1[1], Option1[2], Combo1, Option2[0], Option2[1],
                                    Check1, Check2, Label11[0], Label11[1], ListView1};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

// Without tracking, Qt reports mouse moves only while a button is held down. The filter then
// brings the moves to eventFilter, so these plain widgets need no subclass.
void MainWindow::watchMouse(QWidget *widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

// --- Start-up steps ----------------------------------------------------------

void MainWindow::applyLoadColours()
{
    Colours::setBackground(Option3[0], QColor(209, 209, 162));
    Colours::setBackground(Option3[1], QColor(214, 213, 165));
}

void MainWindow::placeMarqueeAtRightEdge()
{
    // Puts the left edge of the line at the inner width, just past the visible area, so that its
    // text begins out of sight.
    Twips::setLeft(Label4, innerSizeTwips().width);
}

// Changes the look for platform codes 3 and 9 and does nothing for others. The moves are relative
// to the present position, so a second call would shift the three widgets again.
void MainWindow::applyLegacyPlatformLook(int platformCode)
{
    if (platformCode != 3 && platformCode != 9)
        return;
    ListView1->setThreeDimensional(true);
    // Shape5 goes from 3270 to about 3170, which still clears the fees box, whose lower edge is at
    // 2130 + 1020 = 3150.
    Twips::setTop(Shape5, Twips::geometry(Shape5).top - 100);
    Twips::setTop(Shape7, Twips::geometry(Shape7).top - 100);
    Twips::setTop(Label12, Twips::geometry(Label12).top - 60);
    Shape7->setBorderWidth(2);
}

// --- Layout -----------------------------------------------------------------

void MainWindow::showYearGoal(const QString &text)
{
    if (!lblYearGoal) {
        if (text.isEmpty())
            return;
        lblYearGoal = new QLabel(this);
        lblYearGoal->setObjectName(QStringLiteral("lblYearGoal"));
        lblYearGoal->setTextFormat(Qt::PlainText);
        statusBar()->setObjectName(QStringLiteral("frmALV_status"));
        statusBar()->setSizeGripEnabled(false);
        statusBar()->addWidget(lblYearGoal, 1);
        statusBar()->hide();
    }
    lblYearGoal->setText(text);
    lblYearGoal->setAccessibleName(text);
    const bool show = !text.isEmpty();
    // When only the text has changed there is nothing more to do. isHidden() is used and not
    // isVisible(), since isVisible() is also false for a bar that is to be shown but whose window
    // is not on screen yet.
    if (statusBar()->isHidden() == !show)
        return;
    // The status area takes its height from the window, not from the panels.
    const int height = statusBar()->sizeHint().height();
    statusBar()->setVisible(show);
    // Grown before the minimum rises, shrunk after it falls: a minimum
    // above the height would resize the window on its own.
    if (!show)
        updateMinimumSize();
    // A maximized or full-screen window has its size set by the desktop. There the bar can only
    // take its height from the panels.
    if (!isMaximized() && !isFullScreen())
        resize(width(), this->height() + (show ? height : -height));
    if (show)
        updateMinimumSize();
}

// Measures the background and not the window, so the menu bar and the status bar are already left
// out. Twips are rounded to whole numbers, as the layout rules take integers.
TwipsSize MainWindow::innerSizeTwips() const
{
    return {int(std::lround(Twips::fromPixelsX(background->width(), background))),
            int(std::lround(Twips::fromPixelsY(background->height(), background)))};
}

// Works out the whole arrangement anew: fit the panels to their captions, raise or lower the
// minimum, measure, apply the rules, place the frames. The rules start from the present m_layout
// and their result replaces it, so column widths set by the donor are part of the input.
void MainWindow::applyLayout()
{
    // A new minimum can resize the window, which resizes the background and leads through
    // eventFilter back to here. The inner call is dropped; the outer one measures the background
    // after that step and so uses the new size.
    if (m_applyingLayout)
        return;
    const QScopedValueRollback guard(m_applyingLayout, true);
    fitPanelsToCaptions();
    updateMinimumSize();
    const TwipsSize inner = innerSizeTwips();
    const QScreen *s = screen();
    // The maximized state and the screen's width are inputs to the rules as well, and 1024 stands
    // in when the window has no screen.
    const ResizeInput input {inner.width, inner.height, isMaximized(), s ? s->geometry().width() : 1024};
    const ResizeOutcome outcome = ApplyResizeRules(m_layout, input);
    m_layout = outcome.layout;
    m_arrangement = outcome.arrangement;
    placeFrames();
}

// Carries m_layout over to the widgets and changes nothing in it, so it can be called at any time
// to restore the arrangement. The model's reset signal uses it for that.
void MainWindow::placeFrames()
{
    Twips::place(ListView1, m_layout.listView1);
    Twips::place(Frame2, m_layout.frame2);
    Twips::place(Frame5, m_layout.frame5);
    Twips::place(Frame6, m_layout.frame6);
    Twips::place(Frame1, m_layout.frame1);
    Twips::place(Frame3, m_layout.frame3);
    Twips::place(Frame4, m_layout.frame4);
    Twips::place(Frame7, m_layout.frame7);
    Twips::place(Frame9, m_layout.frame9);
    // Tells the sectionResized handler that the widths set below are not the donor's. The old
    // value comes back when the method ends.
    const QScopedValueRollback placing(m_placingColumns, true);
    for (int c = 0; c < ListColumnCount; ++c) {
        const double width = m_layout.columnWidths[size_t(c)];
        // A width of zero or less means that the layout has no room for the column, so it is
        // hidden instead of being squeezed.
        if (width <= 0) {
            ListView1->setColumnHidden(c, true);
        } else {
            ListView1->setColumnHidden(c, false);
            ListView1->setColumnWidth(c, Twips::toPixelsX(width, ListView1));
        }
    }
}

// Turns the smallest outer size the layout allows into Qt's minimum for the inside of the frame.
// With a minimum height of 600 pixels, a frame taking 30 and a status bar of 22, the result is 600
// - 30 + 22 = 592.
void MainWindow::updateMinimumSize()
{
    const TwipsSize minimum = MinimumOuterSize(m_layout);
    // The rule is on the outer size; Qt's minimum excludes the frame.
    const QSize decoration = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    // The status area comes on top of the panels' room, never out of it.
    const int status = lblYearGoal && !statusBar()->isHidden() ? statusBar()->sizeHint().height() : 0;
    const QSize pixels(Twips::toPixelsX(minimum.width, this) - qMax(0, decoration.width()),
                       Twips::toPixelsY(minimum.height, this) - qMax(0, decoration.height()) + status);
    if (minimumSize() != pixels)
        setMinimumSize(pixels);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    updateMinimumSize();
    // Placing happens on the first show alone, so a window that is hidden and shown again stays
    // where it was. The flag is also what allows saveWindowGeometry to write.
    if (!m_centred) {
        m_centred = true;
        // Where the donor left it last time; centred the first time, or when
        // the stored place cannot be used.
        if (restoreGeometry(Settings::windowGeometry(m_settings))) {
            applyLayout();
            return;
        }
        if (const QScreen *s = screen()) {
            // The frame's rectangle is centred, title bar included, in the part of the screen that
            // panels and task bars leave free. move() takes the frame's corner, so no correction
            // is needed.
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    applyLayout();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    updateMinimumSize();
    // The minimum is only a hint to a window manager; where none holds it
    // (or a program sets the size directly), the window snaps back itself.
    if (!isMaximized() && !isMinimized() && !isFullScreen()
        && (width() < minimumWidth() || height() < minimumHeight())) {
        // Put off until the event loop runs again, so the window is not resized in the middle of
        // its own resize event. The state is tested once more because it may have changed by then.
        // With a size of 500 x 700 and a minimum of 600 x 650, expandedTo() gives 600 x 700.
        QTimer::singleShot(0, this, [this] {
            if (!isMaximized() && !isMinimized() && !isFullScreen())
                resize(size().expandedTo(minimumSize()));
        });
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Maximizing and restoring change an input of the layout rules besides the size, so the layout
    // is worked out again even if no resize follows.
    if (event->type() == QEvent::WindowStateChange)
        applyLayout();
}

// Writes only after the first show. A window that was never on screen has no place chosen by the
// donor and would overwrite the stored one.
void MainWindow::saveWindowGeometry()
{
    if (m_centred)
        Settings::setWindowGeometry(m_settings, saveGeometry());
}

// The geometry is stored before onUnload, so it is kept whatever the callback does to the window.
// The event is accepted in every case, so the callback cannot stop the closing.
void MainWindow::closeEvent(QCloseEvent *event)
{
    saveWindowGeometry();
    if (onUnload)
        onUnload();
    event->accept();
}

// --- Mouse ------------------------------------------------------------------

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit *>(watched)
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll)) {
        // Taken by the box: no shortcut runs and the box gets the key.
        event->accept();
        return true;
    }
    // The layout follows the background's resize and not the window's, because the background has
    // its final size only once the main window has laid out its bars.
    if (watched == background && event->type() == QEvent::Resize)
        applyLayout();
    if (event->type() == QEvent::MouseMove) {
        // A move over Frame5 itself means the pointer is off the buttons, so they go back to rest.
        // frame5MouseMove ends with plainAreaMouseMove, so both branches can hide the tag.
        if (watched == Frame5)
            frame5MouseMove();
        else if (watched == background || watched == Frame2 || watched == Frame3 || watched == Frame4
                 || watched == Frame7 || watched == Frame9 || watched == Picture2 || watched == Label6)
            plainAreaMouseMove();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == background) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            backgroundClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Gives one button its highlighted look: active colour, 3-pixel border and stronger text. It does
// not touch the other button; frame5MouseMove puts both back. Moves repeat while the pointer is
// over the label, and setting the same values again does no harm.
void MainWindow::label11MouseMove(int index)
{
    if (index < 0 || index > 1)
        return;
    Shape6[index]->setBorderColour(Colours::system(Colours::ActiveCaption));
    Shape6[index]->setBorderWidth(3);
    Colours::setForeground(Label11[index], Colours::system(Colours::ButtonText));
}

void MainWindow::frame5MouseMove()
{
    for (int i = 0; i < 2; ++i) {
        Shape6[i]->setBorderColour(Colours::system(Colours::InactiveCaption));
        Shape6[i]->setBorderWidth(1);
        Colours::setForeground(Label11[i], Colours::system(Colours::DarkShadow3D));
    }
    plainAreaMouseMove();
}

// Asks for the year-to-date tag to be shown, but only while the letter "i" is black and a callback
// is set. The callback receives a point in screen coordinates, counted from the outer corner of
// the window.
void MainWindow::image1MouseMove()
{
    if (Colours::foreground(iLbl) != QColor(Qt::black) || !onShowYtdTag)
        return;
    const TwipsRect frame2 = m_layout.frame2;
    const TwipsRect button = Twips::geometry(Command1_1);
    const TwipsRect shape1 = Twips::geometry(Shape1);
    // Horizontally 30 twips inside the left edge of Shape1, vertically level with the Continue
    // button. Both widgets lie in Frame2, so that frame's own position is added to theirs.
    const QPoint offset(Twips::toPixelsX(frame2.left + shape1.left + 30, this),
                        Twips::toPixelsY(frame2.top + button.top, this));
    onShowYtdTag(frameGeometry().topLeft() + offset);
}

// Hides the tag when the pointer is elsewhere, provided the download is reported as done. Each
// callback is checked before use, which matters because buildHelpPanel already gets here during
// construction.
void MainWindow::plainAreaMouseMove()
{
    if (isYtdDownloaded && isYtdDownloaded() && onHideYtdTag)
        onHideYtdTag();
}

void MainWindow::image1MouseUp(Qt::MouseButton button)
{
    // popup() returns at once and does not wait for a choice. What is picked arrives through
    // commandTriggered, as for the other menus.
    if (button == Qt::LeftButton)
        mnuWhatis->popup(QCursor::pos());
}

void MainWindow::backgroundClick()
{
    if (onBackgroundClick)
        onBackgroundClick();
}

void MainWindow::timer2Tick()
{
    Shape7->setFillStyle(Shape7->fillStyle() == ShapeControl::Solid ? ShapeControl::Transparent
                                                                     : ShapeControl::Solid);
}

// --- Commands ---------------------------------------------------------------

void MainWindow::mnuWizClick()
{
    const bool on = !mnuWiz->isChecked();
    mnuWiz->setChecked(on);
    Settings::setShowWizard(m_settings, on);
}

void MainWindow::mnuSettingsClick()
{
    // Without the dialog nothing would enable the window again.
    if (!onShowContactInfo)
        return;
    // Locks the main window before the dialog opens, so that nothing in it can be used meanwhile.
    // Whoever sets the callback must enable the window again when the dialog ends.
    setEnabled(false);
    onShowContactInfo();
}

void MainWindow::mnuSendCopyClick()
{
    // The same rule as in mnuSettingsClick: with no callback the window must stay enabled. Search
    // and the wizard, below, leave it enabled in any case.
    if (!onShowTellAFriend)
        return;
    setEnabled(false);
    onShowTellAFriend();
}

void MainWindow::mnuSearchClick()
{
    if (onShowSearch)
        onShowSearch();
}

void MainWindow::mnuShowWizClick()
{
    if (onShowWizard)
        onShowWizard();
}

// --- What the dialogs hand back --------------------------------------------

void MainWindow::showPaymentMethod(PaymentMethod method)
{
    mnuChgPayMethod->setEnabled(false);
    Label4->setText(PaymentMethodLine(method));
    m_marquee.confirmMethod();
}

