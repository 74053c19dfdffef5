// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

// Makes a folder read-only for everyone, root included, while it lives: a
// read-only bind mount over itself when run as root (root writes through
// permissions), plain permissions otherwise.
class ReadOnlyFolder final
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        if (::geteuid() == 0) {
            m_mounted = run({QStringLiteral("--bind"), m_path, m_path});
            m_ok = m_mounted && run({QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), m_path});
        } else {
            m_ok = QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_path});
        else
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    Q_DISABLE_COPY_MOVE(ReadOnlyFolder)
    bool isValid() const { return m_ok; }

private:
    static bool run(const QStringList &arguments)
    {
        return QProcess::execute(QStringLiteral("mount"), arguments) == 0;
    }
    QString m_path;
    bool m_mounted = false;
    bool m_ok = false;
};

#endif
