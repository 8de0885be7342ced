#pragma once

#include "dial/PortHolder.h"
#include "dial/SerialPort.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace tarvok {

// Keeps the modem's port open while incoming calls are shown: opens it at 2400,n,8,1,
// switches the caller ID on with the user's command line and hands on every byte the modem
// says. A port that goes away, is in use or not permitted is tried again every 2 s, and the
// command is sent again whenever the port comes back. It never answers a call and never
// takes the line off-hook: the only bytes it writes are the caller-ID command and its CR.
class CallMonitor : public QObject, public PortHolder {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 2000;

    explicit CallMonitor(SerialPort& port, QObject* parent = nullptr);
    ~CallMonitor() override;

    // Listens on `portNumber` with `command` (sent as typed, followed by a carriage return);
    // `on` false closes the port and stops. A change of port or command starts afresh.
    void configure(bool on, int portNumber, const QByteArray& command);
    bool isOn() const { return m_on; }
    bool isListening() const { return m_on && !m_paused && m_port.isOpen(); }

    bool shareForDial(int portNumber) override;
    void release() override;
    void resume() override;

signals:
    void bytesReceived(const QByteArray& bytes);
    // The port is open and the command sent.
    void listening();
    // The port could not be opened, or went away; tried again every kRetryMs.
    void portUnavailable(tarvok::SerialPort::OpenFailure failure, const QString& device);

private:
    void tryOpen();
    void onReadyRead();
    void onPortFailed();
    void stop();

    SerialPort& m_port;
    QTimer m_retry;
    bool m_on = false;
    bool m_paused = false;
    int m_portNumber = 0;
    QByteArray m_command;
};

} // namespace tarvok
