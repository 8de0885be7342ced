/*
 * Builds a modal window that edits a ProgramSettings copy read from dataDir. It has one editable
 * device box for each of COM1 to COM4, a tariff-list address field and a group for incoming calls.
 * Each choice handler compares the new value with the stored one, checks it, puts it into
 * m_settings and calls save. A failed save restores the earlier value in both the settings and the
 * widget, so the window shows what the file holds. settingsSaved is emitted after each successful
 * write. fillDevices rebuilds a port's box from "Standard", the device list given at construction
 * and any saved device missing from that list.
 */
#include "ui/dialling/ModemDevicesWindow.h"

#include "platform/ProgramSettingsCache.h"
#include "platform/SerialDevice.h"
#include "platform/TariffListUrl.h"
#include "texts/CallerTexts.h"
#include "texts/FileErrorText.h"
#include "ui/ObjectNames.h"
#include "ui/widgets/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

// Suffix for a saved device that SerialDevicePresent does not find among the available devices.
const QString kNotConnected = QStringLiteral("nicht angeschlossen");

// Path, then " - description" and " (manufacturer)" when present; path "/dev/ttyUSB0" with
// description "D" and manufacturer "M" gives "/dev/ttyUSB0 - D (M)".
QString DeviceCaption(const SerialDeviceInfo& device) {
    QString caption = device.path;
    if (!device.description.isEmpty())
        caption += QStringLiteral(" - ") + device.description;
    if (!device.manufacturer.isEmpty())
        caption += QStringLiteral(" (%1)").arg(device.manufacturer);
    return caption;
}

} // namespace

ModemDevicesWindow::ModemDevicesWindow(const QString& dataDir,
                                       std::vector<SerialDeviceInfo> available, TestModem testModem,
                                       QWidget* parent)
    : QDialog(parent)
    , m_dataDir(dataDir)
    , m_available(std::move(available))
    , m_testModem(std::move(testModem))
    , m_settings(CurrentProgramSettings(dataDir)) {
    setObjectName(ObjectNames::kModemDevicesWindow);
    setWindowTitle(QStringLiteral("Modem-Anschlüsse"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    // The note is added above the grid only when the settings file was found damaged on reading.
    if (m_settings.wasDamaged()) {
        auto* damaged = new QLabel(
            QStringLiteral("Die Datei %1 ist beschädigt oder nicht lesbar; es gilt überall "
                           "„Standard“, bis Sie hier etwas auswählen.")
                .arg(ProgramSettings::kFileName),
            this);
        damaged->setObjectName(ObjectNames::kSettingsDamagedNote);
        damaged->setWordWrap(true);
        layout->addWidget(damaged);
    }
    // Column 1 holds the device boxes and the address field, so it takes the extra width.
    m_grid->setColumnStretch(1, 1);
    layout->addLayout(m_grid);
    // Each port takes two grid rows, rows 0 to 7 for COM1 to COM4; addUrlRow then starts at
    // rowCount.
    for (int port = 1; port <= 4; ++port)
        addPortRow(port);
    addUrlRow();
    layout->addWidget(makeCallsGroup());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("&Schließen"));
    close->setObjectName(ObjectNames::kModemDevicesClose);
    // Enter takes a typed path or address; it must not close the window as well.
    close->setAutoDefault(false);
    close->setDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// A window destroyed while open (the program ends with it in front) loses the focus of its
// text boxes on the way; what was half typed there is no choice to save, and the members
// a choice would use are gone by then.
ModemDevicesWindow::~ModemDevicesWindow() {
    for (QComboBox* devices : m_devices)
        if (devices && devices->lineEdit())
            devices->lineEdit()->disconnect(this);
    if (m_url)
        m_url->disconnect(this);
    if (m_callerIdCommand)
        m_callerIdCommand->disconnect(this);
}

void ModemDevicesWindow::addPortRow(int port) {
    QGridLayout* grid = m_grid;
    // Port 3, for example, puts its box on row 4 and its note on row 5.
    const int row = (port - 1) * 2;
    auto* label = new QLabel(QStringLiteral("COM%1").arg(port), this);
    auto* devices = new QComboBox(this);
    devices->setObjectName(ObjectNames::portDevice(port));
    devices->setEditable(true);
    // Typed text is never added as an item; chooseDevice reads currentText and decides what it
    // means.
    devices->setInsertPolicy(QComboBox::NoInsert);
    // Named by the device shown, labelled by the port; the description says what for.
    devices->setAccessibleDescription(QStringLiteral("Gerät für COM%1").arg(port));
    devices->setMinimumContentsLength(32);
    label->setBuddy(devices);
    m_devices[size_t(port - 1)] = devices;

    auto* test = new QPushButton(QStringLiteral("Modem testen"), this);
    test->setObjectName(ObjectNames::portModemTest(port));
    test->setAccessibleName(QStringLiteral("Modem an COM%1 testen").arg(port));
    test->setAutoDefault(false);
    // Without a TestModem callback the button is disabled, so the lambda below never calls an
    // empty function.
    test->setEnabled(bool(m_testModem));
    connect(test, &QPushButton::clicked, this, [this, port] { m_testModem(port); });

    auto* note = new QLabel(this);
    note->setObjectName(ObjectNames::portDeviceNote(port));
    note->setWordWrap(true);
    m_notes[size_t(port - 1)] = note;

    grid->addWidget(label, row, 0);
    grid->addWidget(devices, row, 1);
    grid->addWidget(test, row, 2);
    grid->addWidget(note, row + 1, 1, 1, 2);

    // The box is filled before the signals are connected, so its first selection does not run
    // chooseDevice.
    fillDevices(port);
    // A pick from the list and the end of typing both arrive here; when both fire, the second call
    // finds the value already stored and only refills the box.
    connect(devices, &QComboBox::activated, this, [this, port] { chooseDevice(port); });
    connect(devices->lineEdit(), &QLineEdit::editingFinished, this,
            [this, port] { chooseDevice(port); });
}

// "Standard", the devices present now, and a chosen one that is not there now, marked.
void ModemDevicesWindow::fillDevices(int port) {
    QComboBox* devices = m_devices[size_t(port - 1)];
    // Signals are blocked during the rebuild, so clearing and refilling the box emits nothing.
    const QSignalBlocker quiet(devices);
    devices->clear();
    // The "Standard" item carries an empty path, which stands for the standard device.
    devices->addItem(QStringLiteral("Standard (%1)").arg(StandardSerialDevice(port)), QString());
    for (const SerialDeviceInfo& device : m_available)
        devices->addItem(DeviceCaption(device), device.path);
    const QString chosen = m_settings.device(port);
    // A saved device that none of the available devices matches is added as its own item. It is
    // captioned with the bare path when SerialDevicePresent still finds it, and marked not
    // connected otherwise.
    if (!chosen.isEmpty() && devices->findData(chosen) < 0) {
        const QString caption = SerialDevicePresent(chosen, m_available)
                                    ? chosen
                                    : chosen + QStringLiteral(" - ") + kNotConnected;
        devices->addItem(caption, chosen);
    }
    // When findData finds nothing it returns -1, and the box falls back to item 0, "Standard".
    devices->setCurrentIndex(std::max(0, devices->findData(chosen)));
    showNote(port);
}

// A pick from the list, or a path typed by hand.
void ModemDevicesWindow::chooseDevice(int port) {
    QComboBox* devices = m_devices[size_t(port - 1)];
    const QString text = devices->currentText().trimmed();
    // A caption typed or picked in full maps to that item's path, so picking "Standard (…)" gives
    // the empty path; any other text is taken as a path itself.
    const int index = devices->findText(text);
    const QString device = index >= 0 ? devices->itemData(index).toString() : text;
    // An unchanged choice is not saved; the refill puts the box back to the stored value's
    // caption.
    if (device == m_settings.device(port))
        return fillDevices(port);
    // The empty path is always accepted, since it means "Standard"; any other path must pass
    // isAcceptableDevice.
    if (!device.isEmpty() && !ProgramSettings::isAcceptableDevice(device)) {
        MessageBox::exclamation(this, MessageBox::kTitle,
                                QStringLiteral("„%1“ ist kein Gerätepfad. Bitte geben Sie den "
                                               "vollständigen Pfad an, zum Beispiel "
                                               "/dev/ttyACM0.")
                                    .arg(text));
        return fillDevices(port);
    }
    const QString before = m_settings.device(port);
    m_settings.setDevice(port, device);
    if (!save())
        m_settings.setDevice(port, before);
    // Refilled after a save, failed or not, so the box shows whatever m_settings now holds.
    fillDevices(port);
}

void ModemDevicesWindow::showNote(int port) {
    // Resolves the device as it would be used for dialling, to tell whether an environment
    // variable overrides the choice; only that case gets a note.
    const PortDevice resolved = ResolveSerialDevice(port, m_dataDir);
    QString note;
    if (resolved.source == PortDevice::Source::Environment)
        note = QStringLiteral("Die Umgebungsvariable %1 legt das Gerät fest: %2")
                   .arg(resolved.variable, resolved.device);
    QLabel* label = m_notes[size_t(port - 1)];
    label->setText(note);
    label->setVisible(!note.isEmpty());
    m_devices[size_t(port - 1)]->setAccessibleDescription(note);
}

void ModemDevicesWindow::addUrlRow() {
    QGridLayout* grid = m_grid;
    // The row after the four port rows, which is row 8.
    const int row = grid->rowCount();
    auto* label = new QLabel(QStringLiteral("Adresse der Tarifliste"), this);
    m_url = new QLineEdit(m_settings.tariffListUrl().toString(), this);
    m_url->setObjectName(ObjectNames::kTariffListUrl);
    m_url->setAccessibleName(QStringLiteral("Adresse der Tarifliste"));
    // With the field empty, the placeholder shows the built-in address that then applies.
    m_url->setPlaceholderText(BuiltInTariffListUrl().toString());
    label->setBuddy(m_url);
    m_urlNote = new QLabel(this);
    m_urlNote->setObjectName(ObjectNames::kTariffListUrlNote);
    m_urlNote->setWordWrap(true);
    // A non-empty override is shown under the field with its value.
    const QString variable = TariffListUrlOverride();
    m_urlNote->setText(variable.isEmpty()
                           ? QString()
                           : QStringLiteral("Die Umgebungsvariable TARVOK_UPDATE_URL legt die "
                                            "Adresse fest: %1")
                                 .arg(variable));
    m_urlNote->setVisible(!variable.isEmpty());
    grid->addWidget(label, row, 0);
    grid->addWidget(m_url, row, 1, 1, 2);
    grid->addWidget(m_urlNote, row + 1, 1, 1, 2);
    connect(m_url, &QLineEdit::editingFinished, this, &ModemDevicesWindow::chooseUrl);
}

// Empty means the built-in address; anything else must be an http or https address.
void ModemDevicesWindow::chooseUrl() {
    const QString text = m_url->text().trimmed();
    // Strict parsing makes malformed text an invalid URL, which isAcceptableTariffListUrl then
    // rejects.
    const QUrl url(text, QUrl::StrictMode);
    // Text naming the stored address changes nothing and writes nothing.
    if (url == m_settings.tariffListUrl())
        return;
    if (!text.isEmpty() && !ProgramSettings::isAcceptableTariffListUrl(url)) {
        MessageBox::exclamation(this, MessageBox::kTitle,
                                QStringLiteral("Die Adresse der Tarifliste muss mit http:// oder "
                                               "https:// beginnen und einen Rechner nennen, zum "
                                               "Beispiel https://tarife.example.de/ttarif.csv."));
        // After a refused address the field goes back to the stored one.
        m_url->setText(m_settings.tariffListUrl().toString());
        return;
    }
    const QUrl before = m_settings.tariffListUrl();
    // Empty text stores an empty URL, which stands for the built-in address.
    m_settings.setTariffListUrl(text.isEmpty() ? QUrl() : url);
    if (!save()) {
        m_settings.setTariffListUrl(before);
        m_url->setText(before.toString());
    }
}

// "Eingehende Anrufe": the port chosen on the options page is watched for callers.
QWidget* ModemDevicesWindow::makeCallsGroup() {
    auto* group = new QGroupBox(QStringLiteral("Eingehende Anrufe"), this);
    group->setObjectName(ObjectNames::kCallsGroup);
    m_callsMonitor = new QCheckBox(QStringLiteral("&Anrufe anzeigen"), group);
    m_callsMonitor->setObjectName(ObjectNames::kCallsMonitor);
    m_callsMonitor->setChecked(m_settings.callsMonitor());
    auto* label = new QLabel(QStringLiteral("&Befehl für die Rufnummernanzeige"), group);
    m_callerIdCommand = new QLineEdit(m_settings.callerIdCommand(), group);
    m_callerIdCommand->setObjectName(ObjectNames::kCallerIdCommand);
    m_callerIdCommand->setAccessibleName(QStringLiteral("Befehl für die Rufnummernanzeige"));
    // The field takes at most 64 characters.
    m_callerIdCommand->setMaxLength(64);
    label->setBuddy(m_callerIdCommand);

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_callsMonitor, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_callerIdCommand, 1, 1);
    grid->setColumnStretch(1, 1);
    // A toggle is saved at once. If the save fails, the setting and the checkbox are put back,
    // with signals blocked so that undoing the tick does not run this lambda again.
    connect(m_callsMonitor, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.setCallsMonitor(on);
        if (!save()) {
            m_settings.setCallsMonitor(!on);
            const QSignalBlocker quiet(m_callsMonitor);
            m_callsMonitor->setChecked(!on);
        }
    });
    connect(m_callerIdCommand, &QLineEdit::editingFinished, this,
            &ModemDevicesWindow::chooseCallerIdCommand);
    return group;
}

// Sent to the modem exactly as typed: only what cannot take the line is taken.
void ModemDevicesWindow::chooseCallerIdCommand() {
    // Not trimmed: spaces are part of the command as typed.
    const QString command = m_callerIdCommand->text();
    const QString before = m_settings.callerIdCommand();
    if (command == before)
        return;
    // A command that setCallerIdCommand refuses is not saved, and the field goes back to the
    // previous command.
    if (!m_settings.setCallerIdCommand(command)) {
        MessageBox::exclamation(this, MessageBox::kTitle, kCallerIdCommandRefusedText);
        m_callerIdCommand->setText(before);
        return;
    }
    if (!save()) {
        m_settings.setCallerIdCommand(before);
        m_callerIdCommand->setText(before);
    }
}

// Writes m_settings to dataDir. A failure shows the file error and returns false, so every caller
// can put the previous value back.
bool ModemDevicesWindow::save() {
    FileError error;
    if (m_settings.save(m_dataDir, &error)) {
        emit settingsSaved();
        return true;
    }
    MessageBox::critical(this, MessageBox::kTitle,
                         FileErrorText(error) +
                             QStringLiteral("\nDie Auswahl gilt nicht; es bleibt bei der "
                                            "bisherigen."));
    return false;
}

} // namespace tarvok
