// tarvok-pro --journal as a real process: the CSV on standard output, byte for byte, and
// the usage errors.
#include "JournalSamples.h"
#include "support/ProgramRun.h"

#include "core/journal/CallJournal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvok {
namespace {

ProgramRun RunProgram(const QStringList& arguments) {
    QProcessEnvironment berlin;
    berlin.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    return RunWithoutDisplay(QStringLiteral(TARVOK_PROGRAM), arguments, berlin);
}

const QByteArray kHeader =
    "Zeit;Richtung;Liste;Name;Rufnummer;Wählzeichenfolge;Anbieter;Ergebnis\n";

TEST(JournalProcess, PrintsTheJournalOldestFirstFromTheDayGiven) {
    QTemporaryDir dir;
    {
        CallJournal journal(dir.path());
        ASSERT_EQ(journal.open(), CallJournal::OpenResult::Opened);
        // Written out of order: the print sorts by the start.
        ASSERT_TRUE(journal.addIncoming(
            IncomingCall(QStringLiteral("49 40 5551234"), At(2026, 3, 1, 23, 30))));
        ASSERT_TRUE(journal.beginOutgoing(OutgoingCall(QStringLiteral("Weiß; Anna"),
                                                       QStringLiteral("49 30 7654321"),
                                                       At(2026, 2, 28, 8, 5, 9))));
    }
    const QByteArray before = [&] {
        QFile file(dir.filePath(CallJournal::kFileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QByteArray outgoing = "2026-02-28 09:05:09;abgehend;Privat;\"Weiß; Anna\";49 30 "
                                "7654321;\"ATDT0108849307654321;\";Tele2 (01088);gewählt\n";
    const QByteArray incoming = "2026-03-02 00:30:00;ankommend;;;49 40 5551234;;;3× geklingelt\n";

    const ProgramRun all =
        RunProgram({QStringLiteral("--journal"), QStringLiteral("--data"), dir.path()});
    EXPECT_EQ(all.code, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.toStdString(), (kHeader + outgoing + incoming).toStdString());
    EXPECT_TRUE(all.err.isEmpty());

    // The day in local time: the incoming call at 23:30 UTC is on 2 March in Berlin.
    const ProgramRun since =
        RunProgram({QStringLiteral("--data"), dir.path(), QStringLiteral("--journal"),
                    QStringLiteral("--since"), QStringLiteral("2026-03-02")});
    EXPECT_EQ(since.code, 0);
    EXPECT_EQ(since.out.toStdString(), (kHeader + incoming).toStdString());
    const ProgramRun none =
        RunProgram({QStringLiteral("--journal"), QStringLiteral("--since=2026-03-03"),
                    QStringLiteral("--data"), dir.path()});
    EXPECT_EQ(none.out, kHeader);

    QFile file(dir.filePath(CallJournal::kFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(JournalProcess, AFolderWithoutJournalPrintsTheHeaderAndMakesNoFile) {
    QTemporaryDir dir;
    const ProgramRun run =
        RunProgram({QStringLiteral("--journal"), QStringLiteral("--data"), dir.path()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kHeader);
    EXPECT_FALSE(QFile::exists(dir.filePath(CallJournal::kFileName)));
}

TEST(JournalProcess, AJournalThatCannotBeReadIsSaidAndLeftAlone) {
    QTemporaryDir dir;
    QFile file(dir.filePath(CallJournal::kFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keine Datenbank, nur Text");
    file.close();
    const ProgramRun run =
        RunProgram({QStringLiteral("--journal"), QStringLiteral("--data"), dir.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("tarvok-pro: Die Anrufliste „%1“ lässt sich nicht lesen.\n")
                  .arg(file.fileName()));
    EXPECT_FALSE(QFile::exists(file.fileName() + CallJournal::kDamagedSuffix));
}

TEST(JournalProcess, UsageErrorsExitWithTwo) {
    QTemporaryDir dir;
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--since", "2026-03-02"}, "Die Option --since gilt nur zusammen mit --journal."},
        {{"--explain", "030 1", "--since", "2026-03-02"},
         "Die Option --since gilt nur zusammen mit --journal."},
        {{"--journal", "--since", "2026-02-30"}, "Der Tag „2026-02-30“ kann nicht gelesen"},
        {{"--journal", "--since", "2026-3-2"}, "Der Tag „2026-3-2“ kann nicht gelesen"},
        {{"--journal", "--since", "gestern"}, "Der Tag „gestern“ kann nicht gelesen"},
        {{"--journal", "--since"}, "Der Option --since fehlt das Datum."},
        {{"--journal", "030 1234567"}, "Mit --journal wird nur die Anrufliste ausgegeben"},
        {{"--journal", "--explain", "030 1"}, "Mit --journal wird nur die Anrufliste ausgegeben"},
        {{"--journal", "--import", "a.vcf"}, "Mit --journal wird nur die Anrufliste ausgegeben"},
        {{"--journal", "--export", "a.vcf"}, "Mit --journal wird nur die Anrufliste ausgegeben"},
        {{"--journal", "--selection"}, "Mit --journal wird nur die Anrufliste ausgegeben"},
    };
    for (const auto& [arguments, error] : cases) {
        const ProgramRun run =
            RunProgram(QStringList{QStringLiteral("--data"), dir.path()} + arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("tarvok-pro: ") + QString::fromUtf8(error)))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("\n\nAufruf: tarvok-pro"))) << err.toStdString();
    }
}

} // namespace
} // namespace tarvok
