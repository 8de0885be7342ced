// The call journal with the real tarvok-pro under Xvfb: a dial through the simulated modem
// leaves exactly one row, and a program killed during a dial leaves one that the next
// start ends as "unterbrochen". What is kept is read back with `tarvok-pro --journal`.
#include "ProgramUnderX.h"
#include "XSession.h"
#include "support/FakeModemProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace tarvok {

namespace {

const QByteArray kProviders = "\"B Wochenende\",\"01022\",0,1,0,24,1,1,1\r\n";
const QByteArray kJournalOn = "[Journal]\nEnabled=true\n";
const QByteArray kHeader =
    "Zeit;Richtung;Liste;Name;Rufnummer;Wählzeichenfolge;Anbieter;Ergebnis\n";
// After the time: the list, the entry, the line as sent (quoted for its ";"), the carrier.
const QByteArray kDialFields = ";abgehend;Büro 1;Müller, Anna;49 30 7654321;"
                               "\"ATDT01022030 7654321;H0\";B Wochenende (01022);";

} // namespace

class JournalEndToEndTest : public QObject {
    Q_OBJECT

    // The journal's lines as --journal prints them, with the time of each cut off.
    static QList<QByteArray> journalLines(const QString& dataDir) {
        QProcess journal;
        journal.start(QStringLiteral(TARVOK_PROGRAM),
                      {QStringLiteral("--journal"), QStringLiteral("--data"), dataDir});
        if (!journal.waitForFinished(10000) || journal.exitCode() != 0)
            return {};
        const QByteArray text = journal.readAllStandardOutput();
        if (!text.startsWith(kHeader))
            return {"(no header) " + text};
        QList<QByteArray> lines = text.mid(kHeader.size()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QByteArray& line : lines)
            line = line.mid(QByteArrayLiteral("2026-12-12 14:00:00").size());
        return lines;
    }

    static void prepareFolder(const QTemporaryDir& dir) {
        QVERIFY(dir.isValid());
        QVERIFY(e2e::WriteFile(dir.filePath("Brisel.DAT"), e2e::kPhoneBook));
        QVERIFY(e2e::WriteFile(dir.filePath("Provider.DAT"), kProviders));
        QVERIFY(e2e::WriteFile(dir.filePath("Tarvok-Pro.ini"), kJournalOn));
    }

private slots:
    void aDialLeavesOneRow() {
        FakeModemProcess modem;
        QVERIFY(!modem.device().isEmpty());
        XSession x;
        QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
        QTemporaryDir dir;
        prepareFolder(dir);
        QProcess program;
        e2e::StartProgram(program, x, dir.path(), modem.device());

        e2e::DialFirstEntry(x);
        QTRY_VERIFY_WITH_TIMEOUT(!modem.received().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(x.windows("Anwahl").isEmpty(), 10000);
        e2e::EndProgram(program);
        QCOMPARE(journalLines(dir.path()), QList<QByteArray>{kDialFields + "gewählt"});
    }

    void aProgramKilledDuringADialLeavesAnInterruptedRow() {
        FakeModemProcess modem({QStringLiteral("--silent")}); // never says "OK"
        QVERIFY(!modem.device().isEmpty());
        XSession x;
        QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
        QTemporaryDir dir;
        prepareFolder(dir);
        {
            QProcess program;
            e2e::StartProgram(program, x, dir.path(), modem.device());
            e2e::DialFirstEntry(x);
            QTRY_VERIFY_WITH_TIMEOUT(!x.windows("Anwahl").isEmpty(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!modem.received().isEmpty(), 10000);
            program.kill(); // SIGKILL: nothing of the program runs any more
            QVERIFY(program.waitForFinished(5000));
        }
        // While nobody has started again, the row is still open.
        QCOMPARE(journalLines(dir.path()), QList<QByteArray>{kDialFields + "läuft"});

        QProcess again;
        e2e::StartProgram(again, x, dir.path(), modem.device());
        QTRY_COMPARE_WITH_TIMEOUT(journalLines(dir.path()),
                                  QList<QByteArray>{kDialFields + "unterbrochen"}, 20000);
        e2e::EndProgram(again);
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::JournalEndToEndTest)
#include "JournalEndToEndTest.moc"
