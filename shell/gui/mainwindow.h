// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/contactinfo.h"
#include "records/marquee.h"
#include "session/paymentmethod.h"
#include "shell/layout.h"

#include <QList>
#include <QMainWindow>

#include <functional>

class AlvoraApp;
class DataPaths;
class HoverLabel;
class InfoWindow;
class PaymentOptions;
class ServerConnection;
class SessionController;
class SettingsStore;
class OrganizationModel;
class OrganizationView;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class ShapeControl;

// The main window frmALV: the organization list, the budget and donation
// panel, the per-donation options, the hint and help panel, the marquee line
// and the menus. Controls carry their program names as object names, control
// arrays as "Name_index"; they are the window's own: the dialogs go through
// the methods and signals below, and only the window's bindings (session,
// marquee, help menu, start-up) reach the controls. The controls hold no
// state of their own: the session, the marquee, the pending checkout and
// the news indicator keep it, and the controls show it.
//
// Menu items never change their own check mark when clicked: the command
// connected to triggered() sets it (read isChecked() there to get the state
// before the click). Checkable items thus behave like the program's other
// state flags.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // The window keeps its place and the wizard check mark in settings.
    explicit MainWindow(const SettingsStore &settings, QWidget *parent = nullptr);
    ~MainWindow() override;

    OrganizationModel *organizations() const { return m_organizations; }

    // Start-up steps that belong to this window (the load sequence calls them).
    void applyLoadColours();                       // Option3 colours
    void placeMarqueeAtRightEdge();                // Label4.left = inner width
    void applyLegacyPlatformLook(int platformCode);   // 3 or 9: the older look

    // Layout, in twips.
    TwipsSize innerSizeTwips() const;
    const MainWindowLayout &currentLayout() const { return m_layout; }
    OptionArrangement arrangement() const { return m_arrangement; }
    // Runs the resize rules for the present size (done on every resize).
    void applyLayout();

    // Control arrays of menu items (mnuFavs, lclist, qhelp1): adds an item
    // named base_index after the last one and returns it.
    QAction *addMenuArrayItem(QList<QAction *> &array, const QString &caption);
    // Removes every item but index 0.
    void removeMenuArrayItems(QList<QAction *> &array);

    // Mouse handlers of the window (also reachable for tests and keyboard use).
    void label11MouseMove(int index);
    void frame5MouseMove();
    void image1MouseMove();
    void plainAreaMouseMove();       // background, frames, Picture2, Label6
    void image1MouseUp(Qt::MouseButton button);
    void backgroundClick();
    void timer2Tick();

    // Hooks for the windows of other parts; unset hooks do nothing (and the
    // main window then stays enabled).
    std::function<void()> onShowContactInfo;     // frmPersInfo
    std::function<void()> onShowTellAFriend;     // frmTellAFriend
    std::function<void()> onShowSearch;          // frmSrch
    std::function<void()> onShowWizard;          // frmWizard
    std::function<void()> onBackgroundClick;     // bring frmPayOpt to the front when visible
    std::function<void(const QPoint &globalPos)> onShowYtdTag;   // frmYtdTag at that screen spot
    std::function<void()> onHideYtdTag;
    std::function<bool()> isYtdDownloaded;       // YtdState > 0
    std::function<void()> onUnload;              // closing the window
    std::function<void()> onChangePaymentMethod; // "Change Payment Method"
    std::function<void()> onFinishSession;       // the checkout, resumed once a method is chosen
    std::function<void()> onHistoryWritten;      // a checkout added its record to the history

    // The status area's line on the year's giving; empty hides the area.
    void showYearGoal(const QString &text);

    // What the payment options dialog's confirmed method changes here: the
    // marquee line shows it (the marquee ends with it from now on) and
    // "Change Payment Method" is off.
    void showPaymentMethod(PaymentMethod method);
    // The bottom line that Timer1 moves and Label4 shows.
    const Marquee &marquee() const { return m_marquee; }

private:
    // The window's own bindings work on the controls directly.
    friend class AlvoraApp;
    friend class SessionController;
    friend void InstallMarquee(MainWindow &main, PaymentOptions &options);
    friend void BuildQuickHelpMenu(const DataPaths &paths, MainWindow &window, InfoWindow &info);
    friend void ConnectHelpCommands(const DataPaths &paths, MainWindow &window, InfoWindow &info,
                                    ServerConnection &server);
    // Catalogue update, country jump, favourites, organization information,
    // Find and the wizard.
    friend class CatalogueCommands;
    friend class FavoritesBinding;
    friend class OrgInfoCommands;
    friend class ResourceCommands;
    friend class CheckoutBinding;
    friend class RecordsBinding;
    friend class OrgContactCommands;
    friend class YtdBinding;
    friend class NewsBinding;
    friend class YearGivingBinding;
    friend class PlansBinding;

    // --- Controls -------------------------------------------------------
    QWidget *background = nullptr;               // the inner area
    QLabel *Label4 = nullptr;                    // marquee line
    OrganizationView *ListView1 = nullptr;

    // Budget and donation panel.
    QFrame *Frame2 = nullptr;
    QLabel *Label1[4] = {};                      // "Funds", "Budget", "Balance", "Donation"
    QLabel *Label2 = nullptr;                    // grey strip
    QLineEdit *Text1[3] = {};                    // Budget, Balance, Donation
    QLabel *Label7[2] = {};                      // "$" beside Budget and Balance
    QLabel *Label3 = nullptr;                    // "$" or "%" beside Donation
    QLabel *Label10 = nullptr;                   // "Fees"
    ShapeControl *Shape1 = nullptr;              // box around the fee options
    QRadioButton *Option3[2] = {};
    QLabel *Label9 = nullptr;                    // "Estimated Bal"
    QLabel *Label8 = nullptr;                    // estimate value
    HoverLabel *Label12 = nullptr;               // "System Message"
    ShapeControl *Shape5 = nullptr;
    ShapeControl *Shape7 = nullptr;              // blinking box
    QPushButton *Command1_1 = nullptr;           // "&Continue"
    QTimer *Timer1 = nullptr;                    // marquee, 20 ms

    // Hint and help panel.
    QFrame *Frame5 = nullptr;
    QFrame *Picture2 = nullptr;
    QLabel *Label6 = nullptr;                    // guidance text
    HoverLabel *Label11[2] = {};                 // "Update List", "&Help"
    ShapeControl *Shape6[2] = {};
    QLabel *Label5 = nullptr;                    // "Help"

    // Per-donation options.
    QFrame *Frame6 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1[3] = {};
    QComboBox *Combo1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *Option2[2] = {};
    QGroupBox *Frame4 = nullptr;
    QCheckBox *Check1 = nullptr;
    QGroupBox *Frame7 = nullptr;
    QCheckBox *Check2 = nullptr;
    QFrame *Frame9 = nullptr;
    HoverLabel *Image1 = nullptr;                // YTD icon
    QLabel *iLbl = nullptr;                      // "i" indicator
    ShapeControl *Shape2 = nullptr;              // indicator light
    QTimer *Timer2 = nullptr;                    // blink, 1000 ms
    QLabel *lblYearGoal = nullptr;               // in the status area, made when first shown

    // Each option array is its own exclusive group.
    QButtonGroup *Option1Group = nullptr;
    QButtonGroup *Option2Group = nullptr;
    QButtonGroup *Option3Group = nullptr;

    // --- Menus ------------------------------------------------------------
    QMenu *TFile = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuPrntSession = nullptr;
    QAction *mnuHistory = nullptr;
    QAction *mnuPrtHistory = nullptr;
    QAction *mnuUpdateList = nullptr;
    QAction *mnuStatement = nullptr;
    QAction *mnuYearInGiving = nullptr;
    QAction *mnuSavePlan = nullptr;
    QAction *mnuPlans = nullptr;
    QAction *mnuExit = nullptr;

    QMenu *TEdit = nullptr;
    QAction *mnuCls = nullptr;
    QAction *mnuCorrect = nullptr;

    QMenu *TFavs = nullptr;
    QAction *mnuDistribFavs = nullptr;
    QAction *mnuDistribShares = nullptr;         // Distribute by Shares
    QAction *mnuSetShares = nullptr;             // Set Shares...
    QAction *mnuFavAddTop = nullptr;
    QAction *mnuCancelRemove = nullptr;
    QAction *mnuFavsRemove = nullptr;
    QList<QAction *> mnuFavs;                    // [0] hidden and empty

    QMenu *Tprefs = nullptr;
    QAction *mnuChgPayMethod = nullptr;
    QAction *mnuRound = nullptr;
    QMenu *mnuTyped = nullptr;
    QAction *mnuDirectCurr = nullptr;
    QAction *mnuPercentBal = nullptr;
    QMenu *mnuFees = nullptr;
    QAction *mnuAddFees = nullptr;
    QAction *mnuDeductFees = nullptr;
    QAction *mnuSettings = nullptr;
    QAction *mnuWiz = nullptr;
    QAction *mnuYearlyGoal = nullptr;

    QMenu *TResources = nullptr;
    QAction *mnuSearch = nullptr;
    QMenu *mnuLocate = nullptr;
    QList<QAction *> lclist;                     // [0] "lclist"
    QAction *mnuShowWiz = nullptr;
    QAction *mnuMoreInfo = nullptr;
    QAction *mnuContactThem = nullptr;
    QAction *mnuGotheirWeb = nullptr;
    QAction *mnuRecallSession = nullptr;
    QAction *mnuSendCopy = nullptr;

    QMenu *THelp = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *gotoALVweb = nullptr;
    QAction *mnuHelp = nullptr;
    QMenu *mnuQhelp = nullptr;
    QList<QAction *> qhelp1;                     // [0] "qhelp1"
    QAction *mnuSubmitList = nullptr;

    // Pop-up menus, not in the menu bar.
    QMenu *TMMenu = nullptr;
    QAction *MMTellMe = nullptr;
    QAction *MMContactThem = nullptr;
    QAction *MMGoWeb = nullptr;
    QAction *mnuFavAdd = nullptr;
    QAction *MMHelp = nullptr;
    QMenu *mnuWhatis = nullptr;
    QAction *whatisBtn1 = nullptr;

public:
    // Menu arrays by their names ("mnuFavs", "lclist", "qhelp1").
    QList<QAction *> &menuArray(const QString &name);

signals:
    // Every menu item's object name when it is chosen (after its own
    // command, if the window has one).
    void commandTriggered(const QString &objectName);
    // First thing in the destructor, while every control still stands:
    // helpers that watch the controls let go of them here.
    void aboutToBeDestroyed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void saveWindowGeometry();
    void changeEvent(QEvent *event) override;

private:
    void buildPanels();
    void buildBudgetPanel();
    void buildHelpPanel();
    void buildOptionsPanel();
    void buildMenus();
    void setUpAccessibility();
    void setUpTabOrder();
    void watchMouse(QWidget *widget);
    void updateMinimumSize();
    void placeFrames();
    void fitPanelsToCaptions();

    void mnuWizClick();
    void mnuSettingsClick();
    void mnuSendCopyClick();
    void mnuSearchClick();
    void mnuShowWizClick();

    const SettingsStore &m_settings;
    OrganizationModel *m_organizations = nullptr;
    Marquee m_marquee;
    MainWindowLayout m_layout;
    OptionArrangement m_arrangement = OptionArrangement::Compact;
    bool m_centred = false;
    bool m_applyingLayout = false;
    bool m_placingColumns = false;
};
