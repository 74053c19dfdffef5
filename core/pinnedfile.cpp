// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform.h"

#include <utility>

// What a pinned file does whatever the platform; opening, reading, closing
// and starting it are each platform's own.
namespace Platform {

PinnedFile::~PinnedFile()
{
    close();
}

PinnedFile::PinnedFile(PinnedFile &&other) noexcept
    : m_handle(std::exchange(other.m_handle, InvalidHandle))
    , m_path(std::move(other.m_path))
    , m_folder(std::move(other.m_folder))
{
}

PinnedFile &PinnedFile::operator=(PinnedFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, InvalidHandle);
        m_path = std::move(other.m_path);
        m_folder = std::move(other.m_folder);
    }
    return *this;
}

} // namespace Platform
