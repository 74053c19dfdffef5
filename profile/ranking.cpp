// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile/ranking.h"

#include "core/scrambler.h"
#include "core/settingstable.h"

namespace {

// Only blanks, as stored: other characters belong to the name.
QString withoutBlanks(QStringView text)
{
    // The range runs from first up to, but not including, last. For a text of blanks only, first
    // reaches last, the second loop never runs and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first).toString();
}

} // namespace

bool IsRankingOptionComplete(const RankingOption &option)
{
    return option.choice == RankingChoice::MyName || !withoutBlanks(option.businessName).isEmpty();
}

QString BuildRankingText(const RankingOption &option)
{
    if (option.choice == RankingChoice::MyName)
        return {};
    // The digit is the enumerator's value plus one, so Both with "Acme " gives " 3Acme".
    // Renumbering RankingChoice would change what the stored settings mean.
    return QStringLiteral(" ") + QString::number(static_cast<int>(option.choice) + 1)
        + withoutBlanks(option.businessName);
}

RankingOption ParseRankingText(const QString &plain)
{
    const QString text = withoutBlanks(plain);
    RankingOption option;
    if (text.isEmpty())
        return option;
    // These digits mirror the index plus one written by BuildRankingText; the two must change
    // together.
    if (text.front() == u'2')
        option.choice = RankingChoice::MyBusiness;
    else if (text.front() == u'3')
        option.choice = RankingChoice::Both;
    else
        return option;
    option.businessName = withoutBlanks(QStringView(text).mid(1));
    return option;
}

QString LoadRankingText(const SettingsStore &settings)
{
    QString text = Settings::rankOptScrambled(settings);
    if (!Scramble(text, ExecutableNameKey, ScrambleDecode))
        return {};
    // Parsing and building again normalises the value: "3 Acme " becomes " 3Acme", and mid(1)
    // drops the leading blank. The empty text of MyName stays empty.
    return BuildRankingText(ParseRankingText(text)).mid(1);
}

RankingOption LoadRankingOption(const SettingsStore &settings)
{
    QString text = Settings::rankOptScrambled(settings);
    if (!Scramble(text, ExecutableNameKey, ScrambleDecode))
        return {};
    return ParseRankingText(text);
}

void SaveRankingOption(const SettingsStore &settings, const RankingOption &option)
{
    QString text = BuildRankingText(option);
    // MyName is stored as the bare empty text, without passing through the scrambler.
    if (!text.isEmpty())
        Scramble(text, ExecutableNameKey, ScrambleEncode);
    Settings::setRankOptScrambled(settings, text);
}
