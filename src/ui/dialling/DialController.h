#pragma once

#include "core/journal/CallRecord.h"
#include "ui/AppState.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace tarvok {

class JournalKeeper;
class PortHolder;
class SerialPort;

// DialSelectedEntry from the entry line to the closed dial window: number preparation,
// the modem session on the serial port, the dial window "Anwahl", ModalBusy around it,
// and the messages of a port that cannot be opened or fails.
class DialController : public QObject {
    Q_OBJECT
public:
    // NumberRefused: the stored number holds a character the dial command must not carry;
    // the message was shown and nothing was sent.
    enum class Outcome { Answered, Cancelled, PortUnavailable, PortFailed, NoEntry, NumberRefused };

    // `journal` may be missing: nothing is recorded then.
    DialController(AppState& state, SerialPort& port, QWidget* window,
                   JournalKeeper* journal = nullptr);

    // Runs the whole dial modally and returns when the dial window is gone. On
    // PortUnavailable the message was shown; the caller brings the options tab forward.
    // `list` (1..4) names the phone list the entry came from, 0 a dial from outside it.
    Outcome DialSelectedEntry(const QString& entryLine, int list = 0);

    // The caller-ID monitor, which keeps the port open between dials; null for none.
    void setPortHolder(PortHolder* holder) { m_holder = holder; }

    // The "Debug" button: shows LastModemAnswer.
    void ShowLastModemAnswer();

private:
    Outcome dial(const QString& entryLine, CallRecord& call, std::optional<qint64>& journalRow);
    void reportPortUnavailable(int port);

    AppState& m_state;
    SerialPort& m_port;
    QWidget* m_window;
    JournalKeeper* m_journal;
    PortHolder* m_holder = nullptr;
};

} // namespace tarvok
