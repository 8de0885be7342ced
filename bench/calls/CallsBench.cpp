// Who is calling, with a full phone book of 4 x 32767 entries: building the number index
// (goal under 100 ms), and from the last caller-ID line at the port to the Notify call
// (goal under 30 ms). With a session bus (run under dbus-run-session) the Notify call goes
// over it to the recording notification service of the tests; without one, to a service
// in the process, which leaves the bus out of the figure.
#include "core/phonebook/NumberIndex.h"
#include "platform/DBusNotifier.h"
#include "support/FakeSerialPort.h"
#include "support/FakeTrayIcon.h"
#include "ui/calls/IncomingCalls.h"
#include "ui/phonebook/PhoneLists.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../BenchNames.h"

#include <benchmark/benchmark.h>

using namespace tarvok;

namespace {

constexpr int kPerList = 32767;
const int kAreas[] = {30, 40, 89, 221};

PhoneBook FullBook() {
    PhoneBook book;
    for (int list = 0; list < 4; ++list) {
        for (int i = 0; i < kPerList; ++i) {
            const QString name = QString::fromUtf8(kBenchSurnames[i % 16]) + QStringLiteral(", ") +
                                 QString::fromUtf8(kBenchFirstNames[i % 7]) + QString::number(i);
            book.lists[size_t(list)].insert(
                {name, QStringLiteral("49 %1 %2").arg(kAreas[list]).arg(1000000 + i), 1});
        }
    }
    book.settings.CountryCode = QStringLiteral("49");
    book.settings.AreaCode = QStringLiteral("89");
    return book;
}

const PhoneBook& Book() {
    static const PhoneBook book = FullBook();
    return book;
}

void BM_BuildNumberIndex(benchmark::State& state) {
    const PhoneBook& book = Book(); // made once, outside the figure
    NumberIndex index;
    for (auto _ : state) {
        index.rebuild(book);
        benchmark::DoNotOptimize(index.size());
    }
    state.counters["entries"] = double(index.size());
}
BENCHMARK(BM_BuildNumberIndex)->Unit(benchmark::kMillisecond);

// Counts the notifications; answers like a service that shows them.
class CountingNotifier : public DesktopNotifier {
public:
    bool isAvailable() override { return true; }
    bool hasActions() override { return true; }
    quint32 notify(const Notice&, quint32) override { return ++count; }
    quint32 count = 0;
};

void BM_LastCallerIdLineToNotify(benchmark::State& state) {
    std::unique_ptr<QProcess> service;
    std::unique_ptr<DesktopNotifier> notifier;
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        service = std::make_unique<QProcess>();
        service->start(QStringLiteral(TARVOK_NOTIFICATION_SERVER),
                       {dir.filePath(QStringLiteral("notify.log"))});
        service->waitForReadyRead(5000);
        notifier = std::make_unique<DBusNotifier>();
    } else {
        notifier = std::make_unique<CountingNotifier>();
    }
    AppState app;
    app.dataDir = dir.path();
    // Calls shown: the monitor listens on the fake port and the number index is built.
    QFile settings(dir.filePath(QStringLiteral("Tarvok-Pro.ini")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[Calls]\nMonitor=true\n");
    settings.close();
    app.phoneBook = Book();
    QObject owner;
    PhoneLists lists(app.phoneBook, &owner);
    FakeSerialPort port;
    FakeTrayIcon tray;
    IncomingCalls calls(app, lists, {port, tray, notifier.get(), nullptr});
    calls.start();
    // The caller ID comes before the first RING: the RING line ends the block, so the
    // figure runs from the number line to the notification.
    int call = 0;
    for (auto _ : state) {
        state.PauseTiming();
        calls.feed(QByteArray("RING\r\n")); // ends nothing; keeps the call going
        state.ResumeTiming();
        calls.feed(QByteArray("NMBR = 0221") + QByteArray::number(1000000 + call++ % kPerList) +
                   "\r\nRING\r\n");
    }
    state.counters["over the bus"] = service ? 1 : 0;
    if (service) {
        service->closeWriteChannel();
        service->waitForFinished(3000);
    }
}
BENCHMARK(BM_LastCallerIdLineToNotify)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
