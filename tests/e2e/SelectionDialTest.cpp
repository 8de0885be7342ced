// tarvok-pro --selection against the real program under Xvfb: xclip marks text as another
// program would, a second start hands the request over, and the simulated modem receives
// the command line of the number found in it.
#include "ProgramUnderX.h"
#include "XSession.h"
#include "support/FakeModemProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace tarvok {

namespace {

// Two providers, one for weekdays and one for the weekend; under the fixed Saturday 14:00 clock
// every expected command line below is ATDT followed by the weekend row's 01022 and then the
// number.
const QByteArray kProviders = "\"A Werktag\",\"01011\",1,0,8,18,1,1,1\r\n"
                              "\"B Wochenende\",\"01022\",0,1,0,24,1,1,1\r\n";

const QString kChooserTitle = QStringLiteral("Rufnummer auswählen");

} // namespace

// One program instance serves all cases, started in initTestCase and ended in cleanupTestCase, so
// each case must leave it idle with no dialog open; the modem's received bytes pile up across
// cases.
class SelectionDialTest : public QObject {
    Q_OBJECT

    FakeModemProcess m_modem;
    XSession m_x;
    QTemporaryDir m_dir;
    // Declared last, so it is destroyed first, before the data directory, the X server and the
    // modem it was started against.
    QProcess m_program;

    // The second start through --selection gets the same display, COM1 device and fixed clock as
    // the instance already running.
    QProcessEnvironment environment() const {
        return e2e::ProgramEnvironment(m_x, m_modem.device());
    }

    // The text another program has marked (primary) or copied (clipboard). xclip stays in
    // the background to hand it out until someone else takes the selection.
    bool mark(const QString& selection, const QByteArray& text) {
        QTemporaryFile file;
        // The flush puts all bytes into the file before xclip opens it by name; a short write or
        // failed flush reports failure at once.
        if (!file.open() || file.write(text) != text.size() || !file.flush())
            return false;
        if (m_x.run(QStringLiteral("xclip"), {QStringLiteral("-selection"), selection,
                                              QStringLiteral("-i"), file.fileName()})
                .exitCode != 0)
            return false;
        // xclip hands the text out from a child that takes the selection only after the
        // command has returned; until then the text marked before is still there.
        const QString expected = QString::fromUtf8(text).trimmed();
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            // run() trims what xclip prints, which is why the expected text is trimmed as well.
            const XSession::Result now =
                m_x.run(QStringLiteral("xclip"),
                        {QStringLiteral("-selection"), selection, QStringLiteral("-o")});
            // A failed read counts only when empty text was marked, as with the empty primary in
            // the clipboard row; then an empty output, whatever the exit code, ends the wait.
            if ((now.exitCode == 0 || expected.isEmpty()) && now.output == expected)
                return true;
            // qWait keeps events flowing between reads instead of blocking the test.
            QTest::qWait(20);
        }
        // Ten seconds without the new text; the caller's QVERIFY then fails.
        return false;
    }

    // exitCode stays -1 when the start timed out or crashed; err holds its standard error.
    struct Finished {
        int exitCode = -1;
        QString err;
    };
    // Starts the program a second time with --selection in the data directory and waits up to 15 s
    // for it to end; on a timeout it is killed and a default Finished comes back, which no case
    // accepts.
    Finished dialSelection() {
        QProcess start;
        start.setProcessEnvironment(environment());
        start.setWorkingDirectory(m_dir.path());
        start.start(QStringLiteral(TARVOK_PROGRAM), {QStringLiteral("--selection")});
        if (!start.waitForFinished(15000)) {
            start.kill();
            start.waitForFinished(2000);
            return {};
        }
        // A crash also maps to -1; only standard error is read, standard output is left unread.
        return {start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1,
                QString::fromUtf8(start.readAllStandardError())};
    }

    // Focuses the one visible window of this title and presses the keys in it.
    void pressIn(const QString& title, const QStringList& keys) {
        // For the program's own title the main window is one of the windows, so the message box
        // must appear beside it to make two; any other title must be on exactly one window.
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windows(title).size(), title == "Tarvok-Pro" ? 2 : 1, 10000);
        const QString window = m_x.windows(title).last();
        QCOMPARE(m_x.xdotool({"windowfocus", "--sync", window}).exitCode, 0);
        QCOMPARE(m_x.xdotool(QStringList{"key", "--delay", "50"} + keys).exitCode, 0);
    }

private slots:
    // Phone book and provider list are written before the start, since the program runs in m_dir;
    // the main window showing once marks it ready for the first case.
    void initTestCase() {
        QVERIFY(!m_modem.device().isEmpty());
        QVERIFY2(!m_x.display().isEmpty(), "Xvfb did not start");
        QVERIFY(m_dir.isValid());
        QVERIFY(e2e::WriteFile(m_dir.filePath("Brisel.DAT"), e2e::kPhoneBook));
        QVERIFY(e2e::WriteFile(m_dir.filePath("Provider.DAT"), kProviders));
        QVERIFY2(e2e::HasFakeTime(), "libfaketime is missing");
        m_program.setProcessEnvironment(environment());
        m_program.setWorkingDirectory(m_dir.path());
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QStringLiteral(TARVOK_PROGRAM), {});
        QVERIFY(m_program.waitForStarted(5000));
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windows("Tarvok-Pro").size(), 1, 20000);
    }

    // Unlike e2e::EndProgram, exit status and code are not checked; a program still running after
    // 10 s is killed.
    void cleanupTestCase() {
        m_program.terminate();
        if (!m_program.waitForFinished(10000))
            m_program.kill();
        m_program.waitForFinished(2000);
    }

    // chooserKeys are pressed in the number chooser when several numbers are found; line holds the
    // exact bytes the modem must receive in this case.
    void markedTextIsDialled_data() {
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QByteArray>("clipboard");
        QTest::addColumn<QStringList>("chooserKeys"); // empty: no chooser expected
        QTest::addColumn<QByteArray>("line");
        // Primary wins over the clipboard: +49 (0)30 1234567 becomes 030 1234567 since own country
        // is 49, and the clipboard's 0711 number is not dialled.
        QTest::newRow("one number marked")
            << QByteArray("Tel.: +49 (0)30 1234567, Fax -99") << QByteArray("0711 999999")
            << QStringList() << QByteArray("ATDT01022030 1234567;H0\r");
        // With primary empty, the clipboard's 0221 / 123 45-67 is dialled as 0221 1234567.
        QTest::newRow("the clipboard when nothing is marked")
            << QByteArray() << QByteArray("Zentrale: 0221 / 123 45-67") << QStringList()
            << QByteArray("ATDT010220221 1234567;H0\r");
        QTest::newRow("a number of the phone book")
            << QByteArray("Anna M\xc3\xbcller, 030 7654321") << QByteArray() << QStringList()
            << QByteArray("ATDT01022030 7654321;H0\r");
        // Two numbers open the chooser; Down then Return picks the second, 0221 / 123 45-67.
        QTest::newRow("several numbers, the second chosen")
            << QByteArray("B\xc3\xbcro 030 7654321, K\xc3\xb6ln 0221 / 123 45-67") << QByteArray()
            << QStringList{"Down", "Return"} << QByteArray("ATDT010220221 1234567;H0\r");
    }
    void markedTextIsDialled() {
        QFETCH(QByteArray, primary);
        QFETCH(QByteArray, clipboard);
        QFETCH(QStringList, chooserKeys);
        QFETCH(QByteArray, line);
        QVERIFY(mark(QStringLiteral("primary"), primary));
        QVERIFY(mark(QStringLiteral("clipboard"), clipboard));
        // The modem log grows over all cases, so only bytes past this offset belong to this one.
        const qsizetype before = m_modem.received().size();

        const Finished start = dialSelection();
        // The second start has already ended before any chooser is answered, so handing over does
        // not wait for the dial.
        QCOMPARE(start.err, QString());
        QCOMPARE(start.exitCode, 0);
        if (!chooserKeys.isEmpty())
            pressIn(kChooserTitle, chooserKeys);
        // Compared for equality, so extra bytes sent in this case fail it too.
        QTRY_COMPARE_WITH_TIMEOUT(m_modem.received().mid(before), line, 10000);
        // The modem's "OK" closes the dial window; the next case finds the program idle.
        QTRY_VERIFY_WITH_TIMEOUT(m_x.windows("Anwahl").isEmpty(), 10000);
        QVERIFY(m_x.windows(kChooserTitle).isEmpty());
    }

    void markedTextWithoutANumberIsRefused_data() {
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QString>("reason");
        QTest::newRow("date, amount and postcode")
            << QByteArray("Lieferung am 13.12.2026 an 50667 K\xc3\xb6ln, 12,50 EUR")
            << "In der Markierung steht keine Rufnummer.";
        // A number at the front does not help: 70 KiB exceeds the 64 KiB limit, so the whole text
        // is refused.
        QTest::newRow("more than 64 KiB")
            << QByteArray("030 1234567 ") + QByteArray(70 * 1024, 'x')
            << "Die Markierung ist länger als 64 KiB; darin sucht Tarvok-Pro keine Rufnummer.";
    }
    void markedTextWithoutANumberIsRefused() {
        QFETCH(QByteArray, primary);
        QFETCH(QString, reason);
        QVERIFY(mark(QStringLiteral("primary"), primary));
        const qsizetype before = m_modem.received().size();

        const Finished start = dialSelection();
        // Exit code 1 and one line on standard error, prefixed with the program name and ended by
        // a newline.
        QCOMPARE(start.exitCode, 1);
        QCOMPARE(start.err, QStringLiteral("tarvok-pro: ") + reason + u'\n');
        // The running program says the same in a box over its window.
        pressIn(QStringLiteral("Tarvok-Pro"), {"Return"});
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windows("Tarvok-Pro").size(), 1, 10000);
        // Not a single byte reached the modem.
        QCOMPARE(m_modem.received().size(), before);
    }
};

} // namespace tarvok

// The test has no widgets of its own, but QTRY and qWait need the event loop this main provides.
QTEST_GUILESS_MAIN(tarvok::SelectionDialTest)
#include "SelectionDialTest.moc"
