// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the donor's web browser (and mail program): while it lives,
// every address of its schemes that the program hands to the desktop is noted
// here instead of opened.
class BrowserCatcher final : public QObject
{
    Q_OBJECT

public:
    explicit BrowserCatcher(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https")});
    ~BrowserCatcher() override;
    Q_DISABLE_COPY_MOVE(BrowserCatcher)

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};
