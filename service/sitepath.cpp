// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sitepath.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Compares whole components rather than characters, so "/srv/site2" is not inside "/srv/site".
// Both paths must already be canonical, as links and dots are not resolved here.
bool isInside(const fs::path &root, const fs::path &candidate)
{
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (c == candidate.end() || *r != *c)
            return false;
    }
    return true;
}

} // namespace

std::optional<fs::path> ResolveSitePath(const fs::path &canonicalRoot, const std::string &requestPath)
{
    if (requestPath.empty() || requestPath.front() != '/')
        return std::nullopt;
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos)
        return std::nullopt;

    fs::path relative;
    // Starts behind the leading "/", so "/" alone has one empty last component, relative stays
    // empty and the root's index.html is looked up.
    std::size_t start = 1;
    while (start <= requestPath.size()) {
        const std::size_t end = std::min(requestPath.find('/', start), requestPath.size());
        const std::string part = requestPath.substr(start, end - start);
        const bool last = end == requestPath.size();
        if (part.empty()) {
            // Only a trailing "/" (a folder) may leave a component empty.
            if (!last)
                return std::nullopt;
        } else if (part == "." || part == "..") {
            return std::nullopt;
        } else {
            relative /= part;
        }
        start = end + 1;
    }

    fs::path target = canonicalRoot / relative;
    std::error_code ec;
    if (fs::is_directory(target, ec))
        target /= "index.html";
    // canonical() needs an existing target and follows symbolic links, so the inside test has to
    // use its result: a link in the root that leads elsewhere passes by name but fails by real
    // path.
    const fs::path real = fs::canonical(target, ec);
    if (ec || !isInside(canonicalRoot, real) || !fs::is_regular_file(real, ec))
        return std::nullopt;
    return real;
}

std::string ContentTypeFor(const fs::path &file)
{
    std::string ext = file.extension().string();
    // tolower() is undefined for negative values, hence the unsigned char. ".TXT" is treated like
    // ".txt".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".txt" || ext == ".dat")
        return "text/plain; charset=ISO-8859-1";
    if (ext == ".html" || ext == ".htm")
        return "text/html; charset=ISO-8859-1";
    return "application/octet-stream";
}
