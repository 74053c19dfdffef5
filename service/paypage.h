// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

// A stand-in for the payment site in the demo: "/pay/xclick/business=...&
// item_name=...&item_number=...&amount=..." (the request may also carry its
// fields as a query) answers a page naming payee, item, identity and amount,
// with links to the service's own return and cancel pages. nullopt for a
// target that is no payment request.
std::optional<std::string> PaymentPage(const std::string &target);
