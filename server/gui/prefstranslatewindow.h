// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/orginfo.h"

#include <QString>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SettingsStore;

// The translation preferences frmPrefsTranslate, above the information window.
// It only collects the boxes: "&Translate" hands them to whoever runs the
// translation (translateRequested) and then closes; "&Close" stores them.
class PrefsTranslateWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrefsTranslateWindow)

public:
    // builtInServiceName: the Service box's design text.
    // The preferences are kept in settings.
    PrefsTranslateWindow(const SettingsStore &settings, const QString &builtInServiceName, QWidget *parent = nullptr);
    ~PrefsTranslateWindow() override;

    // Opening: the boxes from the settings, From Language empty.
    void loadPreferences();
    TranslationPreferences preferences() const;

    // Command2 "&Translate": translateRequested(), then the window closes.
    void translateClick();
    // Command1 "&Close": stores My Language, Service and the separator, closes.
    void closeClick();

    QLineEdit *Text1[4] = {};   // 0 My Language, 1 From Language, 2 Service, 3 separator
    QLabel *Label1[3] = {};     // captions of Text1(0) to Text1(2)
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

signals:
    void translateRequested(const TranslationPreferences &preferences);
    void closed();

public:
    // Escape: the same as the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    const SettingsStore &m_settings;
    QString m_builtInServiceName;
};
