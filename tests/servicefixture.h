// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the reference service for one test:
//
//     ServiceFixture svc(siteDir);          // or ServiceFixture svc; for the demo site
//     QVERIFY2(svc.start(), qPrintable(svc.errorText()));
//     AppConfig config = AppConfig::defaults();
//     config.serviceUrl = svc.baseUrl();    // "http://127.0.0.1:PORT/"
//     SetConfig(config);
//
// When the service was not built (ALVORA_SERVICE_BIN is ""), start() fails;
// call QSKIP_IF_NO_SERVICE() first to skip instead. The service stops when the
// fixture goes out of scope.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

#define QSKIP_IF_NO_SERVICE()                                                  \
    do {                                                                       \
        if (!ServiceFixture::available())                                      \
            QSKIP("the reference service was not built");                      \
    } while (false)

class ServiceFixture final
{
public:
    // The demo site shipped with the service.
    ServiceFixture()
        : ServiceFixture(QStringLiteral(ALVORA_SOURCE_DIR "/service/site"))
    {
    }
    explicit ServiceFixture(const QString &siteDir, const QStringList &extraArguments = {})
        : m_siteDir(siteDir)
        , m_extraArguments(extraArguments)
    {
    }
    ~ServiceFixture() { stop(); }
    Q_DISABLE_COPY_MOVE(ServiceFixture)

    static bool available() { return !QString::fromUtf8(ALVORA_SERVICE_BIN).isEmpty(); }
    static QString binary() { return QString::fromUtf8(ALVORA_SERVICE_BIN); }

    // Starts the service on an ephemeral loopback port; waits for its
    // "listening on port N" line.
    bool start(int timeoutMs = 10000)
    {
        stop();
        if (!available()) {
            m_error = QStringLiteral("the reference service was not built");
            return false;
        }
        QStringList arguments{QStringLiteral("--root"), m_siteDir, QStringLiteral("--port"), QStringLiteral("0")};
        arguments += m_extraArguments;
        m_process.setProgram(binary());
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(timeoutMs)) {
            m_error = QStringLiteral("cannot start %1: %2").arg(binary(), m_process.errorString());
            return false;
        }
        QByteArray line;
        QDeadlineTimer deadline(timeoutMs);
        while (!line.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine())
                m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            if (m_process.canReadLine())
                line = m_process.readLine();
        }
        const QByteArray prefix("listening on port ");
        bool ok = false;
        if (line.startsWith(prefix))
            m_port = line.mid(prefix.size()).trimmed().toInt(&ok);
        if (!ok || m_port <= 0) {
            m_error = QStringLiteral("service did not report a port: %1 %2")
                          .arg(QString::fromLocal8Bit(line), QString::fromLocal8Bit(m_process.readAllStandardError()));
            stop();
            return false;
        }
        return true;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(2000);
            }
        }
        m_port = 0;
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    // "http://127.0.0.1:PORT/", ready to take a server path.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    QString url(const QString &path) const { return baseUrl() + path; }
    QString siteDir() const { return m_siteDir; }
    QString errorText() const { return m_error; }

private:
    QString m_siteDir;
    QStringList m_extraArguments;
    QProcess m_process;
    QString m_error;
    int m_port = 0;
};
