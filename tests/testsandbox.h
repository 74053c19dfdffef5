#pragma once

// A private corner of the disk for one test (or one test case):
//
//     std::optional<TestSandbox> m_sandbox;
//     m_sandbox.emplace();                   // settings in a fresh temporary folder
//     QVERIFY(m_sandbox->isValid());
//     Settings::setShowWizard(m_sandbox->settings(), false);   // the sandbox's own store
//     m_sandbox->useDataFolder();            // data files there as well
//     QVERIFY(m_sandbox->copyToData(QStringLiteral(ALVORA_TEST_DATA "/names/othernames.dat")));
//
// The settings store is the sandbox's own, never the real user's, and in
// window tests every message box is answered and every request to end the
// program recorded instead of carried out. Going out of scope hands back the
// configuration and (window tests) the handlers that were there before.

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
        ResetDataFolder();
    }

    Q_DISABLE_COPY_MOVE(TestSandbox)

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // name inside the temporary folder; empty: the folder itself.
    QString filePath(const QString &name) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }

    // The settings store in the temporary folder.
    const SettingsStore &settings() const { return m_settings; }
    // The options that start an application object on the sandbox's
    // settings store and the configuration's data folder.
    CommandLineOptions options() const
    {
        CommandLineOptions options;
        options.settingsDir = m_settings.directory();
        options.dataDir = Config().dataDir;
        return options;
    }

    // The built-in configuration with the data files in dataFolder inside the
    // temporary folder (empty: the folder itself), for a test to adjust.
    AppConfig configWithData(const QString &dataFolder = QString()) const
    {
        AppConfig config = AppConfig::defaults();
        config.dataDir = filePath(dataFolder);
        return config;
    }
    // The program runs with config from here on; the data folder is chosen anew.
    void useConfig(const AppConfig &config)
    {
        SetConfig(config);
        ResetDataFolder();
    }
    void useDataFolder(const QString &dataFolder = QString()) { useConfig(configWithData(dataFolder)); }

    // Copies a fixture into the data folder, under its own name unless one is given.
    static bool copyToData(const QString &source, const QString &name = QString())
    {
        return QFile::copy(source, DataFilePath(name.isEmpty() ? QFileInfo(source).fileName() : name));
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
    AppConfig m_savedConfig;
};
