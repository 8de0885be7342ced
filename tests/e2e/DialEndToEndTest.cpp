// The real tarvok-pro in a temporary folder under Xvfb with a fixed clock: a key press on
// a phone list makes the simulated modem receive the command line.
#include "ProgramUnderX.h"
#include "XSession.h"
#include "support/FakeModemProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace tarvok {

namespace {

// Saturday 14:00: the weekend row wins over the weekday and the every-day rows.
const QByteArray kExpectedLine = QByteArrayLiteral("ATDT01022030 7654321;H0\r");

const QByteArray kProviders = "\"A Werktag\",\"01011\",1,0,8,18,1,1,1\r\n"
                              "\"B Wochenende\",\"01022\",0,1,0,24,1,1,1\r\n"
                              "\"C Immer\",\"01033\",1,1,0,24,1,1,1\r\n";

} // namespace

class DialEndToEndTest : public QObject {
    Q_OBJECT

    static int boxWidth(const XSession& x, const QString& window) {
        const QString geometry = x.xdotool({"getwindowgeometry", window}).output;
        const qsizetype at = geometry.indexOf(QLatin1String("Geometry: "));
        return at < 0 ? 200 : geometry.mid(at + 10).section(QLatin1Char('x'), 0, 0).toInt();
    }

    static void prepareFolder(const QTemporaryDir& dir) {
        QVERIFY(dir.isValid());
        QVERIFY(e2e::WriteFile(dir.filePath("Brisel.DAT"), e2e::kPhoneBook));
        QVERIFY(e2e::WriteFile(dir.filePath("Provider.DAT"), kProviders));
    }

private slots:
    void enterOnAnEntryDialsTheModem() {
        FakeModemProcess modem;
        QVERIFY(!modem.device().isEmpty());
        XSession x;
        QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
        QTemporaryDir dir;
        prepareFolder(dir);
        QProcess program;
        e2e::StartProgram(program, x, dir.path(), modem.device());

        e2e::DialFirstEntry(x);
        QTRY_COMPARE_WITH_TIMEOUT(modem.received(), kExpectedLine, 10000);
        // The modem's "OK" closes the dial window.
        QTRY_VERIFY_WITH_TIMEOUT(x.windows("Anwahl").isEmpty(), 10000);
        QCOMPARE(program.state(), QProcess::Running);
        e2e::EndProgram(program);
        QCOMPARE(modem.received(), kExpectedLine);
        // Nothing was in front that saves on the way out.
        QVERIFY(!QFile::exists(dir.filePath("Brisel.BAK")));
    }

    // Return held well past the keyboard's repeat delay: its repeats neither dial again nor
    // press the dial window's "&Abbruch".
    void heldReturnDialsOnce() {
        FakeModemProcess modem;
        QVERIFY(!modem.device().isEmpty());
        XSession x;
        QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
        QTemporaryDir dir;
        prepareFolder(dir);
        QProcess program;
        e2e::StartProgram(program, x, dir.path(), modem.device());

        QString window;
        e2e::SelectFirstEntry(x, window);
        QCOMPARE(x.xdotool({"keydown", "Return"}).exitCode, 0);
        QTest::qWait(1500); // the hold itself, not a wait for the program
        QCOMPARE(x.xdotool({"keyup", "Return"}).exitCode, 0);
        QTRY_COMPARE_WITH_TIMEOUT(modem.received(), kExpectedLine, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(x.windows("Anwahl").isEmpty(), 10000);

        // The program handles X's events in order: once the editor that Insert opens is up,
        // every repeat before it has been handled.
        QCOMPARE(x.xdotool({"mousemove", "--window", window, "40", "43", "click", "1"}).exitCode,
                 0);
        QCOMPARE(x.xdotool({"key", "Insert"}).exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!x.windows("Telefonbuch").isEmpty(), 10000);
        QCOMPARE(modem.received(), kExpectedLine);
        QCOMPARE(x.xdotool({"key", "Escape"}).exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(x.windows("Telefonbuch").isEmpty(), 10000);
        e2e::EndProgram(program);
    }

    void portThatDoesNotExistShowsTheMessageAndTheOptions() {
        XSession x;
        QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
        QTemporaryDir dir;
        prepareFolder(dir);
        QProcess program;
        e2e::StartProgram(program, x, dir.path(), dir.filePath("no-such-port"));

        e2e::DialFirstEntry(x);
        // The message box comes up over the main window, with the same title.
        QTRY_COMPARE_WITH_TIMEOUT(x.windows("Tarvok-Pro").size(), 2, 10000);
        const QString box = x.windows("Tarvok-Pro").last();
        // A triple click on the text of the box selects it, and X hands a selection to
        // anyone who asks; the text is the top line of the box.
        const QString xPos = QString::number(boxWidth(x, box) / 2);
        QCOMPARE(x.xdotool({"mousemove", "--window", box, xPos, "17", "click", "--repeat", "3",
                            "--delay", "80", "1"})
                     .exitCode,
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            x.run("xclip", {"-o", "-selection", "primary", "-t", "UTF8_STRING"}).output,
            QStringLiteral("Der angegebene Anschluß COM1 ist nicht verfügbar."), 5000);
        QVERIFY(x.windows("Anwahl").isEmpty());
        QCOMPARE(x.xdotool({"key", "Return"}).exitCode, 0);
        QTRY_COMPARE_WITH_TIMEOUT(x.windows("Tarvok-Pro").size(), 1, 10000);

        // With the options page in front the program saves the phone book on the way out,
        // which turns the old file into the backup.
        e2e::EndProgram(program);
        QVERIFY(QFile::exists(dir.filePath("Brisel.BAK")));
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::DialEndToEndTest)
#include "DialEndToEndTest.moc"
