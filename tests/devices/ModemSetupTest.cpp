// The modem's set-up through the real window: the device of a port chosen in the program's
// settings file (not the environment), the modem test against the simulated modem on a
// pseudo-terminal, and the reasons a port cannot be opened.
#include "platform/ProgramSettings.h"
#include "platform/QtSerialPort.h"
#include "support/DataFiles.h"
#include "support/FakeModemProcess.h"
#include "support/FakeTrayIcon.h"
#include "support/MessageBoxRecorder.h"
#include "ui/ObjectNames.h"
#include "ui/dialling/ModemDevicesWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StartUp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tarvok;

namespace {

// A single entry in phone list 1, which the dial tests select as row 0.
const QStringList kEntries{QStringLiteral("1,\"Meier, Hans\",\"49 89 123\",1")};
// Set before start-up, so a test can show that the modem test leaves the last dial's answer alone.
const QString kAnswerBefore = QStringLiteral("OK VON DER LETZTEN ANWAHL");

// The program as main() builds it, over a data folder of its own.
struct Program {
    // Writes the phone file, and the settings file if one is given, before anything reads the
    // folder. LoadDataFiles then runs before the window exists, and its result finishes the
    // start-up.
    explicit Program(const QByteArray& ini = {}) {
        writeFile(dir.path(), QStringLiteral("Brisel.DAT"),
                  phoneFile(QStringLiteral("[BRISEL VERSION 2.2]"), kEntries));
        if (!ini.isEmpty())
            writeFile(dir.path(), ProgramSettings::kFileName, ini);
        state.dataDir = dir.path();
        state.LastModemAnswer = kAnswerBefore;
        // The port gets the data folder, so it resolves devices from this program's settings file.
        port = std::make_unique<QtSerialPort>(dir.path());
        const StartUp::Next next = StartUp(state).LoadDataFiles();
        window = std::make_unique<MainWindow>(state, MainWindow::Parts{tray, port.get(), nullptr});
        window->FinishStartUp(next);
    }
    // Gives nullptr when no child has that name and type.
    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    // The options page is tab 4.
    void showOptions() const { find<QTabWidget>(ObjectNames::kTabs)->setCurrentIndex(4); }
    QComboBox* comList() const { return find<QComboBox>(ObjectNames::kComPortList); }

    // Members are destroyed in reverse order. The window, which holds port.get() and the tray,
    // goes first, and the folder goes last.
    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    FakeTrayIcon tray{true};
    AppState state;
    std::unique_ptr<QtSerialPort> port;
    std::unique_ptr<MainWindow> window;
};

// Settings that choose device for COM<port> only.
QByteArray iniFor(int port, const QString& device) {
    return QStringLiteral("[Modem]\nCOM%1=%2\n").arg(port).arg(device).toLocal8Bit();
}

// Runs `act` on the next modal window, once it is up.
void onModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        act(QApplication::activeModalWidget());
    });
}

void typeInto(QLineEdit* edit, const QString& text) {
    // Selecting first makes the typed text replace what the field held. Return then commits it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class ModemSetupTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Clears every override the tests set: COM1 for the busy device, COM2 for the environment
        // row, and the update address.
        for (const char* name : {"TARVOK_COM1", "TARVOK_COM2", "TARVOK_COM3", "TARVOK_UPDATE_URL"})
            qunsetenv(name);
    }
    void cleanup() { init(); }

    void modemTest_data();
    void modemTest();
    void cancelEndsTheTestAtOnce();
    void dialGoesToTheDeviceOfTheSettingsFile();
    void dialFailureNamesDeviceAndReason();
    void devicesWindowKeepsTheChoices();
    void devicesWindowDestroyedWhileTypingSavesNothing();
    void damagedSettingsFileMeansStandard_data();
    void damagedSettingsFileMeansStandard();
};

void ModemSetupTest::modemTest_data() {
    QTest::addColumn<QStringList>("modemOptions");
    // where decides the device. "file" and "env over file" reach the fake modem, "missing" is a
    // path in an empty folder, and "in use" is held open by another port.
    QTest::addColumn<QString>("where"); // "file", "env over file", "missing", "in use"
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text"); // %1: the device
    QTest::addColumn<QByteArray>("received");

    const int info = int(MessageBox::Icon::Information);
    const int warn = int(MessageBox::Icon::Exclamation);
    const int stop = int(MessageBox::Icon::Critical);
    QTest::newRow("answers on the device of the settings file")
        << QStringList() << "file" << info << "Das Modem antwortet:\n\nTarvok fake-modem 1.0"
        << QByteArray("ATZ\rATI\r");
    QTest::newRow("the environment beats the file")
        << QStringList() << "env over file" << info
        << "Das Modem antwortet:\n\nTarvok fake-modem 1.0" << QByteArray("ATZ\rATI\r");
    // The open fails, so the modem receives nothing.
    QTest::newRow("missing device")
        << QStringList() << "missing" << stop
        << "Der Anschluß COM2 kann nicht geöffnet werden.\nDas Gerät %1 ist nicht vorhanden "
           "(Modem nicht angeschlossen?)."
        << QByteArray();
    QTest::newRow("device in use")
        << QStringList() << "in use" << stop
        << "Der Anschluß COM2 kann nicht geöffnet werden.\nDas Gerät %1 wird gerade von einem "
           "anderen Programm benutzt."
        << QByteArray();
    // The silent modem sends no answer, so the test waits out its 2 s and warns after ATZ.
    QTest::newRow("silence") << QStringList{"--silent"} << "file" << warn
                             << "Das Modem an COM2 (%1) hat nicht innerhalb von 2 Sekunden auf "
                                "„ATZ“ geantwortet."
                             << QByteArray("ATZ\r");
    QTest::newRow("ERROR") << QStringList{"--error"} << "file" << warn
                           << "Das Modem an COM2 (%1) hat „ATZ“ mit „ERROR“ beantwortet."
                           << QByteArray("ATZ\r");
}

// "Modem testen" on the options page asks the port chosen in ComList, closes it again,
// never dials and leaves the answer of the last dial alone.
void ModemSetupTest::modemTest() {
    QFETCH(QStringList, modemOptions);
    QFETCH(QString, where);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QFETCH(QByteArray, received);

    FakeModemProcess modem(modemOptions);
    QVERIFY(!modem.device().isEmpty());
    QTemporaryDir elsewhere;
    QString device = modem.device();
    // No file of that name exists in the fresh folder.
    if (where == "missing")
        device = elsewhere.filePath(QStringLiteral("ttyACM0"));
    QtSerialPort holder;
    // holder opens the device as COM1 through the variable, which is then removed so only COM2's
    // choice remains. Declared before program, holder stays open until after the window is gone.
    if (where == "in use") {
        qputenv("TARVOK_COM1", device.toLocal8Bit());
        QVERIFY(holder.open(1));
        qunsetenv("TARVOK_COM1");
    }
    if (where == "env over file")
        qputenv("TARVOK_COM2", device.toLocal8Bit());
    // In "env over file" the file points at a path that does not exist, so an answer proves the
    // variable won.
    Program program(iniFor(2, where == "env over file" ? elsewhere.filePath("x") : device));
    program.showOptions();
    // Index 1 is COM2.
    program.comList()->setCurrentIndex(1);

    QTest::mouseClick(program.find<QAbstractButton>(ObjectNames::kModemTestButton), Qt::LeftButton);
    // Waits up to 5 s, enough for the silent modem's 2 s.
    QTRY_COMPARE_WITH_TIMEOUT(program.boxes.shown.size(), 1, 5000);
    QCOMPARE(int(program.boxes.shown[0].icon), icon);
    QCOMPARE(program.boxes.shown[0].text, text.contains("%1") ? text.arg(device) : text);
    QCOMPARE(modem.received(), received);
    // After any outcome the port is closed, the last answer unchanged, and no modal counted as
    // busy.
    QVERIFY(!program.port->isOpen());
    QCOMPARE(program.state.LastModemAnswer, kAnswerBefore);
    QCOMPARE(program.state.ModalBusy, 0);
}

void ModemSetupTest::cancelEndsTheTestAtOnce() {
    FakeModemProcess modem({QStringLiteral("--silent")});
    // The silent modem never answers, so only Cancel can end the test before its 2 s.
    Program program(iniFor(1, modem.device()));
    program.showOptions();
    program.comList()->setCurrentIndex(0);
    // Queued before the click, because the click blocks in the modal test window until it closes.
    onModal([](QWidget* window) {
        QCOMPARE(window->objectName(), ObjectNames::kModemTestWindow);
        QTest::mouseClick(window->findChild<QAbstractButton*>(ObjectNames::kModemTestCancel),
                          Qt::LeftButton);
    });
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::mouseClick(program.find<QAbstractButton>(ObjectNames::kModemTestButton), Qt::LeftButton);
    // The click returns only once the window is gone. So the time measures the whole test, and
    // staying under 1500 ms shows Cancel did not wait for the 2 s answer time.
    QVERIFY2(elapsed.elapsed() < 1500, "the cancel waited for the modem");
    QVERIFY(program.boxes.shown.isEmpty());
    QVERIFY(!program.port->isOpen());
    // Only ATZ went out before the cancel.
    QCOMPARE(modem.received(), QByteArray("ATZ\r"));
}

void ModemSetupTest::dialGoesToTheDeviceOfTheSettingsFile() {
    FakeModemProcess modem;
    Program program(iniFor(1, modem.device()));
    QListView* list = program.find<QListView>(ObjectNames::phoneList(1));
    list->setCurrentIndex(list->model()->index(0, 0));
    list->setFocus();
    // Return on the first entry of list 1 dials it on COM1's device from the settings file.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(modem.received().startsWith("ATD"));
    // The dial replaces the last modem answer with the modem's reply.
    QTRY_VERIFY(program.state.LastModemAnswer.contains(QStringLiteral("OK")));
    QVERIFY(program.boxes.shown.isEmpty());
}

void ModemSetupTest::dialFailureNamesDeviceAndReason() {
    QTemporaryDir elsewhere;
    const QString missing = elsewhere.filePath(QStringLiteral("ttyUSB0"));
    Program program(iniFor(1, missing));
    QListView* list = program.find<QListView>(ObjectNames::phoneList(1));
    list->setCurrentIndex(list->model()->index(0, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // Compared without waiting: the failure box is shown before the key click returns.
    QCOMPARE(program.boxes.shown.size(), 1);
    QCOMPARE(program.boxes.shown[0].text,
             QStringLiteral("Der angegebene Anschluß COM1 ist nicht verfügbar.\nDas Gerät %1 ist "
                            "nicht vorhanden (Modem nicht angeschlossen?).")
                 .arg(missing));
}

// The window shows what the file holds, saves a typed device and address at once, marks a
// chosen device that is not there, names an overriding variable, and refuses an address
// that is not http or https.
void ModemSetupTest::devicesWindowKeepsTheChoices() {
    FakeModemProcess modem;
    // The variable names a device that is never opened. It only has to appear as an override in
    // the note and the tool tip.
    qputenv("TARVOK_COM2", "/dev/pts/999");
    Program program(iniFor(3, QStringLiteral("/dev/ttyACM9")));
    program.showOptions();
    QString note2, device3;
    onModal([&](QWidget* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Modem-Anschlüsse"));
        auto* device1 = window->findChild<QComboBox*>(ObjectNames::portDevice(1));
        QVERIFY(device1->currentText().startsWith(QStringLiteral("Standard")));
        // The combo box's line edit takes the typed device, and Return saves it.
        typeInto(device1->lineEdit(), modem.device());
        device3 = window->findChild<QComboBox*>(ObjectNames::portDevice(3))->currentText();
        note2 = window->findChild<QLabel*>(ObjectNames::portDeviceNote(2))->text();
        auto* url = window->findChild<QLineEdit*>(ObjectNames::kTariffListUrl);
        // The ftp address is refused with one warning; the https address typed next is accepted.
        typeInto(url, QStringLiteral("ftp://127.0.0.1/ttarif.csv"));
        typeInto(url, QStringLiteral("https://127.0.0.1/ttarif.csv"));
        QTest::mouseClick(window->findChild<QAbstractButton*>(ObjectNames::kModemDevicesClose),
                          Qt::LeftButton);
    });
    // Returns once the window is closed, so everything read below is what the window saved.
    QTest::mouseClick(program.find<QAbstractButton>(ObjectNames::kModemDevicesButton),
                      Qt::LeftButton);

    // Port 3's file choice is shown with a note that no such device is connected.
    QCOMPARE(device3, QStringLiteral("/dev/ttyACM9 - nicht angeschlossen"));
    QCOMPARE(note2,
             QStringLiteral("Die Umgebungsvariable TARVOK_COM2 legt das Gerät fest: /dev/pts/999"));
    QCOMPARE(program.boxes.shown.size(), 1); // the ftp address
    QCOMPARE(program.boxes.shown[0].icon, MessageBox::Icon::Exclamation);
    const ProgramSettings saved = ProgramSettings::load(program.dir.path());
    QCOMPARE(saved.device(1), modem.device());
    QCOMPARE(saved.device(3), QStringLiteral("/dev/ttyACM9"));
    QCOMPARE(saved.tariffListUrl(), QUrl(QStringLiteral("https://127.0.0.1/ttarif.csv")));
    // The options page follows at once: the port list's tool tip and the update label.
    QCOMPARE(program.comList()->itemData(0, Qt::ToolTipRole).toString(), modem.device());
    QCOMPARE(program.comList()->itemData(1, Qt::ToolTipRole).toString(),
             QStringLiteral("/dev/pts/999"));
    // The update label ends with the host of the new address.
    QVERIFY(program.find<QLabel>(ObjectNames::kUpdateLabel)
                ->text()
                .endsWith(QStringLiteral("(127.0.0.1)")));
}

// The program ends with the window open and a device half typed: no crash, nothing saved.
void ModemSetupTest::devicesWindowDestroyedWhileTypingSavesNothing() {
    QTemporaryDir dir;
    // The window works on the folder directly, with no devices offered and a callback that does
    // nothing.
    auto window = std::make_unique<ModemDevicesWindow>(dir.path(), std::vector<SerialDeviceInfo>{},
                                                       [](int) {});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QLineEdit* device1 = window->findChild<QComboBox*>(ObjectNames::portDevice(1))->lineEdit();
    device1->setFocus();
    // Activation and focus arrive through the event loop, so the test waits for them before
    // typing.
    QTRY_VERIFY(device1->hasFocus());
    device1->selectAll();
    QTest::keyClicks(device1, QStringLiteral("/dev/ttyU"));
    // Destroys the window while the half-typed device is still uncommitted.
    window.reset();
    QCOMPARE(ProgramSettings::load(dir.path()).device(1), QString());
    QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Tarvok-Pro.ini"))));
}

// In "damaged", bytes after a relative path damage the file. In the folder row, no file is written
// and a folder takes its name after start-up.
void ModemSetupTest::damagedSettingsFileMeansStandard_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("damaged") << false << QByteArray("[Modem]\nCOM1=ttyACM0\n\xff\xfe\x01");
    QTest::newRow("unreadable: a folder by that name") << true << QByteArray();
}

// The program starts as usual, the ports mean their standard devices, and the window says
// why.
void ModemSetupTest::damagedSettingsFileMeansStandard() {
    QFETCH(bool, folder);
    QFETCH(QByteArray, ini);
    Program program(ini);
    // Made after the window is built, so every later read of the settings finds a folder in place
    // of the file.
    if (folder)
        QVERIFY(QDir(program.dir.path()).mkdir(ProgramSettings::kFileName));
    program.showOptions();
    QVERIFY(program.window->isVisible());
    // COM1 shows its standard device, /dev/ttyS0.
    QCOMPARE(program.comList()->itemData(0, Qt::ToolTipRole).toString(),
             QStringLiteral("/dev/ttyS0"));
    bool warned = false;
    // Only records whether the devices window shows the note on the damaged file, then closes it
    // so the click below returns.
    onModal([&warned](QWidget* window) {
        warned = window->findChild<QLabel*>(ObjectNames::kSettingsDamagedNote) != nullptr;
        window->close();
    });
    QTest::mouseClick(program.find<QAbstractButton>(ObjectNames::kModemDevicesButton),
                      Qt::LeftButton);
    QVERIFY(warned);
}

// A full QApplication, since the tests show windows and click widgets.
QTEST_MAIN(ModemSetupTest)
#include "ModemSetupTest.moc"
