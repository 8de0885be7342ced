// `tarvok-pro --selection` against a running instance with a full phone book (4 x 32767
// entries), both real processes under Xvfb: from the start of the asking process to the
// dial line arriving at the simulated modem. The marked text is served by xclip, so the
// running instance reads it from the X server as it would from any program.
#include "InstanceProcess.h"
#include "core/files/FileError.h"
#include "core/phonebook/PhoneBook.h"
#include "core/phonebook/PhoneFile.h"
#include "e2e/XSession.h"
#include "support/FakeModemProcess.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvok;

namespace {

// A signature as people mark it. Its number is in no list, so that the look-up in the
// phone book reads all four to the end.
const QByteArray kMarked = "Mit freundlichen Gr\xc3\xbc\xc3\x9f"
                           "en\nTel.: +49 (0)89 199999, Fax -99\n";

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
        m_process = std::make_unique<InstanceProcess>(m_dir.path());
    }
    bool ok() const { return m_process && m_process->ok(); }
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

    XSession m_x;
    FakeModemProcess m_modem;
    QTemporaryDir m_dir;
    std::unique_ptr<InstanceProcess> m_process;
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
