/*
 * Runs the modem check and the device window for the options page. TestModem makes the caller-ID
 * monitor let go of the port, then runs a ModemCheck with a modal ModemTestWindow. The window
 * closes when the check finishes or the user cancels. The monitor then resumes and a message is
 * shown whose kind depends on the outcome. ShowDevices opens ModemDevicesWindow with a test
 * callback that runs TestModem over that window, and passes settingsSaved on.
 */
#include "ui/dialling/ModemSetup.h"

#include "dial/ModemCheck.h"
#include "dial/PortHolder.h"
#include "texts/ModemProblemText.h"
#include "ui/dialling/ModemDevicesWindow.h"
#include "ui/dialling/ModemTestWindow.h"
#include "ui/widgets/MessageBox.h"

namespace tarvok {

// Parented to the window, so it is destroyed with it.
ModemSetup::ModemSetup(AppState& state, SerialPort* port, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_port(port)
    , m_window(window) {}

void ModemSetup::TestModem(int port, QWidget* parent) {
    // m_running blocks a second test while one is running. This applies, for example, to a press
    // in the device window during the test's event loop. Ports outside 1..4 are ignored.
    if (!m_port || m_running || port < 1 || port > 4)
        return;
    m_running = true;
    QWidget* owner = parent ? parent : m_window;

    // The caller-ID monitor lets go of the port for the test and takes it back after it.
    if (m_holder)
        m_holder->release();
    ModemCheck check(*m_port);
    ModemCheck::Result result;
    ModemTestWindow window(port, owner);
    connect(&window, &ModemTestWindow::cancelRequested, &check, &ModemCheck::cancel);
    connect(&check, &ModemCheck::finished, &window,
            [&result, &window](const ModemCheck::Result& end) {
                result = end;
                window.finish();
            });
    check.start(port);
    {
        ModalBusyScope busy(m_state);
        // exec runs only while the check is still running; a check that ended during start shows
        // no window.
        if (check.isRunning())
            window.exec();
    }
    // However the window went, the port is closed by the time it is gone.
    check.cancel();
    // Cleared only after the port is closed, so a new test cannot start on a port still in use.
    m_running = false;
    if (m_holder)
        m_holder->resume();

    const QString text = ModemCheckText(port, result);
    // No text for this result means no message is shown.
    if (text.isEmpty())
        return;
    // Answered gives an information box, Silent and Error give a warning, and every other outcome
    // gives a critical box.
    switch (result.outcome) {
    case ModemCheck::Outcome::Answered:
        MessageBox::information(owner, MessageBox::kTitle, text);
        break;
    case ModemCheck::Outcome::Silent:
    case ModemCheck::Outcome::Error:
        MessageBox::exclamation(owner, MessageBox::kTitle, text);
        break;
    default:
        MessageBox::critical(owner, MessageBox::kTitle, text);
        break;
    }
}

void ModemSetup::ShowDevices(QWidget* parent) {
    ModemDevicesWindow* window = nullptr;
    // window is captured by reference and set once the device window exists, so a test started
    // from it puts its boxes over that window.
    const auto test = [this, &window](int port) { TestModem(port, window); };
    ModemDevicesWindow devices(m_state.dataDir, AvailableSerialDevices(),
                               m_port ? ModemDevicesWindow::TestModem(test)
                                      : ModemDevicesWindow::TestModem(),
                               parent ? parent : m_window);
    window = &devices;
    connect(&devices, &ModemDevicesWindow::settingsSaved, this, &ModemSetup::settingsSaved);
    ModalBusyScope busy(m_state);
    devices.exec();
}

} // namespace tarvok
