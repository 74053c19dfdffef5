// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/gui/languages.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Chooses the first requested language that has a program catalogue and installs translators for
// Qt's texts and the program's own. They become children of the application and carry this
// property, by which Remove() tells them from translators installed elsewhere.
constexpr auto TranslatorTag = "alvoraTranslator";

QString primaryLanguage(const QString &uiLanguage)
{
    // "es-ES", "es_ES", "es" all name Spanish.
    QString language = uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return language.toLower();
}

void addTranslator(QCoreApplication &app, const QString &file)
{
    auto *translator = new QTranslator(&app);
    // A file that does not load is skipped quietly, so a missing Qt catalogue does not keep the
    // program's own from being installed.
    if (!translator->load(file)) {
        delete translator;
        return;
    }
    translator->setProperty(TranslatorTag, true);
    QCoreApplication::installTranslator(translator);
}

} // namespace

namespace Languages {

QString ProgramCatalogue(const QString &language)
{
    if (language.isEmpty())
        return {};
    const QString file = QStringLiteral(":/i18n/alvora_%1.qm").arg(language);
    return QFile::exists(file) ? file : QString();
}

QString Install(QCoreApplication &app, const QStringList &uiLanguages)
{
    for (const QString &ui : uiLanguages) {
        const QString language = primaryLanguage(ui);
        // English is the language the texts are written in: nothing to load,
        // and a later language in the list must not win over it.
        if (language == QLatin1String("en") || language == QLatin1String("c"))
            return {};
        const QString catalogue = ProgramCatalogue(language);
        // With only a Spanish catalogue, "fr", "es-ES" passes over French and returns "es".
        if (catalogue.isEmpty())
            continue;
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        addTranslator(app, qtFolder + QStringLiteral("/qtbase_") + language + QStringLiteral(".qm"));
        // Installed last because Qt searches the newest translator first, so the program's texts
        // win over Qt's.
        addTranslator(app, catalogue);
        return language;
    }
    return {};
}

void Remove(QCoreApplication &app)
{
    // The list is separate from the application's children, so deleting them in the loop is
    // possible.
    const QList<QTranslator *> translators = app.findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTranslator *translator : translators) {
        if (!translator->property(TranslatorTag).toBool())
            continue;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace Languages
