// Which device a port means and where the tariff list comes from: the environment, the
// program's settings file in the data folder, or the standard, in that order; a settings
// file that cannot be trusted counts as absent.
#include "platform/ProgramSettings.h"
#include "platform/ProgramSettingsCache.h"
#include "platform/SerialDevice.h"
#include "platform/TariffListUrl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tarvok;

namespace {

// Writes bytes as the settings file, replacing any file there. A failing QVERIFY only returns from
// this helper, so the calling test goes on.
void writeIni(const QString& dir, const QByteArray& bytes) {
    QFile file(QDir(dir).filePath(ProgramSettings::kFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike.
QByteArray readIni(const QString& dir) {
    QFile file(QDir(dir).filePath(ProgramSettings::kFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot starts and ends with both variables unset, since either overrides the settings file
// and a value left by one row would decide the next.
class DeviceSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before every test function and every data row, and cleanup after them.
    void init() {
        qunsetenv("TARVOK_COM2");
        qunsetenv("TARVOK_UPDATE_URL");
    }
    void cleanup() { init(); }

    void portResolution_data();
    void portResolution();
    void choicesSurviveASaveAndALoad();
    void failedSaveKeepsTheFile();
    void tariffListAddress_data();
    void tariffListAddress();
    void journalChoice_data();
    void journalChoice();
    void callsChoice_data();
    void callsChoice();
    void addressBookAccount_data();
    void addressBookAccount();
    void changeOnDiskSeenAtTheNextDial_data();
    void changeOnDiskSeenAtTheNextDial();
};

void DeviceSettingsTest::portResolution_data() {
    QTest::addColumn<QByteArray>("ini"); // empty: no settings file
    QTest::addColumn<QByteArray>("env");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("damaged");

    // The source is compared as an int, and each expectation is built from the enum so the numbers
    // stay right.
    const int env = int(PortDevice::Source::Environment);
    const int file = int(PortDevice::Source::File);
    const int standard = int(PortDevice::Source::Standard);
    // Port 2's standard device is /dev/ttyS1 in every fallback row.
    QTest::newRow("no file") << QByteArray() << QByteArray() << "/dev/ttyS1" << standard << false;
    QTest::newRow("chosen in the file") << QByteArray("[Modem]\nCOM2=/dev/ttyACM0\n")
                                        << QByteArray() << "/dev/ttyACM0" << file << false;
    QTest::newRow("environment beats the file")
        << QByteArray("[Modem]\nCOM2=/dev/ttyACM0\n") << QByteArray("/dev/pts/7") << "/dev/pts/7"
        << env << false;
    // A choice for COM1 has no effect on port 2.
    QTest::newRow("another port's choice") << QByteArray("[Modem]\nCOM1=/dev/ttyACM0\n")
                                           << QByteArray() << "/dev/ttyS1" << standard << false;
    // An empty value means the standard and is not damage.
    QTest::newRow("empty choice is Standard")
        << QByteArray("[Modem]\nCOM2=\n") << QByteArray() << "/dev/ttyS1" << standard << false;
    // A relative path is refused, falls back to the standard, and marks the file damaged.
    QTest::newRow("relative path") << QByteArray("[Modem]\nCOM2=ttyACM0\n") << QByteArray()
                                   << "/dev/ttyS1" << standard << true;
    // The quoted value holds an escaped line end, which makes the path unusable.
    QTest::newRow("control character in the path")
        << QByteArray("[Modem]\nCOM2=\"/dev/tty\\nACM0\"\n") << QByteArray() << "/dev/ttyS1"
        << standard << true;
    // The length 22 is given because the literal holds zero bytes that would end a C string early.
    // Unlike the two rows around it, this file is not reported as damaged, yet still yields the
    // standard.
    QTest::newRow("binary garbage")
        << QByteArray("\xff\xfe\x00[Modem\x01\nCOM2=\x80\x81/\n\x00\x00", 22) << QByteArray()
        << "/dev/ttyS1" << standard << false;
    // Over 100 KiB the whole file is refused, although its first two lines are valid.
    QTest::newRow("far too large")
        << QByteArray("[Modem]\nCOM2=/dev/ttyACM0\n") + QByteArray(100 * 1024, ';') << QByteArray()
        << "/dev/ttyS1" << standard << true;
}

// A damaged file must never stop the start or send the dial to a strange place: the port
// falls back to its standard device.
void DeviceSettingsTest::portResolution() {
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, env);
    QFETCH(QString, device);
    QFETCH(int, source);
    QFETCH(bool, damaged);

    QTemporaryDir dir;
    // An empty ini column means no file is written at all.
    if (!ini.isEmpty())
        writeIni(dir.path(), ini);
    if (!env.isEmpty())
        qputenv("TARVOK_COM2", env);
    const PortDevice resolved = ResolveSerialDevice(2, dir.path());
    QCOMPARE(resolved.device, device);
    QCOMPARE(int(resolved.source), source);
    // The variable's name is recorded only when the environment decided.
    if (resolved.source == PortDevice::Source::Environment)
        QCOMPARE(resolved.variable, QStringLiteral("TARVOK_COM2"));
    // A separate load of the same folder tells whether the file counted as damaged.
    QCOMPARE(ProgramSettings::load(dir.path()).wasDamaged(), damaged);
}

// A path with a comma, a semicolon and blanks must survive the file's quoting. So must an address
// whose query holds ";", which an INI file reads as a comment.
void DeviceSettingsTest::choicesSurviveASaveAndALoad() {
    QTemporaryDir dir;
    ProgramSettings settings;
    settings.setDevice(1, QStringLiteral("/dev/serial/by-id/usb-U.S._Robotics,_Modem;1 a"));
    settings.setDevice(3, QStringLiteral("/dev/ttyUSB0"));
    // Not an absolute path, so setDevice refuses it and device(4) stays empty before and after the
    // save.
    settings.setDevice(4, QStringLiteral("kein Pfad")); // refused: stays Standard
    settings.setTariffListUrl(QUrl(QStringLiteral("https://tarife.example.de/t.csv?a=1;b=2")));
    FileError error;
    QVERIFY(settings.save(dir.path(), &error));

    const ProgramSettings loaded = ProgramSettings::load(dir.path());
    QVERIFY(!loaded.wasDamaged());
    // All four ports are compared, including port 2, which was never set.
    for (int port = 1; port <= 4; ++port)
        QCOMPARE(loaded.device(port), settings.device(port));
    QCOMPARE(loaded.device(4), QString());
    QCOMPARE(loaded.tariffListUrl(), settings.tariffListUrl());
    // SerialDeviceForPort reads the saved file, not the object in memory.
    QCOMPARE(SerialDeviceForPort(3, dir.path()), QStringLiteral("/dev/ttyUSB0"));

    // A second save replaces the file at once, also within the same millisecond.
    settings.setDevice(3, QStringLiteral("/dev/ttyUSB1"));
    QVERIFY(settings.save(dir.path(), &error));
    // This fails if the first reading were still served, for instance because both writes share
    // one time stamp.
    QCOMPARE(SerialDeviceForPort(3, dir.path()), QStringLiteral("/dev/ttyUSB1"));
}

// The old file must stay byte for byte when a save fails, and the error must name the settings
// file, not the temporary one.
void DeviceSettingsTest::failedSaveKeepsTheFile() {
    QTemporaryDir dir;
    writeIni(dir.path(), "[Modem]\nCOM1=/dev/ttyACM0\n");
    // A folder in the way of the temporary file makes the write fail, also for root.
    QVERIFY(QDir(dir.path()).mkpath(ProgramSettings::kFileName + QStringLiteral(".tarvok-tmp")));
    ProgramSettings settings;
    settings.setDevice(1, QStringLiteral("/dev/ttyUSB0"));
    FileError error;
    QVERIFY(!settings.save(dir.path(), &error));
    QCOMPARE(error.kind, FileError::Kind::WriteFailed);
    QCOMPARE(error.fileName, ProgramSettings::kFileName);
    QCOMPARE(readIni(dir.path()), QByteArray("[Modem]\nCOM1=/dev/ttyACM0\n"));
}

void DeviceSettingsTest::tariffListAddress_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("env");
    // Built from BuiltInTariffListUrl in tariffListAddress, so these rows need not know the
    // built-in address.
    QTest::addColumn<QString>("expected"); // empty: the built-in address

    QTest::newRow("nothing set") << QByteArray() << QByteArray() << "";
    QTest::newRow("https in the file")
        << QByteArray("[Update]\nTariffListUrl=https://tarife.example.de/t.csv\n") << QByteArray()
        << "https://tarife.example.de/t.csv";
    // The environment wins even with plain http to this machine.
    QTest::newRow("environment beats the file")
        << QByteArray("[Update]\nTariffListUrl=https://tarife.example.de/t.csv\n")
        << QByteArray("http://127.0.0.1:8000/t.csv") << "http://127.0.0.1:8000/t.csv";
    // Only http and https with a host are taken; anything else falls back to the built-in address.
    QTest::newRow("ftp refused") << QByteArray("[Update]\nTariffListUrl=ftp://example.de/t.csv\n")
                                 << QByteArray() << "";
    QTest::newRow("file refused") << QByteArray("[Update]\nTariffListUrl=file:///etc/passwd\n")
                                  << QByteArray() << "";
    QTest::newRow("no host refused")
        << QByteArray("[Update]\nTariffListUrl=http:///t.csv\n") << QByteArray() << "";
}

void DeviceSettingsTest::tariffListAddress() {
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, env);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    if (!ini.isEmpty())
        writeIni(dir.path(), ini);
    if (!env.isEmpty())
        qputenv("TARVOK_UPDATE_URL", env);
    QCOMPARE(TariffListUrl(dir.path()),
             expected.isEmpty() ? BuiltInTariffListUrl() : QUrl(expected));
}

// Journal defaults are off, and 0 keep days means kept for ever. A bad value falls back to its
// default, marks the file damaged, and leaves the other key of the section as read.
void DeviceSettingsTest::journalChoice_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("keepDays");
    QTest::addColumn<bool>("damaged");

    QTest::newRow("nothing set: off, kept for ever") << QByteArray() << false << 0 << false;
    QTest::newRow("on, 30 days") << QByteArray("[Journal]\nEnabled=true\nKeepDays=30\n") << true
                                 << 30 << false;
    QTest::newRow("off written") << QByteArray("[Journal]\nEnabled=false\n") << false << 0 << false;
    // Only the words true and false count; "1" is refused.
    QTest::newRow("neither true nor false")
        << QByteArray("[Journal]\nEnabled=1\n") << false << 0 << true;
    QTest::newRow("negative days")
        << QByteArray("[Journal]\nEnabled=true\nKeepDays=-1\n") << true << 0 << true;
    // A number too large for the range is refused like a negative one.
    QTest::newRow("days beyond a century")
        << QByteArray("[Journal]\nKeepDays=99999999999\n") << false << 0 << true;
}

void DeviceSettingsTest::journalChoice() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, enabled);
    QFETCH(int, keepDays);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    if (!ini.isEmpty())
        writeIni(dir.path(), ini);
    // Not const, since a device is set before the save.
    ProgramSettings settings = ProgramSettings::load(dir.path());
    QCOMPARE(settings.journalEnabled(), enabled);
    QCOMPARE(settings.journalKeepDays(), keepDays);
    QCOMPARE(settings.wasDamaged(), damaged);

    // What is read is written back, beside the other choices.
    settings.setDevice(2, QStringLiteral("/dev/ttyACM0"));
    FileError error;
    QVERIFY(settings.save(dir.path(), &error));
    const ProgramSettings loaded = ProgramSettings::load(dir.path());
    QCOMPARE(loaded.journalEnabled(), enabled);
    QCOMPARE(loaded.journalKeepDays(), keepDays);
    QCOMPARE(loaded.device(2), QStringLiteral("/dev/ttyACM0"));
}

// Caller-ID defaults are no monitoring and AT+VCID=1. A refused command falls back to that default
// and marks the file damaged.
void DeviceSettingsTest::callsChoice_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("monitor");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("damaged");

    QTest::newRow("nothing set: off, +VCID") << QByteArray() << false << "AT+VCID=1" << false;
    QTest::newRow("on, #CID") << QByteArray("[Calls]\nMonitor=true\nCallerIdCommand=AT#CID=1\n")
                              << true << "AT#CID=1" << false;
    QTest::newRow("a second command after a blank")
        << QByteArray("[Calls]\nCallerIdCommand=AT+VCID=1 S0=1\n") << false << "AT+VCID=1 S0=1"
        << false;
    // Whatever would take the line is no caller-ID command: the program never answers.
    // (Quoted, since an INI file's ";" begins a comment.)
    for (const char* takesTheLine : {"ATA", "ATS0=1A", "AT+VCID=1;A", "ATDT0891234567", "ATH1",
                                     "AT O", "at+vcid=1; a", "AT#CID=1;H1"})
        QTest::addRow("refused: %s", takesTheLine)
            << QByteArray("[Calls]\nCallerIdCommand=\"") + takesTheLine + "\"\n"
            << false << "AT+VCID=1" << true;
    // The INI file's doubled backslash is read as one. H0, &D2 and %C0 contain letters of commands
    // that take the line but are accepted here.
    QTest::newRow("settings that only look alike")
        << QByteArray("[Calls]\nCallerIdCommand=AT&D2%C0\\\\N0+VCID=1H0\n") << false
        << "AT&D2%C0\\N0+VCID=1H0" << false;
    QTest::newRow("not a modem command")
        << QByteArray("[Calls]\nCallerIdCommand=rm -rf\n") << false << "AT+VCID=1" << true;
    // The escaped CR would start a second command, ATD0, so the whole value is refused.
    QTest::newRow("a line end inside")
        << QByteArray("[Calls]\nCallerIdCommand=\"AT+VCID=1\\rATD0\"\n") << false << "AT+VCID=1"
        << true;
    QTest::newRow("beyond ASCII") << QByteArray("[Calls]\nCallerIdCommand=AT+VCID=\xc3\xa4\n")
                                  << false << "AT+VCID=1" << true;
}

void DeviceSettingsTest::callsChoice() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, monitor);
    QFETCH(QString, command);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    if (!ini.isEmpty())
        writeIni(dir.path(), ini);
    const ProgramSettings settings = ProgramSettings::load(dir.path());
    QCOMPARE(settings.callsMonitor(), monitor);
    QCOMPARE(settings.callerIdCommand(), command);
    QCOMPARE(settings.wasDamaged(), damaged);

    FileError error;
    // Refused values were already replaced by their defaults, so the file this writes loads
    // without damage.
    QVERIFY(settings.save(dir.path(), &error));
    const ProgramSettings loaded = ProgramSettings::load(dir.path());
    QCOMPARE(loaded.callsMonitor(), monitor);
    QCOMPARE(loaded.callerIdCommand(), command);
    QVERIFY(!loaded.wasDamaged());
}

// Only section AddressBook-3 is written, so the other lists must stay unconnected. A certificate
// pin has 64 characters here; "abc" is too short.
void DeviceSettingsTest::addressBookAccount_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("damaged");

    const QByteArray pin(64, 'a');
    QTest::newRow("none") << QByteArray() << false << false;
    // The name is quoted because it holds a comma, and it holds a non-ASCII letter.
    QTest::newRow("https, a name with a comma, a pin")
        << "[AddressBook-3]\nUrl=https://dav.example.org/alice/contacts/\nUser=alice\n"
           "Name=\"B\xc3\xbcro, alle\"\nCertificate=" +
               pin + "\n"
        << true << false;
    // Plain http is accepted for 127.0.0.1.
    QTest::newRow("plain http to this machine")
        << QByteArray("[AddressBook-3]\nUrl=http://127.0.0.1:5232/alice/contacts/\nUser=a\n")
        << true << false;
    // An address that is not http or https leaves the list unconnected and the file damaged.
    QTest::newRow("no web address")
        << QByteArray("[AddressBook-3]\nUrl=file:///etc/passwd\nUser=a\n") << false << true;
    QTest::newRow("a pin cut short")
        << QByteArray("[AddressBook-3]\nUrl=https://dav.example.org/\nUser=a\nCertificate=abc\n")
        << false << true;
    QTest::newRow("a control character in the user")
        << QByteArray("[AddressBook-3]\nUrl=https://dav.example.org/\nUser=\"a\\tb\"\n") << false
        << true;
}

// What is read is written back as it was; what is not acceptable leaves the list unconnected.
void DeviceSettingsTest::addressBookAccount() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, connected);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    if (!ini.isEmpty())
        writeIni(dir.path(), ini);
    const ProgramSettings settings = ProgramSettings::load(dir.path());
    QCOMPARE(settings.addressBook(3).connected(), connected);
    QCOMPARE(settings.wasDamaged(), damaged);
    // Ports 1, 2 and 4 have no section, so nothing may leak into them from section 3.
    for (const int other : {1, 2, 4})
        QVERIFY(!settings.addressBook(other).connected());

    FileError error;
    QVERIFY(settings.save(dir.path(), &error));
    const ProgramSettings loaded = ProgramSettings::load(dir.path());
    // Compares the whole account, so every field must survive the save and the load unchanged.
    QCOMPARE(loaded.addressBook(3), settings.addressBook(3));
    QVERIFY(!loaded.wasDamaged());
}

void DeviceSettingsTest::changeOnDiskSeenAtTheNextDial_data() {
    QTest::addColumn<QByteArray>("after"); // empty: the file is removed
    QTest::addColumn<bool>("byRename");
    QTest::addColumn<QString>("device");
    // stampTells false: the trusting cache is not checked, because a same-size rewrite in place
    // may show no stamp change within one clock tick.
    QTest::addColumn<bool>("stampTells"); // size or identity differ, whatever the clock

    // The first dial reads "[Modem]\nCOM2=/dev/ttyACM0\n".
    QTest::newRow("same size, in place")
        << QByteArray("[Modem]\nCOM2=/dev/ttyACM1\n") << false << "/dev/ttyACM1" << false;
    // Renaming a new file over the old one changes its identity even at the same size.
    QTest::newRow("same size, renamed over it")
        << QByteArray("[Modem]\nCOM2=/dev/ttyACM2\n") << true << "/dev/ttyACM2" << true;
    QTest::newRow("longer") << QByteArray("[Modem]\nCOM2=/dev/ttyUSB10\n") << false
                            << "/dev/ttyUSB10" << true;
    // A relative path now: the next dial falls back to the standard.
    QTest::newRow("damaged now") << QByteArray("[Modem]\nCOM2=ttyACM0\n") << false << "/dev/ttyS1"
                                 << true;
    // A removed file also means the standard.
    QTest::newRow("removed") << QByteArray() << false << "/dev/ttyS1" << true;
}

// The settings are read once and kept; a file changed by hand or by another program while
// it runs is still what the next dial uses, at once, even a rewrite of the same size within
// one tick of the file clock. Once a file has aged the cache trusts its stamps alone; a
// cache that trusts them at once must still see every change the stamps show.
void DeviceSettingsTest::changeOnDiskSeenAtTheNextDial() {
    QFETCH(QByteArray, after);
    QFETCH(bool, byRename);
    QFETCH(QString, device);
    QFETCH(bool, stampTells);

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(ProgramSettings::kFileName);
    writeIni(dir.path(), "[Modem]\nCOM2=/dev/ttyACM0\n");
    // A cache of its own that trusts file stamps at once, with zero delay. It is read before the
    // change so that it holds the old settings.
    ProgramSettingsCache trusting(std::chrono::nanoseconds(0));
    // Both readings see the first file, so each later comparison tests whether a change was
    // noticed.
    QCOMPARE(ResolveSerialDevice(2, dir.path()).device, QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(trusting.settings(dir.path()).device(2), QStringLiteral("/dev/ttyACM0"));

    if (after.isEmpty()) {
        QVERIFY(QFile::remove(path));
    } else if (byRename) {
        // Writing a draft and renaming it over the file gives the path a new file of the same
        // size.
        const QString draft = QDir(dir.path()).filePath(QStringLiteral("draft.ini"));
        QFile file(draft);
        // The size check makes sure the draft holds the whole text before it replaces the file.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(after) == after.size());
        file.close();
        QVERIFY(std::rename(qPrintable(draft), qPrintable(path)) == 0);
    } else {
        writeIni(dir.path(), after);
    }
    // ResolveSerialDevice must see every change, including a same-size rewrite in place.
    QCOMPARE(ResolveSerialDevice(2, dir.path()).device, device);
    if (stampTells) {
        const QString trusted = trusting.settings(dir.path()).device(2);
        // The cache reports an empty device when the file is gone or damaged. That empty value
        // stands for port 2's standard device, /dev/ttyS1.
        QCOMPARE(trusted.isEmpty() ? QStringLiteral("/dev/ttyS1") : trusted, device);
    }
}

// No widgets are needed, so no GUI application is created.
QTEST_GUILESS_MAIN(DeviceSettingsTest)
#include "DeviceSettingsTest.moc"
