// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class SettingsStore;

// The name the donor's entry goes under on the service's donors ranking,
// kept in the RankOpt setting, scrambled with the executable-name key.

// The options of the ranking dialog, by their index.
enum class RankingChoice {
    MyName = 0,       // the contact name only; stored as the empty text
    MyBusiness = 1,   // the business name
    Both = 2,         // both names
};

struct RankingOption
{
    RankingChoice choice = RankingChoice::MyName;
    QString businessName;   // empty for MyName

    bool operator==(const RankingOption &other) const = default;
};

// A business choice needs a business name; a name of blanks only is none.
bool IsRankingOptionComplete(const RankingOption &option);

// The plain stored form: "" for MyName, otherwise a blank, the choice digit
// (index + 1) and the business name without surrounding blanks, e.g.
// " 3Acme Supplies".
QString BuildRankingText(const RankingOption &option);
// Reads the plain form without its surrounding blanks: a first character of
// 2 or 3 is the choice and the rest the business name (without surrounding
// blanks). Anything else, which the dialog never writes, reads as MyName.
RankingOption ParseRankingText(const QString &plain);

// RankOpt unscrambled and without surrounding blanks: the choice digit and
// the business name ("3Acme Supplies"), what the checkout notice sends. ""
// for the MyName choice and for a value that does not unscramble.
QString LoadRankingText(const SettingsStore &settings);
// RankOpt as a choice; a value that does not unscramble reads as MyName.
RankingOption LoadRankingOption(const SettingsStore &settings);
// Writes RankOpt: the empty text for MyName, else the plain form scrambled.
void SaveRankingOption(const SettingsStore &settings, const RankingOption &option);
