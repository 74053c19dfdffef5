#pragma once

#include "profile/contactinfo.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The contact information dialog frmPersInfo. Created once, filled from the
// stored record when created, afterwards only hidden and shown again; its
// boxes are the current contact details that other windows read. A window of
// its own (no parent), so that disabling the main window leaves it usable.
class PersInfoWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PersInfoWindow)

public:
    explicit PersInfoWindow(QWidget *parent = nullptr);
    ~PersInfoWindow() override;

    // The main window Ok acts on and that is enabled again on closing.
    void setMainWindow(MainWindow *main);
    MainWindow *mainWindow() const;

    // Full name, address, city, state, postal code, country, e-mail.
    QStringList fields() const;
    // Puts the fields of a plain record into the boxes (FillContactFields).
    void FillContactFields(const QString &plainRecord);

    // Command1(1) and Command1(0).
    void okClick();
    void cancelClick();
    // Enables the main window and hides the dialog.
    void closeDialog();

    // Later windows: the donors-ranking dialog (shown when the ranking box
    // becomes checked; this dialog stays disabled until it enables it again)
    // and the message composer (Ok for a contact to an organization). Unset
    // hooks leave the dialog usable.
    std::function<void()> onShowDonorsRanking;
    std::function<void()> onShowComposer;

    // Controls, named as the program names them.
    QLineEdit *Text1[ContactFieldCount] = {};
    QLabel *Label1[ContactFieldCount] = {};
    QComboBox *Combo1 = nullptr;      // country picker over Text1(5)
    QCheckBox *Check1 = nullptr;      // donors ranking
    QPushButton *Command1[2] = {};    // 0 Cancel, 1 Ok
    QLabel *Label2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void textChanged(int index);
    void textEdited(int index);
    void countryPicked();
    void countryTyped(const QString &text);
    void rankingReleased();
    void updateOkEnabled();

    QPointer<MainWindow> m_main;
    bool m_syncingCountry = false;
    bool m_countryDeleting = false;   // the key in hand deletes in the picker
};

// The single dialog, created (and loaded) on first use.
PersInfoWindow &PersInfo();
// Whether it exists yet (without creating it).
bool PersInfoExists();
// Deletes it; the next PersInfo() creates and loads it anew (tests, exit).
void DestroyPersInfo();

// Disables the main window and shows the dialog (not modal); a reason, when
// given, becomes ContactInfoReason first.
void ShowContactInfo(MainWindow &main, std::optional<quint8> reason = std::nullopt);
// Connects "Contact Info" of the main window to the dialog.
void InstallContactInfo(MainWindow &main);
