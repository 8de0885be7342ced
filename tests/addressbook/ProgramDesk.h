#pragma once

// A desk as a user has it: a data folder with the sample phone book and provider table, the
// real `tarvok-pro` run on it from a terminal, and, when asked, the window program running
// on it as the instance that later starts hand their tasks to.
#include "support/DataFiles.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace tarvok {

class ProgramDesk {
public:
    ProgramDesk() {
        for (const QString& name : {QStringLiteral("Brisel.DAT"), QStringLiteral("Provider.DAT")})
            QFile::copy(QDir(QStringLiteral(TARVOK_DEMO_DIR)).filePath(name), m_dir.filePath(name));
    }
    ~ProgramDesk() { stopInstance(); }

    QString path() const { return m_dir.path(); }
    QByteArray file(const QString& name) const { return readFile(m_dir.path(), name); }
    bool has(const QString& name) const { return QFile::exists(m_dir.filePath(name)); }

    // `tarvok-pro ARGUMENTS --data FOLDER` to its end, `input` on standard input.
    ProgramRun run(QStringList arguments, const QByteArray& input = {}) const {
        arguments << QStringLiteral("--data") << m_dir.path();
        QProcessEnvironment settings;
        settings.insert(QStringLiteral("TARVOK_COM1"), QStringLiteral("/nonexistent/modem"));
        return RunWithoutDisplay(QStringLiteral(TARVOK_PROGRAM), arguments, settings, input);
    }
    ProgramRun connect(const QUrl& url, int list, const QByteArray& input = "geheim\n") const {
        return run({QStringLiteral("--connect-addressbook"), url.toString(),
                    QStringLiteral("--list"), QString::number(list), QStringLiteral("--user"),
                    QStringLiteral("alice"), QStringLiteral("--password-stdin")},
                   input);
    }
    ProgramRun sync(int list) const {
        return run({QStringLiteral("--sync"), QStringLiteral("--list"), QString::number(list)});
    }
    ProgramRun disconnect(int list) const {
        return run({QStringLiteral("--disconnect-addressbook"), QStringLiteral("--list"),
                    QString::number(list)});
    }

    // The entries of list 1..4 in Brisel.DAT as written, without the list's number.
    QList<QByteArray> entries(int list) const {
        QList<QByteArray> found;
        const QByteArray prefix = QByteArray::number(list) + ',';
        for (const QByteArray& line : file(QStringLiteral("Brisel.DAT")).split('\n')) {
            if (line.startsWith(prefix))
                found << line.mid(prefix.size()).trimmed();
        }
        return found;
    }

    // The files in the data folder that hold `text`.
    QStringList filesContaining(const QByteArray& text) const {
        QStringList found;
        QDirIterator files(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                found << file.fileName();
        }
        return found;
    }

    // The window program started on the folder without a display; true once it holds the
    // folder and answers a later start.
    bool startInstance() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TARVOK_COM1"), QStringLiteral("/nonexistent/modem"));
        m_instance.setProcessEnvironment(environment);
        m_instance.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_instance.start(QStringLiteral(TARVOK_WINDOW_PROGRAM),
                         {QStringLiteral("--data"), m_dir.path()});
        const QString lock = m_dir.filePath(QStringLiteral("Tarvok-Pro.lock"));
        const bool holdsTheFolder = QTest::qWaitFor(
            [this, &lock] {
                QFile file(lock);
                return file.open(QIODevice::ReadOnly) &&
                       file.readLine().trimmed().toLongLong() == m_instance.processId();
            },
            10000);
        // A plain start is answered once the instance listens.
        return holdsTheFolder && run({}).code == 0;
    }
    // As the session's end does: SIGTERM. True when it ended by itself.
    bool stopInstance() {
        if (m_instance.state() == QProcess::NotRunning)
            return true;
        m_instance.terminate();
        if (m_instance.waitForFinished(10000))
            return m_instance.exitStatus() == QProcess::NormalExit;
        m_instance.kill();
        m_instance.waitForFinished(5000);
        return false;
    }
    bool instanceRunning() const { return m_instance.state() == QProcess::Running; }

private:
    QTemporaryDir m_dir;
    QProcess m_instance;
};

// A card as a phone or another program writes it to the address book.
inline QByteArray CardOf(const QByteArray& uid, const QByteArray& family, const QByteArray& given,
                         const QByteArray& number) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + given + ' ' + family +
           "\r\nN:" + family + ';' + given + ";;;\r\nTEL;TYPE=CELL:" + number + "\r\nEND:VCARD\r\n";
}

} // namespace tarvok
