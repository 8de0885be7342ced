// `tarvok-pro --selection` against a running instance with a full phone book (4 x 32767
// entries), both real processes under Xvfb: from the start of the asking process to the
// dial line arriving at the simulated modem. The marked text is served by xclip, so the
// running instance reads it from the X server as it would from any program.
#include "core/files/FileError.h"
#include "core/phonebook/PhoneBook.h"
#include "core/phonebook/PhoneFile.h"
#include "e2e/XSession.h"
#include "support/FakeModemProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace tarvok;

namespace {

// A signature as people mark it. Its number is in no list, so that the look-up in the
// phone book reads all four to the end.
const QByteArray kMarked = "Mit freundlichen Gr\xc3\xbc\xc3\x9f"
                           "en\nTel.: +49 (0)89 199999, Fax -99\n";

pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WriteFullPhoneBook(const QString& dir) {
    PhoneBook book;
    book.settings.AreaCode = QStringLiteral("30");
    for (int list = 0; list < 4; ++list) {
        for (int i = 0; i < PhoneList::kMaxLines; ++i) {
            const int n = (i * 7919 + list * 131) % 100000;
            book.lists[size_t(list)].appendUnsorted(
                {QStringLiteral("Teilnehmer %1, Vorname").arg(n, 5, 10, QLatin1Char('0')),
                 QStringLiteral("49 89 %1").arg(100000 + n % 90000), 1});
        }
        book.lists[size_t(list)].sortStable();
    }
    FileError error;
    return SavePhoneFile(dir, book, &error);
}

// The running instance with the full phone book on its own display and modem.
class RunningInstance {
public:
    RunningInstance() {
        if (m_x.display().isEmpty() || !WriteFullPhoneBook(m_dir.path()) || !mark())
            return;
        qputenv("DISPLAY", m_x.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("TARVOK_COM1", m_modem.device().toLocal8Bit());
        m_pid = Spawn({TARVOK_PROGRAM, "--data", dataDir()});
        // Up once it holds the folder's lock and answers a later start.
        for (int i = 0; i < 2000 && m_pid > 0; ++i) {
            if (holdsLock())
                return;
            QThread::msleep(10);
        }
        m_pid = -1;
    }
    ~RunningInstance() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            Wait(m_pid);
        }
    }
    bool ok() const { return m_pid > 0 && Wait(Spawn({TARVOK_PROGRAM, "--data", dataDir()})) == 0; }
    std::string dataDir() const { return m_dir.path().toStdString(); }
    QByteArray received() const { return m_modem.received(); }

private:
    bool mark() const {
        QTemporaryFile file;
        if (!file.open() || file.write(kMarked) != kMarked.size() || !file.flush())
            return false;
        return m_x.run(QStringLiteral("xclip"),
                       {QStringLiteral("-selection"), QStringLiteral("primary"),
                        QStringLiteral("-i"), file.fileName()})
                   .exitCode == 0;
    }
    bool holdsLock() const {
        QFile lock(m_dir.filePath(QStringLiteral("Tarvok-Pro.lock")));
        return lock.open(QIODevice::ReadOnly) && lock.readLine().trimmed().toInt() == m_pid;
    }

    XSession m_x;
    FakeModemProcess m_modem;
    QTemporaryDir m_dir;
    pid_t m_pid = -1;
};

void BM_SelectionToDialLine(benchmark::State& state) {
    static RunningInstance instance;
    if (!instance.ok()) {
        state.SkipWithError("the running instance did not come up");
        return;
    }
    for (auto _ : state) {
        const qsizetype before = instance.received().size();
        const pid_t asking = Spawn({TARVOK_PROGRAM, "--data", instance.dataDir(), "--selection"});
        const QDeadlineTimer deadline(5000);
        while (!instance.received().mid(before).endsWith(";H0\r") && !deadline.hasExpired())
            QThread::usleep(100);
        state.PauseTiming();
        if (Wait(asking) != 0 || deadline.hasExpired())
            state.SkipWithError("the marked number was not dialled");
        // The modem's "OK" closes the dial window; until then a new dial is refused.
        QThread::msleep(200);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectionToDialLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
