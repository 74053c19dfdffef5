// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Maps a decoded request path onto a file inside the site folder. Refuses
// "..", empty or dot components, backslashes, NUL bytes, and anything whose
// real location (symbolic links resolved) lies outside the root. A folder
// maps to its index.html.
std::optional<std::filesystem::path> ResolveSitePath(const std::filesystem::path &canonicalRoot,
                                                     const std::string &requestPath);

// Content type by file name: text for .txt/.dat, HTML for .html/.htm, and
// bytes for anything else.
std::string ContentTypeFor(const std::filesystem::path &file);
