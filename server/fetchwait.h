#pragma once

#include <QString>

// What a fetch of the service keeps the donor waiting for, in the donor's
// words, for the wait window: "Retrieving the news. Please wait...", and on a
// second line the server asked.
QString FetchWaitText(const QString &serviceUrl, const QString &url);
