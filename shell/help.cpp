#include "shell/help.h"

#include "core/config.h"
#include "core/datapaths.h"
#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>

TopicLine QuickHelpTopicOfLine(const QString &line, QString *name)
{
    static const QString marker = QStringLiteral("<A NAME=");
    const qsizetype p = line.indexOf(marker);   // case-sensitive on purpose
    if (p < 0)
        return TopicLine::None;
    const qsizetype q = line.indexOf(QLatin1Char('>'), p);
    // The name starts one character after the "=" (past the opening quote)
    // and ends one before the ">" (before the closing quote).
    const qsizetype start = p + marker.size() + 1;
    const qsizetype length = q - start - 1;
    if (q < 0 || length < 0)
        return TopicLine::Malformed;
    if (name)
        *name = ReplacePercentEscapes(start < line.size() ? line.mid(start, length) : QString());
    return TopicLine::Topic;
}

QString ReplacePercentEscapes(QString text)
{
    qsizetype at;
    while ((at = text.indexOf(QLatin1Char('%'))) >= 0)
        text.replace(at, qMin<qsizetype>(3, text.size() - at), QLatin1Char(' '));
    return text;
}

QStringList ReadQuickHelpTopics(const QString &path)
{
    QStringList topics;
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines)
        return topics;
    for (const QString &line : *lines) {
        QString name;
        const TopicLine kind = QuickHelpTopicOfLine(line, &name);
        if (kind == TopicLine::Malformed)
            break;
        if (kind == TopicLine::Topic)
            topics << name;
    }
    return topics;
}

QString HelpPagePath(const QString &page)
{
    const QString inData = DataFilePath(page);
    if (QFileInfo::exists(inData))
        return inData;
    const QString beside = QDir(QDir::fromNativeSeparators(ExecutableFolder()))
                               .filePath(QStringLiteral("Resources/") + page);
    if (QFileInfo::exists(beside))
        return beside;
    return inData;
}

QString HelpCaption()
{
    return QLatin1Char(' ') + ProductName() + QStringLiteral(" Help");
}

QString HelpAnchorCaption()
{
    return ProductName() + QStringLiteral(" Help");
}

HelpTarget HelpTargetFor(HelpCommand command)
{
    switch (command) {
    case HelpCommand::SubmitToList:
        return {QStringLiteral("help.html"), QStringLiteral("Adding"), HelpAnchorCaption()};
    case HelpCommand::WhatIsButton:
        return {QStringLiteral("help.html"), QStringLiteral("Btni"), HelpAnchorCaption()};
    case HelpCommand::Manual:
        break;
    }
    return {QStringLiteral("help.html"), QString(), HelpCaption()};
}

HelpTarget QuickHelpTarget(const QString &topic)
{
    return {QStringLiteral("qhelp.html"), topic, std::nullopt};
}
