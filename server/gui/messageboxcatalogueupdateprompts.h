// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "server/catalogueupdate.h"

class WaitWindowSlot;

// The catalogue check's questions and notices as the program's boxes.
class MessageBoxCatalogueUpdatePrompts final : public CatalogueUpdatePrompts
{
public:
    void showMessage(quint8 code, quint8 titleKind) override;
    bool askInstallNow() override;
    bool confirmDiscardSession() override;
    void showRetrievalFailed() override;
};

// A download progress that shows the wait window while the catalogue comes in
// and closes it when the download is over.
// The wait window during the catalogue download; from this size on it also
// shows the share received.
inline constexpr qint64 LargeDownloadBytes = 512 * 1024;
DownloadProgress WaitWindowDownloadProgress(WaitWindowSlot &wait);
