// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The reference service on an ephemeral loopback port for a benchmark,
// serving a site folder (the demo site unless told); nothing is kept.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

// Runs the service as a child process that lives as long as this object. start asks for port 0, so
// the system picks a free one, and learns the number from the first line the child prints; baseUrl
// is meaningful only after start has returned true.
class ReferenceService final
{
public:
    ReferenceService() = default;
    ~ReferenceService()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    Q_DISABLE_COPY_MOVE(ReferenceService)

    bool start(const QString &siteFolder = QStringLiteral(ALVORA_SOURCE_DIR "/service/site"))
    {
        m_process.setProgram(QString::fromUtf8(ALVORA_SERVICE_BIN));
        m_process.setArguments({QStringLiteral("--root"), siteFolder, QStringLiteral("--port"), QStringLiteral("0")});
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray line;
        QDeadlineTimer deadline(10000);
        // Waits in steps of 100 ms, so that a child that exits early ends the loop well before the
        // ten seconds are up.
        while (!line.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine())
                m_process.waitForReadyRead(100);
            if (m_process.canReadLine())
                line = m_process.readLine();
        }
        const QByteArray prefix("listening on port ");
        // "listening on port 40123" gives 40123; any other line, or none, gives 0 and start fails.
        m_port = line.startsWith(prefix) ? line.mid(prefix.size()).trimmed().toInt() : 0;
        return m_port > 0;
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    QProcess m_process;
    int m_port = 0;
};
