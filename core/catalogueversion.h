// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The version of the catalogue last read; 0 until a header line was seen.
// Kept in the core so that the About text can show it without reaching up
// into the catalogue.
float CatalogueVersion();
void SetCatalogueVersion(float version);
