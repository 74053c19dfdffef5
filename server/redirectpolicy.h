// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>

namespace Net {

// Whether a fetch follows a redirect from `from` to `to`: within the same
// origin (scheme, host and port), or up from http to https on the same host.
// Never down to http, to another host or to anything but http and https, so
// that a proxy or a captive portal cannot send the program elsewhere.
bool isRedirectAllowed(const QUrl &from, const QUrl &to);

} // namespace Net
