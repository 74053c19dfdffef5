// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "server/redirectpolicy.h"

namespace Net {

namespace {

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

bool isRedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!isWebUrl(from) || !isWebUrl(to))
        return false;
    // QUrl keeps host names in lower case, so they compare as they are.
    if (from.host() != to.host())
        return false;
    const QString fromScheme = from.scheme().toLower();
    const QString toScheme = to.scheme().toLower();
    if (fromScheme == toScheme)
        return effectivePort(from) == effectivePort(to);
    // The certificate check of the https connection vouches for the host,
    // whatever its port; a step down to http would drop that check.
    return fromScheme == QLatin1String("http") && toScheme == QLatin1String("https");
}

} // namespace Net
