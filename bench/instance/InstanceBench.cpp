// A later start handing over to the running instance, both real processes: from the start
// of `tarvok-pro NUMBER` to the dial line arriving at the simulated modem, and from the
// start of a plain `tarvok-pro` (show yourself) to its exit. The running instance works
// offscreen on a small phone book.
#include "InstanceProcess.h"
#include "support/FakeModemProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tarvok;

namespace {

const QByteArray kPhoneBook = "[BRISEL VERSION 2.2]\r\n"
                              "1,0,0,\"\",0,\"00\",\"49|89\",12,\"\",\"\",0\r\n"
                              "\"B\xfcro 1\",\"B\xfcro 2\",\"Privat 1\",\"Privat 2\"\r\n"
                              "1,\"M\xfcller, Anna\",\"49 30 7654321\",1\r\n";
const QByteArray kDialLine = "ATDT030 7654321;H0\r";

// The running instance on a folder of its own, dialling on the simulated modem.
class RunningInstance {
public:
    RunningInstance() {
        QFile file(m_dir.filePath(QStringLiteral("Brisel.DAT")));
        if (!file.open(QIODevice::WriteOnly) || file.write(kPhoneBook) != kPhoneBook.size())
            return;
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TARVOK_COM1", m_modem.device().toLocal8Bit());
        m_process = std::make_unique<InstanceProcess>(m_dir.path());
    }
    bool ok() const { return m_process && m_process->ok(); }
    std::string dataDir() const { return m_dir.path().toStdString(); }
    qint64 received() const { return m_modem.received().size(); }

private:
    FakeModemProcess m_modem;
    QTemporaryDir m_dir;
    std::unique_ptr<InstanceProcess> m_process;
};

RunningInstance& Instance() {
    static RunningInstance instance;
    return instance;
}

void BM_SecondStartToDialLine(benchmark::State& state) {
    RunningInstance& instance = Instance();
    if (!instance.ok()) {
        state.SkipWithError("the running instance did not come up");
        return;
    }
    for (auto _ : state) {
        const qint64 before = instance.received();
        const pid_t asking = Spawn({TARVOK_PROGRAM, "--data", instance.dataDir(), "030 7654321"});
        const QDeadlineTimer deadline(5000);
        while (instance.received() < before + kDialLine.size() && !deadline.hasExpired())
            QThread::usleep(100);
        state.PauseTiming();
        if (Wait(asking) != 0)
            state.SkipWithError("the request was refused");
        // The modem's "OK" closes the dial window; until then a new dial is refused.
        QThread::msleep(200);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SecondStartToDialLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ShowOnlySecondStart(benchmark::State& state) {
    RunningInstance& instance = Instance();
    if (!instance.ok()) {
        state.SkipWithError("the running instance did not come up");
        return;
    }
    for (auto _ : state) {
        if (Wait(Spawn({TARVOK_PROGRAM, "--data", instance.dataDir()})) != 0)
            state.SkipWithError("the show request was not taken");
    }
}
BENCHMARK(BM_ShowOnlySecondStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

} // namespace

BENCHMARK_MAIN();
