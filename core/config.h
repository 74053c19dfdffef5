// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The values fixed when the program is built, each overridable by a setting of
// the same name (per-user root) and by a command-line option, so that tests and
// the demo can point the program at the reference service.
struct AppConfig
{
    QString serviceUrl;        // base URL of the service's web server, ends with "/"
    QString serviceMailbox;    // the service's own mailbox address
    QString paymentPageUrl;    // the payment page
    QString translationUrl;    // the web translation service
    QString translationServiceName; // the built-in translation service's name
    QString updaterPublicKey;  // base64 Ed25519 key that signs the published updater
    // Whether a new version is fetched and installed by the program itself;
    // off in the distribution's package, whose files the package manager owns.
    bool selfUpdate = true;
    QString transmissionKey;   // scrambler key 2
    QString wordListKey;       // scrambler key 3
    bool quitAfterLoad = false;
    bool copyLauncherToDesktop = true; // off in a distribution's package build

    static AppConfig defaults();
};

// The process-wide configuration; set once at start-up from the options.
const AppConfig &Config();
void SetConfig(const AppConfig &config);

class SettingsStore;

// Reads --service-url URL and --quit-after-load (see ReadCommandLine) over
// the built-in values and the overrides in settings (the store
// --settings-dir names). On an unknown option or a bad value errorText says
// why.
AppConfig ParseCommandLine(const QStringList &arguments, const SettingsStore &settings,
                           QString *errorText = nullptr);

// Program identity.
QString ProductName();          // "Alvora"
QString VersionText();          // "major.minor.revision", e.g. "1.0.0"
int VersionMajor();
int VersionMinor();
QString ExecutableBaseName();   // running executable's file name without folder and extension
QString ExecutableFolder();     // without a trailing separator
