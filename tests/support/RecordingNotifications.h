#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// tests/notify's recording notification service as a child process on the test's session
// bus (the test runs under dbus-run-session); gone with the object.
class RecordingNotifications {
public:
    explicit RecordingNotifications(const QString& capabilities = QStringLiteral("actions,body")) {
        m_process.start(QStringLiteral(TARVOK_NOTIFICATION_SERVER),
                        {log(), QStringLiteral("--capabilities"), capabilities});
        m_ready = m_process.waitForStarted(5000) && m_process.waitForReadyRead(5000) &&
                  m_process.readLine().trimmed() == "ready";
    }
    ~RecordingNotifications() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    RecordingNotifications(const RecordingNotifications&) = delete;
    RecordingNotifications& operator=(const RecordingNotifications&) = delete;

    bool ready() const { return m_ready; }
    // Each Notify call: id, app, replaces, icon, summary, body (line ends as "\n"), actions,
    // desktop-entry, timeout.
    QList<QStringList> calls() const {
        QList<QStringList> result;
        QFile file(log());
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    result << QString::fromUtf8(line).split(u'\t');
        return result;
    }
    // The user presses the action `key` of notification `id`.
    void invoke(const QString& id, const char* key) {
        m_process.write("invoke " + id.toLatin1() + ' ' + key + '\n');
    }

private:
    QString log() const { return m_dir.filePath(QStringLiteral("notify.log")); }
    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_ready = false;
};
