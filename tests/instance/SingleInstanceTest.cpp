// The real program as two processes on one data folder: the second start hands its request
// to the first over the real socket and leaves the files alone; a number from outside is
// dialled on a pseudo-terminal with the simulated modem.
#include "instance/InstanceChannel.h"
#include "support/FakeModemProcess.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace tarvok {

namespace {

// Tone dialling, own area 89, no provider table: a call to Berlin is "030 7654321".
const QByteArray kPhoneBook = "[BRISEL VERSION 2.2]\r\n"
                              "1,0,0,\"\",0,\"00\",\"49|89\",12,\"\",\"\",0\r\n"
                              "\"B\xfcro 1\",\"B\xfcro 2\",\"Privat 1\",\"Privat 2\"\r\n"
                              "1,\"M\xfcller, Anna\",\"49 30 7654321\",1\r\n";

// Succeeds only when the file opens and every byte is written, so a short write counts as a
// failure.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file yields an empty array, so a comparison against expected content
// fails instead of aborting.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts from the test's own environment and forces Qt's offscreen platform so no display is
// needed. TARVOK_COM1 names the given device, or a path that does not exist when none is given, so
// a test without a modem never names a real device.
QProcessEnvironment Environment(const QString& modemDevice = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TARVOK_COM1"),
               modemDevice.isEmpty() ? QStringLiteral("/nonexistent/modem") : modemDevice);
    return env;
}

// exitCode stays -1 when a run timed out or crashed, which no test expects, so such a run fails
// its comparison.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// A start that is expected to end by itself (a second start, --help).
Finished RunToEnd(const QString& dataDir, const QStringList& args,
                  const QProcessEnvironment& env = Environment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dataDir);
    process.start(QStringLiteral(TARVOK_PROGRAM), args);
    // A start that hangs is killed after 15 s and reported as the default Finished, with exitCode
    // -1 and no output.
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    // An abnormal exit also maps to -1, so a crash can never pass for exit code 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A data folder with a phone book of one entry.
struct PhoneBookFolder : QTemporaryDir {
    // Only the phone book exists at first, so a later listing shows everything the program made in
    // the folder.
    PhoneBookFolder() { WriteFile(filePath(QStringLiteral("Brisel.DAT")), kPhoneBook); }
};

// A first start, running until the test ends it.
class Instance {
public:
    Instance(const QString& dataDir, const QString& modemDevice = QString())
        : Instance(dataDir, Environment(modemDevice)) {}
    // The program starts with no arguments in the data folder. Its stderr goes to the test's log.
    // waitForStarted only waits for the process to exist; readiness is checked separately by up().
    Instance(const QString& dataDir, const QProcessEnvironment& env) {
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(dataDir);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TARVOK_PROGRAM), {});
        m_process.waitForStarted(5000);
        m_lockPath = QDir(dataDir).filePath(QStringLiteral("Tarvok-Pro.lock"));
    }
    // True once this process holds the folder's lock: a start before that would race it
    // for the folder.
    bool up() const {
        // Polls for up to 10 s, reopening the lock each time. It is true only when the lock's
        // first line parses to this process's id. For example, a lock reading "12345" and a pid of
        // 12345 give true. A lock left by a killed process keeps it false until the new process
        // rewrites it.
        return QTest::qWaitFor(
            [this] {
                QFile lock(m_lockPath);
                return lock.open(QIODevice::ReadOnly) &&
                       lock.readLine().trimmed().toLongLong() == m_process.processId();
            },
            10000);
    }
    // Terminates first so the program can end by itself, and kills after 5 s. It then waits again
    // so no process outlives the temporary folder.
    ~Instance() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    // The environment the window program was started with.
    QList<QByteArray> startEnvironment() const {
        // Linux /proc: each variable in environ ends with a NUL byte. Splitting on NUL gives one
        // entry per variable, plus an empty last element.
        return ReadFile(QStringLiteral("/proc/%1/environ").arg(m_process.processId())).split('\0');
    }
    void kill() {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(3000);
    }

private:
    // Owned by the instance and ended in the destructor at the latest.
    QProcess m_process;
    // Fixed at construction; up() compares its first line with the pid.
    QString m_lockPath;
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    static QStringList Listing(const QString& dir) {
        // Hidden files count and the order is by name, so two listings are equal only when the
        // same files exist.
        return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    // The front asks glibc for a huge-page heap for the window program; tunables the user
    // set stay exactly as they were.
    void windowProgramGetsTheHeapRequestUnlessTheUserSetTunables_data() {
        QTest::addColumn<bool>("userSetsTunables");
        QTest::addColumn<QByteArray>("expected");
        // With no tunables set, exactly the huge-page request is expected. With the user's own
        // value, that value must arrive unchanged and alone.
        QTest::newRow("none set") << false << QByteArray("GLIBC_TUNABLES=glibc.malloc.hugetlb=1");
        QTest::newRow("the user's own")
            << true << QByteArray("GLIBC_TUNABLES=glibc.malloc.perturb=0");
    }
    void windowProgramGetsTheHeapRequestUnlessTheUserSetTunables() {
        QFETCH(bool, userSetsTunables);
        QFETCH(QByteArray, expected);
        QProcessEnvironment env = Environment();
        // Removed so that the tunables of the test's own environment cannot decide the case.
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
        if (userSetsTunables)
            env.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.perturb=0"));
        PhoneBookFolder dir;
        Instance first(dir.path(), env);
        QVERIFY(first.up());
        QList<QByteArray> tunables;
        // Every GLIBC_TUNABLES entry is collected, so a duplicate or a missing one fails the
        // comparison with a one-element list.
        for (const QByteArray& variable : first.startEnvironment())
            if (variable.startsWith("GLIBC_TUNABLES="))
                tunables.append(variable);
        QCOMPARE(tunables, QList<QByteArray>{expected});
    }

    void secondStartHandsOverAndLeavesTheFilesAlone() {
        PhoneBookFolder dir;
        Instance first(dir.path());
        QVERIFY(first.up());
        // The first answer tells that it is up.
        QCOMPARE(RunToEnd(dir.path(), {}).exitCode, 0);
        // Taken after the first handover, so the lock and anything else the first instance made
        // form the baseline for the later check.
        const QStringList listing = Listing(dir.path());
        QVERIFY(listing.contains(QStringLiteral("Tarvok-Pro.lock")));

        // Garbage on the socket on the way does not disturb it.
        QLocalSocket garbage;
        garbage.connectToServer(InstanceServerName(dir.path()));
        QVERIFY(garbage.waitForConnected(2000));
        // The connection stays open while the second start runs. The instance must therefore serve
        // the next client alongside this unfinished one.
        garbage.write(QByteArray(4096, '\xff') + '\n');
        QVERIFY(garbage.waitForBytesWritten(2000));

        const Finished second = RunToEnd(dir.path(), {});
        QCOMPARE(second.exitCode, 0);
        // The handover must be silent: any message on stderr fails the test.
        QCOMPARE(second.err, QString());
        // The same folder under another name is the same folder.
        QCOMPARE(RunToEnd(QDir::rootPath(), {"--data", dir.path() + "/./"}).exitCode, 0);
        QVERIFY(first.running());
        // Byte equality shows the phone book was neither rewritten nor re-encoded by any of the
        // starts.
        QCOMPARE(ReadFile(dir.filePath("Brisel.DAT")), kPhoneBook);
        QCOMPARE(Listing(dir.path()), listing);
    }

    void eachFolderHasItsOwnInstance() {
        PhoneBookFolder one;
        PhoneBookFolder two;
        Instance first(one.path());
        QVERIFY(first.up());
        QCOMPARE(RunToEnd(one.path(), {}).exitCode, 0);
        // The second folder gets its own instance while the first runs, so the lock and server are
        // per folder.
        Instance second(two.path());
        QVERIFY(second.up());
        QCOMPARE(RunToEnd(two.path(), {}).exitCode, 0);
        QVERIFY(first.running());
        QVERIFY(second.running());
    }

    void killedInstanceLeavesALockTheNextStartTakesOver() {
        PhoneBookFolder dir;
        {
            Instance killed(dir.path());
            QVERIFY(killed.up());
            QCOMPARE(RunToEnd(dir.path(), {}).exitCode, 0);
            // After the kill, the destructor at the end of the block finds the process not running
            // and does nothing.
            killed.kill();
        }
        QVERIFY(QFile::exists(dir.filePath("Tarvok-Pro.lock")));
        Instance next(dir.path());
        // up() requires the lock to name the new pid, so this passes only when the new start
        // replaced the stale lock.
        QVERIFY(next.up());
        QCOMPARE(RunToEnd(dir.path(), {}).exitCode, 0);
        QVERIFY(next.running());
    }

    void numberFromASecondStartIsDialled() {
        FakeModemProcess modem;
        // An empty device means no pseudo-terminal could be made.
        QVERIFY(!modem.device().isEmpty());
        PhoneBookFolder dir;
        Instance first(dir.path(), modem.device());
        QVERIFY(first.up());
        const Finished second = RunToEnd(dir.path(), {"tel:+49-30-7654321"});
        QCOMPARE(second.err, QString());
        QCOMPARE(second.exitCode, 0);
        // Polled for up to 10 s, because the dial can reach the modem after the second start has
        // already exited with 0.
        QTRY_COMPARE_WITH_TIMEOUT(modem.received(), QByteArray("ATDT030 7654321;H0\r"), 10000);
        QVERIFY(first.running());
    }

    void refusedNumberLeavesTheModemSilent() {
        FakeModemProcess modem;
        QVERIFY(!modem.device().isEmpty());
        PhoneBookFolder dir;
        Instance first(dir.path(), modem.device());
        QVERIFY(first.up());
        const Finished letters = RunToEnd(dir.path(), {"tel:+49-30-HALLO"});
        // The refused start exits with 1, and its message begins with the expected text.
        QCOMPARE(letters.exitCode, 1);
        QVERIFY2(letters.err.startsWith(QStringLiteral(
                     "tarvok-pro: Die Nummer „tel:+49-30-HALLO“ wird nicht gewählt. Sie enthält "
                     "Buchstaben")),
                 qPrintable(letters.err));
        // Its message box is open in the running instance; until it is answered nothing
        // else is dialled.
        const Finished meanwhile = RunToEnd(dir.path(), {"030 7654321"});
        // A plain number is refused too while the first refusal's box is open.
        QCOMPARE(meanwhile.exitCode, 1);
        QVERIFY2(meanwhile.err.contains(QStringLiteral("solange eines seiner Fenster offen")),
                 qPrintable(meanwhile.err));
        // Checked once, at this moment: neither number has reached the modem.
        QCOMPARE(modem.received(), QByteArray());
    }

    // A second start with --export: the running instance writes the file before it answers.
    void exportFromASecondStart() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath("Brisel.DAT"), kPhoneBook));
        Instance first(dir.path());
        // The outer QTRY retries up(), which itself waits up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(first.up(), 10000);
        const Finished done = RunToEnd(dir.path(), {"--export", "alle.csv", "--list", "0"});
        QCOMPARE(done.exitCode, 0);
        // The file is read right after the second start exits, so the instance must have finished
        // writing it before answering. The expected bytes begin with the UTF-8 byte order mark and
        // use CRLF line ends. The name is quoted because it contains a comma.
        QCOMPARE(ReadFile(dir.filePath("alle.csv")),
                 QByteArray("\xEF\xBB\xBFName,Telefon,Liste\r\n"
                            "\"M\xC3\xBCller, Anna\",+49 30 7654321,B\xC3\xBCro 1\r\n"));
        QCOMPARE(ReadFile(dir.filePath("Brisel.DAT")), kPhoneBook);
    }

    void helpVersionAndUsageErrorsNeedNoDisplay_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QString("Aufruf: tarvok-pro")
                              << QString();
        QTest::newRow("version") << QStringList{"--version"} << 0 << QString("Tarvok-Pro 2.2\n")
                                 << QString();
        QTest::newRow("unknown option")
            << QStringList{"--wählen", "030"} << 2 << QString()
            << QString("tarvok-pro: Unbekannte Option: wählen\n\nAufruf: tarvok-pro");
        QTest::newRow("missing folder")
            << QStringList{"--data", "/nonexistent/telefon"} << 1 << QString()
            << QString("tarvok-pro: Den Datenordner „/nonexistent/telefon“ gibt es nicht.\n");
    }
    void helpVersionAndUsageErrorsNeedNoDisplay() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        QProcessEnvironment env = Environment();
        // A window would need this display, which does not exist.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
        const Finished run = RunToEnd(dir.path(), args, env);
        QCOMPARE(run.exitCode, exitCode);
        // The prefix match and the emptiness check must agree. For "help", out starts with the
        // usage text and err must be fully empty.
        QVERIFY2(run.out.startsWith(out) && (out.isEmpty() == run.out.isEmpty()),
                 qPrintable(run.out));
        QVERIFY2(run.err.startsWith(err) && (err.isEmpty() == run.err.isEmpty()),
                 qPrintable(run.err));
        // Nothing was made in the folder.
        QCOMPARE(Listing(dir.path()), QStringList());
    }
};

} // namespace tarvok

// The test process itself needs no display; only the started program uses one.
QTEST_GUILESS_MAIN(tarvok::SingleInstanceTest)
#include "SingleInstanceTest.moc"
