#pragma once

#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tarvok {

// Starts a process with this process's environment; -1 when it cannot.
inline pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// The exit code, -1 for a process that did not exit by itself.
inline int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The running instance of tarvok-pro on `dataDir`, started with the environment as it is
// now and ended with SIGTERM.
class InstanceProcess {
public:
    explicit InstanceProcess(const QString& dataDir)
        : m_dataDir(dataDir.toStdString()) {
        m_pid = Spawn({TARVOK_PROGRAM, "--data", m_dataDir});
        // Up once it holds the folder's lock and answers a later start; a full phone book
        // takes a while to read.
        for (int i = 0; i < 2000 && m_pid > 0; ++i) {
            if (holdsLock(dataDir))
                return;
            QThread::msleep(10);
        }
        m_pid = -1;
    }
    ~InstanceProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            Wait(m_pid);
        }
    }
    InstanceProcess(const InstanceProcess&) = delete;
    InstanceProcess& operator=(const InstanceProcess&) = delete;

    bool ok() const { return m_pid > 0 && Wait(Spawn({TARVOK_PROGRAM, "--data", m_dataDir})) == 0; }
    const std::string& dataDir() const { return m_dataDir; }

private:
    bool holdsLock(const QString& dataDir) const {
        QFile lock(dataDir + QStringLiteral("/Tarvok-Pro.lock"));
        return lock.open(QIODevice::ReadOnly) && lock.readLine().trimmed().toInt() == m_pid;
    }

    std::string m_dataDir;
    pid_t m_pid = -1;
};

} // namespace tarvok
