// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/config.h"

#include "core/commandline.h"
#include "core/settingstable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

AppConfig &current()
{
    static AppConfig config = AppConfig::defaults();
    return config;
}

// A setting overrides a built-in value when it is not empty.
void overrideFromSetting(QString &value, const QString &stored)
{
    if (!stored.isEmpty())
        value = stored;
}

bool isHttpUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Addresses the program fetches from or hands to the browser: only web
// addresses may replace the built-in ones.
void overrideAddressFromSetting(QString &value, const QString &stored)
{
    if (isHttpUrl(stored))
        value = stored;
}

} // namespace

AppConfig AppConfig::defaults()
{
    AppConfig c;
    c.serviceUrl = QStringLiteral("https://www.alvora-service.org/");
    c.serviceMailbox = QStringLiteral("service@alvora-service.org");
    c.paymentPageUrl = QStringLiteral("https://www.paypal.com/");
    c.translationUrl = QStringLiteral("https://translate.alvora-service.org/translate");
    c.translationServiceName = QStringLiteral("Alvora Translate");
    // The service's publishing key; its secret half never leaves the service.
    c.updaterPublicKey = QStringLiteral("25S1A2KHDc+Up4qCXkKurnaouLcDocbVcIAE1Q580YU=");
    c.selfUpdate = ALVORA_SELF_UPDATE != 0;
    c.transmissionKey = QStringLiteral("Kq7vR2mLp9xT4wZb");
    c.wordListKey = QStringLiteral("varnow");
    c.copyLauncherToDesktop = ALVORA_DESKTOP_SHORTCUT != 0;
    return c;
}

const AppConfig &Config()
{
    return current();
}

void SetConfig(const AppConfig &config)
{
    current() = config;
}

AppConfig ParseCommandLine(const QStringList &arguments, const SettingsStore &settings, QString *errorText)
{
    AppConfig config = AppConfig::defaults();
    const CommandLineOutcome outcome = ReadCommandLine(arguments);
    if (outcome.request == CommandLineRequest::Refuse && errorText)
        *errorText = outcome.text;
    const QString serviceUrl = outcome.options.serviceUrl;
    config.quitAfterLoad = outcome.options.quitAfterLoad;

    overrideAddressFromSetting(config.serviceUrl, Settings::serviceUrlOverride(settings));
    overrideFromSetting(config.serviceMailbox, Settings::serviceMailboxOverride(settings));
    overrideAddressFromSetting(config.paymentPageUrl, Settings::paymentPageUrlOverride(settings));
    overrideAddressFromSetting(config.translationUrl, Settings::translationUrlOverride(settings));
    overrideFromSetting(config.translationServiceName, Settings::translationServiceNameOverride(settings));
    // Never the donor's own settings: any program of the donor's can write
    // those, and the key decides which updater is started. The table keeps
    // it machine-wide, where only an administrator writes.
    overrideFromSetting(config.updaterPublicKey, Settings::updaterPublicKeyOverride(settings));
    overrideFromSetting(config.transmissionKey, Settings::transmissionKeyOverride(settings));
    overrideFromSetting(config.wordListKey, Settings::wordListKeyOverride(settings));

    // Only a checked web address comes back from the command line.
    if (!serviceUrl.isEmpty())
        config.serviceUrl = serviceUrl;
    // Every server path is appended to the base unchanged.
    if (!config.serviceUrl.endsWith(QLatin1Char('/')))
        config.serviceUrl += QLatin1Char('/');
    if (!config.paymentPageUrl.endsWith(QLatin1Char('/')))
        config.paymentPageUrl += QLatin1Char('/');
    return config;
}

QString ProductName()
{
    return QStringLiteral("Alvora");
}

int VersionMajor()
{
    return ALVORA_VERSION_MAJOR;
}

int VersionMinor()
{
    return ALVORA_VERSION_MINOR;
}

QString VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(ALVORA_VERSION_MAJOR).arg(ALVORA_VERSION_MINOR).arg(ALVORA_VERSION_PATCH);
}

QString ExecutableBaseName()
{
    QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (path.isEmpty())
        return QStringLiteral("alvora");
    return QFileInfo(path).completeBaseName();
}

QString ExecutableFolder()
{
    if (!QCoreApplication::instance())
        return QDir::currentPath();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}
