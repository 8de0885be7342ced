#include "dial/calls/CallMonitor.h"

namespace tarvok {

CallMonitor::CallMonitor(SerialPort& port, QObject* parent)
    : QObject(parent)
    , m_port(port) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &CallMonitor::tryOpen);
    connect(&m_port, &SerialPort::readyRead, this, &CallMonitor::onReadyRead);
    connect(&m_port, &SerialPort::failed, this, &CallMonitor::onPortFailed);
}

CallMonitor::~CallMonitor() {
    stop();
}

void CallMonitor::configure(bool on, int portNumber, const QByteArray& command) {
    if (on == m_on && portNumber == m_portNumber && command == m_command)
        return;
    stop();
    m_on = on;
    m_portNumber = portNumber;
    m_command = command;
    if (m_on && !m_paused)
        tryOpen();
}

void CallMonitor::stop() {
    m_retry.stop();
    if (m_on && !m_paused && m_port.isOpen())
        m_port.close();
    m_on = false;
}

void CallMonitor::tryOpen() {
    if (!m_on || m_paused)
        return;
    if (!m_port.isOpen() && !m_port.open(m_portNumber)) {
        emit portUnavailable(m_port.lastOpenFailure(), m_port.lastDevice());
        m_retry.start();
        return;
    }
    if (!m_port.write(m_command + '\r')) {
        if (m_port.isOpen())
            m_port.close();
        emit portUnavailable(SerialPort::OpenFailure::Missing, m_port.lastDevice());
        m_retry.start();
        return;
    }
    emit listening();
}

void CallMonitor::onReadyRead() {
    if (!m_on || m_paused || !m_port.isOpen())
        return;
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit bytesReceived(bytes);
}

// The device went away (unplugged, or the read failed): wait for it without a message box.
void CallMonitor::onPortFailed() {
    if (!m_on || m_paused)
        return;
    emit portUnavailable(SerialPort::OpenFailure::Missing, m_port.lastDevice());
    m_retry.start();
}

bool CallMonitor::shareForDial(int portNumber) {
    if (!m_on)
        return false;
    // What the modem said before the dial is still the monitor's; the dial's answer begins
    // with the dial.
    onReadyRead();
    m_paused = true;
    m_retry.stop();
    if (portNumber == m_portNumber && m_port.isOpen())
        return true;
    if (m_port.isOpen())
        m_port.close();
    return false;
}

void CallMonitor::release() {
    if (!m_on)
        return;
    onReadyRead();
    m_paused = true;
    m_retry.stop();
    if (m_port.isOpen())
        m_port.close();
}

void CallMonitor::resume() {
    if (!m_paused)
        return;
    m_paused = false;
    // Opened again where the dial or test closed it, and the caller ID switched on again:
    // some modems forget it with the call.
    tryOpen();
}

} // namespace tarvok
