// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What a fetch of the service keeps the donor waiting for, in the donor's
// words, for the wait window: "Retrieving the news. Please wait...", and on a
// second line the server asked.
QString FetchWaitText(const QString &serviceUrl, const QString &url);
