// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A private corner of the disk for one test (or one test case):
//
//     std::optional<TestSandbox> m_sandbox;
//     m_sandbox.emplace();                   // settings in a fresh temporary folder
//     QVERIFY(m_sandbox->isValid());
//     Settings::setShowWizard(m_sandbox->settings(), false);   // the sandbox's own store
//     m_sandbox->useDataFolder();            // data files there as well (m_sandbox->dataPaths())
//     QVERIFY(m_sandbox->copyToData(QStringLiteral(ALVORA_TEST_DATA "/names/othernames.dat")));
//
// The settings store is the sandbox's own, never the real user's, and in
// window tests every message box is answered and every request to end the
// program recorded instead of carried out. Going out of scope hands back the
// configuration and (window tests) the handlers that were there before.
// Each sandbox has its own settings store and data paths: two sandboxes
// never see each other's files.

#include "core/commandline.h"
#include "core/config.h"
#include "core/datapaths.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// Message boxes belong to the window library: only window tests have them.
#ifdef QT_WIDGETS_LIB
#include "core/gui/messagebox.h"
#endif

class TestSandbox final
{
public:
    // Settings go to settingsFolder inside the temporary folder; empty: the
    // temporary folder itself.
    explicit TestSandbox(const QString &settingsFolder = QString())
        // Without a temporary folder, a place that cannot be written: never
        // the platform's own store.
        : m_settings(m_dir.isValid() ? filePath(settingsFolder) : QStringLiteral("/dev/null/alvora-settings"))
        , m_savedConfig(Config())
    {
#ifdef QT_WIDGETS_LIB
        SetMessageHandler([this](const ShownMessage &message) {
            messages.append(message);
            return answers.isEmpty() ? answer : answers.takeFirst();
        });
        SetQuitHandler([this](int exitCode) { quitRequests.append(exitCode); });
#endif
    }

    ~TestSandbox()
    {
#ifdef QT_WIDGETS_LIB
        SetMessageHandler({});
        SetQuitHandler({});
#endif
        SetConfig(m_savedConfig);
    }

    Q_DISABLE_COPY_MOVE(TestSandbox)

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // name inside the temporary folder; empty: the folder itself.
    QString filePath(const QString &name) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }

    // The settings store in the temporary folder.
    const SettingsStore &settings() const { return m_settings; }
    // The data folders: those useDataFolder chose, else the ones the program
    // would choose without --data-dir.
    const DataPaths &dataPaths() const
    {
        if (m_dataPaths.isEmpty())
            m_dataPaths = DataPaths::choose(CurrentDataFolderPlaces(m_dataFolder));
        return m_dataPaths;
    }
    // The options that start an application object on the sandbox's
    // settings store and data folder.
    CommandLineOptions options() const
    {
        CommandLineOptions options;
        options.settingsDir = m_settings.directory();
        options.dataDir = m_dataFolder;
        return options;
    }

    // The data files go to dataFolder inside the temporary folder (empty: the
    // folder itself), chosen as --data-dir chooses them.
    void useDataFolder(const QString &dataFolder = QString())
    {
        m_dataFolder = filePath(dataFolder);
        m_dataPaths = DataPaths::choose(CurrentDataFolderPlaces(m_dataFolder));
    }
    // The built-in configuration, for a test to adjust, with the data files
    // in dataFolder as useDataFolder puts them.
    AppConfig configWithData(const QString &dataFolder = QString())
    {
        useDataFolder(dataFolder);
        return AppConfig::defaults();
    }
    // The program runs with config from here on.
    void useConfig(const AppConfig &config) { SetConfig(config); }

    // Copies a fixture into the data folder, under its own name unless one is given.
    bool copyToData(const QString &source, const QString &name = QString()) const
    {
        return QFile::copy(source, dataPaths().donorFile(name.isEmpty() ? QFileInfo(source).fileName() : name));
    }

#ifdef QT_WIDGETS_LIB
    // Every box shown, in order.
    QList<ShownMessage> messages;
    // The buttons pressed: the next of answers while there are any, else answer.
    QList<QMessageBox::StandardButton> answers;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // The exit code of each request to end the program.
    QList<int> quitRequests;
#endif

private:
    QTemporaryDir m_dir;
    SettingsStore m_settings;
    QString m_dataFolder;
    mutable DataPaths m_dataPaths;
    AppConfig m_savedConfig;
};
