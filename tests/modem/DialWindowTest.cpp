// DialSelectedEntry with its dial window and messages, offscreen.
#include "ui/dialling/DialWindow.h"
#include "core/phonebook/PhoneEntry.h"
#include "platform/QtSerialPort.h"
#include "support/FakeModemProcess.h"
#include "support/FakeSerialPort.h"
#include "support/ProviderRows.h"
#include "ui/ObjectNames.h"
#include "ui/dialling/DialController.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace tarvok {

using Outcome = DialController::Outcome;

namespace {

// A number in country 49 but area 30, while setupState puts the user in 49 and 89. The tests
// therefore expect it to be dialled as "030 7654321": the own country code is dropped and a 0 goes
// before the area.
const QString kEntry =
    EntryLine({QStringLiteral("Jürgens, Anna"), QStringLiteral("49 30 7654321"), 1});

// Yields a dialog only if the active modal widget is a QDialog, carries the dial window's object
// name and is visible. A message box that is active yields nullptr, which lets the handler in init
// tell whether the dial window was still up beneath it.
QDialog* ShownDialWindow() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->objectName() == ObjectNames::kDialWindow && dialog->isVisible()
               ? dialog
               : nullptr;
}

// Runs an action once the dial window is up, since the dial itself blocks in the window's
// modal loop. Stops watching when it goes out of scope.
class WhenDialWindowShown {
public:
    // Polling every 5 ms from the event loop is the only way to reach the window, because
    // DialSelectedEntry does not return until the window's modal loop ends.
    explicit WhenDialWindowShown(std::function<void(QDialog*)> action) {
        m_poll.setInterval(5);
        // The timer is also the connection's context, so the slot goes with the watcher. The timer
        // is stopped before the action runs, so the action runs at most once even if it spins the
        // event loop itself.
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, action] {
            if (QDialog* window = ShownDialWindow()) {
                m_poll.stop();
                action(window);
            }
        });
        m_poll.start();
    }

private:
    // Held by value, so destroying the watcher stops the polling. A watcher declared in a test
    // stops when that test function returns.
    QTimer m_poll;
};

// The placeholder makes a renamed or absent label fail the QCOMPARE with a readable value instead
// of crashing on a null pointer.
QString LabelText(QDialog* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing>");
}

} // namespace

// Each test builds its own DialController over m_state, with either a FakeSerialPort or a
// QtSerialPort on a fake modem. Every message box is intercepted by the handler that init
// installs.
class DialWindowTest : public QObject {
    Q_OBJECT

    AppState m_state;
    // Every box the controller asked to show, in order. The handler answers Ok at once, so no box
    // blocks a test.
    QList<MessageBox::Shown> m_boxes;
    // What was on screen when the last box came up.
    bool m_dialWindowUnderBox = false;
    // A copy of m_state.ModalBusy. Tests expect 0 here, while dialWindowShowsNameAndNumber sees -1
    // while the window is up, so the dial window has already let go of its busy mark before any
    // box appears.
    int m_modalBusyUnderBox = 0;

    // Resets to a default AppState, then sets own country 49, area 89, DialMethod 0 and ComPort 1.
    // All expected dial strings start with ATDT under DialMethod 0.
    void setupState() {
        m_state = AppState();
        m_state.phoneBook.settings.CountryCode = QStringLiteral("49");
        m_state.phoneBook.settings.AreaCode = QStringLiteral("89");
        m_state.phoneBook.settings.DialMethod = 0;
        m_state.phoneBook.settings.ComPort = 1;
    }

private slots:
    // Runs before every test function and before every data row, so providers, port numbers and
    // LastModemAnswer from one row never reach the next.
    void init() {
        setupState();
        m_boxes.clear();
        // The lambda captures this, so the boxes and the screen state beneath them land in the
        // fixture's fields.
        MessageBox::setHandler([this](const MessageBox::Shown& box) {
            m_boxes << box;
            m_dialWindowUnderBox = ShownDialWindow() != nullptr;
            m_modalBusyUnderBox = m_state.ModalBusy;
            return MessageBox::Answer::Ok;
        });
    }

    // An empty entry line ends before anything else: the port gets no call and no box appears.
    void emptyLineDialsNothing() {
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr);
        QCOMPARE(dial.DialSelectedEntry(QString()), Outcome::NoEntry);
        QVERIFY(port.calls.isEmpty());
        QVERIFY(m_boxes.isEmpty());
    }

    // The fake port refuses to open, and the box must name the chosen port as COM3.
    void portThatCannotBeOpened() {
        FakeSerialPort port;
        port.openSucceeds = false;
        m_state.phoneBook.settings.ComPort = 3;
        m_state.LastModemAnswer = QStringLiteral("OLD");
        DialController dial(m_state, port, nullptr);

        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::PortUnavailable);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Tarvok-Pro"));
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral("Der angegebene Anschluß COM3 ist nicht verfügbar."));
        // The box comes with no dial window beneath it.
        QVERIFY(!m_dialWindowUnderBox);
        QCOMPARE(m_modalBusyUnderBox, 0);
        // Only the open attempt is recorded: nothing is written and nothing is closed.
        QCOMPARE(port.calls, QStringList({"open 3"}));
        // The stale "OLD" answer is cleared even though nothing was dialled, so the debug box
        // cannot show an earlier dial's answer as this one's.
        QVERIFY(m_state.LastModemAnswer.isEmpty());
        QVERIFY(!ShownDialWindow());
    }

    // The watcher reads the window while it is up, then ends the dial by feeding "OK\r\n", which
    // is what makes the outcome Answered.
    void dialWindowShowsNameAndNumber() {
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr);
        QString title, status, name, number, button;
        int busy = 0;
        const WhenDialWindowShown watch([&](QDialog* w) {
            title = w->windowTitle();
            status = LabelText(w, ObjectNames::kDialStatus);
            name = LabelText(w, ObjectNames::kDialName);
            number = LabelText(w, ObjectNames::kDialNumber);
            auto* cancel = w->findChild<QPushButton*>(ObjectNames::kDialCancel);
            button = cancel ? cancel->text() : QString();
            busy = m_state.ModalBusy;
            port.receive("OK\r\n");
        });

        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Answered);
        QCOMPARE(title, QStringLiteral("Anwahl"));
        QCOMPARE(status, QStringLiteral(" Anwahl läuft ... "));
        QCOMPARE(name, QStringLiteral("Jürgens, Anna"));
        // The window shows the number as it is dialled, not as stored ("49 30 7654321").
        QCOMPARE(number, QStringLiteral("030 7654321"));
        QCOMPARE(button, QStringLiteral("&Abbruch"));
        QCOMPARE(busy, -1);
        QCOMPARE(m_state.ModalBusy, 0);
        QVERIFY(!port.isOpen());
        // Tone dialling gives ATDT, then ";H0" and a carriage return. The port is closed after the
        // answer.
        QCOMPARE(port.written, QByteArray("ATDT030 7654321;H0\r"));
        QCOMPARE(m_state.LastModemAnswer, QStringLiteral("OK\r\n"));
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!ShownDialWindow());
    }

    // The line under the number names the carrier the dial string carries.
    void dialWindowShowsCarrierLine_data() {
        // Rows vary the own country code, the provider's network code and its weite column. The
        // provider row is active all day (00h to 24h).
        QTest::addColumn<QString>("countryCode");
        QTest::addColumn<QString>("networkCode");
        QTest::addColumn<QString>("weite");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("written");
        // With country 49 and weite "F", the network code goes before the number in the dial
        // string and the label names the provider with its code.
        QTest::newRow("fitting row")
            << "49"
            << "01011"
            << "F"
            << "über Alpha (01011)" << QByteArray("ATDT01011030 7654321;H0\r");
        // With weite "N" the same row does not fit this call, so no provider is used.
        QTest::newRow("no row fits") << "49"
                                     << "01011"
                                     << "N"
                                     << "ohne Anbieter" << QByteArray("ATDT030 7654321;H0\r");
        QTest::newRow("row without Netz") << "49"
                                          << ""
                                          << "F"
                                          << "ohne Anbieter" << QByteArray("ATDT030 7654321;H0\r");
        // From country 41 the number is dialled internationally as "0049 30 7654321", and no
        // provider is used although the row's weite is "NFA".
        QTest::newRow("own country not 49")
            << "41"
            << "01011"
            << "NFA"
            << "ohne Anbieter" << QByteArray("ATDT0049 30 7654321;H0\r");
    }
    void dialWindowShowsCarrierLine() {
        QFETCH(QString, countryCode);
        QFETCH(QString, networkCode);
        QFETCH(QString, weite);
        QFETCH(QString, line);
        QFETCH(QByteArray, written);
        m_state.phoneBook.settings.CountryCode = countryCode;
        // "00" is the prefix the country-41 row expects in front of 49.
        m_state.phoneBook.settings.InternationalPrefix = QStringLiteral("00");
        m_state.providers.AddProviderRow(
            ProviderRecordFrom({QStringLiteral("Alpha"), networkCode, QStringLiteral("Immer"),
                                QStringLiteral("00h"), QStringLiteral("24h"), weite}));
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr);
        QString carrier, accessible;
        const WhenDialWindowShown watch([&](QDialog* w) {
            carrier = LabelText(w, ObjectNames::kDialCarrier);
            // LabelText returns only the text, so the accessible description is read from the
            // label itself.
            if (auto* label = w->findChild<QLabel*>(ObjectNames::kDialCarrier))
                accessible = label->accessibleDescription();
            port.receive("OK\r\n");
        });

        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Answered);
        QCOMPARE(carrier, line);
        // The label's text is what a screen reader reads; its role is the description.
        QCOMPARE(accessible, QStringLiteral("Anbieter"));
        QCOMPARE(port.written, written);
    }

    // The settings are windows-1252 in the file, and so on the line: a pasted dash in the
    // extra commands stays a dash.
    void sendsTheTextInTheFileCodePage() {
        FakeSerialPort port;
        // U+2013 is an en dash. Windows-1252 encodes it as the single byte 0x96.
        m_state.phoneBook.settings.ExtraModemCommands = QStringLiteral("X\u20133");
        DialController dial(m_state, port, nullptr);
        // A bare "OK" without CR LF is enough to end the dial as Answered.
        const WhenDialWindowShown watch([&](QDialog*) { port.receive("OK"); });

        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Answered);
        // Extra commands go right after "AT" and before "DT". The literal is split because "\x963"
        // would be read as one hex escape.
        QCOMPARE(port.written, QByteArray("ATX\x96"
                                          "3DT030 7654321;H0\r"));
    }

    // Each row pairs a number with a fragment of the refusal text. Positions count from 1: in "49
    // 30 765;ATH1" the ';' is the 10th character, and in the second row 'A' is the 15th.
    void refusesAnUndialableNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("named");
        QTest::newRow("second command") << "49 30 765;ATH1"
                                        << "an Stelle 10 das Zeichen „;“";
        QTest::newRow("letter") << "49 30 7654321 App. 12"
                                << "an Stelle 15 das Zeichen „A“";
        // For the dash only the character is checked, not its position.
        QTest::newRow("pasted dash") << "49 30 765\u20134321"
                                     << "das Zeichen „\u2013“";
        // A control character is named by its code: carriage return is 13.
        QTest::newRow("carriage return") << "49 30 765\r4321"
                                         << "unsichtbares Zeichen (Code 13)";
    }

    // Refused before the port is opened: the modem on the line hears only the next, good dial.
    void refusesAnUndialableNumber() {
        // A real QtSerialPort on a fake modem is used, so modem.received() shows that nothing of
        // the refused number reached the line.
        QFETCH(QString, number);
        QFETCH(QString, named);
        FakeModemProcess modem;
        QVERIFY(!modem.device().isEmpty());
        // The environment variable points port 2 at the pseudo-terminal;
        // portNumbersNameTheirDevices in the pty test shows this override.
        qputenv("TARVOK_COM2", modem.device().toLocal8Bit());
        m_state.phoneBook.settings.ComPort = 2;
        QtSerialPort port;
        DialController dial(m_state, port, nullptr);

        const QString bad = EntryLine({QStringLiteral("Huber"), number, 1});
        // No watcher is needed, because the refusal comes before any window.
        QCOMPARE(dial.DialSelectedEntry(bad), Outcome::NumberRefused);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Exclamation);
        QVERIFY(m_boxes[0].text.startsWith(QStringLiteral("Die Nummer von „Huber“ wird nicht "
                                                          "gewählt: „%1“ enthält ")
                                               .arg(number)));
        QVERIFY2(m_boxes[0].text.contains(named), qPrintable(m_boxes[0].text));
        QVERIFY(!port.isOpen());
        QVERIFY(m_state.LastModemAnswer.isEmpty());

        // The fake modem answers by itself here, so the second dial ends as Answered and the modem
        // has heard only the good dial string.
        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Answered);
        QCOMPARE(modem.received(), QByteArray("ATDT030 7654321;H0\r"));
    }

    void everyWayOfClosingCancels_data() {
        // 0 clicks "&Abbruch", 1 presses Escape, 2 closes the window through its frame.
        QTest::addColumn<int>("way");
        QTest::newRow("&Abbruch") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window frame") << 2;
    }
    void everyWayOfClosingCancels() {
        QFETCH(int, way);
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr);
        const WhenDialWindowShown watch([&](QDialog* w) {
            // ERROR does not end a dial. The calls are cleared so that only what the cancellation
            // does is compared.
            port.receive("ERROR\r\n");
            port.calls.clear();
            if (way == 0)
                QTest::mouseClick(w->findChild<QPushButton*>(ObjectNames::kDialCancel),
                                  Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        });

        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Cancelled);
        // Cancelling writes a lone carriage return and then closes the port.
        QCOMPARE(port.calls, QStringList({"write \r", "close"}));
        QVERIFY(!ShownDialWindow());
        QCOMPARE(m_state.ModalBusy, 0);
        // The ERROR received before the cancel stays as the last answer.
        QCOMPARE(m_state.LastModemAnswer, QStringLiteral("ERROR\r\n"));
        QVERIFY(m_boxes.isEmpty());
    }

    // A partial echo "ATD" arrives, then the port breaks while the window is up.
    void portThatFailsWhileDialling() {
        FakeSerialPort port;
        m_state.phoneBook.settings.ComPort = 2;
        DialController dial(m_state, port, nullptr);
        const WhenDialWindowShown watch([&](QDialog*) {
            port.receive("ATD");
            port.breakDown();
        });

        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::PortFailed);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Tarvok-Pro"));
        QVERIFY(m_boxes[0].text.contains(QStringLiteral("COM2")));
        // As when opening fails, the box comes only after the dial window is gone and its busy
        // mark has been cleared.
        QVERIFY(!m_dialWindowUnderBox);
        QCOMPARE(m_modalBusyUnderBox, 0);
        QVERIFY(!port.isOpen());
        // The partial answer is kept for the debug box.
        QCOMPARE(m_state.LastModemAnswer, QStringLiteral("ATD"));

        // The next dial works as usual.
        const WhenDialWindowShown watchAgain([&](QDialog*) { port.receive("OK"); });
        // The same controller and port dial again after the failure.
        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Answered);
    }

    void debugShowsTheLastAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        // An empty answer is shown as the placeholder text.
        QTest::newRow("nothing yet") << QString() << QStringLiteral("(keine Rückmeldung)");
        // An answer is shown verbatim, with its CR and LF characters.
        QTest::newRow("an answer") << QStringLiteral("ATDT1;H0\r\r\nERROR\r\n")
                                   << QStringLiteral("ATDT1;H0\r\r\nERROR\r\n");
    }
    void debugShowsTheLastAnswer() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr);
        m_state.LastModemAnswer = answer;
        dial.ShowLastModemAnswer();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Information);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Tarvok-Pro"));
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral("Das Modem gab nach der letzten Anwahl folgende Zeichenkette "
                                "zurück:\n\n") +
                     shown);
        // After ShowLastModemAnswer, LastModemAnswer holds the shown text, so an empty answer
        // becomes the placeholder.
        QCOMPARE(m_state.LastModemAnswer, shown);
    }

    // "FROM BEFORE" must not survive a dial that got no answer: the window is rejected at once and
    // the debug box shows the placeholder.
    void debugAfterADialWithoutAnswer() {
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr);
        m_state.LastModemAnswer = QStringLiteral("FROM BEFORE");
        const WhenDialWindowShown watch([](QDialog* w) { w->reject(); });
        QCOMPARE(dial.DialSelectedEntry(kEntry), Outcome::Cancelled);
        dial.ShowLastModemAnswer();
        QVERIFY(m_boxes.last().text.endsWith(QStringLiteral("\n\n(keine Rückmeldung)")));
    }

    // The whole path runs through QtSerialPort on a pseudo-terminal driven by a fake modem
    // process.
    void dialsTheModemOnAPseudoTerminal() {
        FakeModemProcess modem;
        QVERIFY(!modem.device().isEmpty());
        qputenv("TARVOK_COM4", modem.device().toLocal8Bit());
        m_state.phoneBook.settings.ComPort = 4;
        m_state.providers.AddProviderRow(
            {QStringLiteral("Immer"), QStringLiteral("01090"), 1, 1, 0, 24, 1, 1, 1});
        QtSerialPort port;
        DialController dial(m_state, port, nullptr);
        const QString near =
            EntryLine({QStringLiteral("Huber"), QStringLiteral("49 89 1234567"), 1});

        // 49 89 is the user's own country and area, so the test expects only "1234567" to be
        // dialled, with the provider's 01090 before it.
        QCOMPARE(dial.DialSelectedEntry(near), Outcome::Answered);
        QCOMPARE(modem.received(), QByteArray("ATDT010901234567;H0\r"));
        QVERIFY(!port.isOpen());
        // Only the end is checked, since the modem's echo may come first.
        QVERIFY(m_state.LastModemAnswer.endsWith(QStringLiteral("OK\r\n")));
        QVERIFY(!ShownDialWindow());
    }
};

} // namespace tarvok

// QTEST_MAIN creates a QApplication, which the dial window and message boxes need.
QTEST_MAIN(tarvok::DialWindowTest)
#include "DialWindowTest.moc"
