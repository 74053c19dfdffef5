// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/catalogueversion.h"

namespace {

float g_catalogueVersion = 0;

} // namespace

float CatalogueVersion()
{
    return g_catalogueVersion;
}

void SetCatalogueVersion(float version)
{
    g_catalogueVersion = version;
}
