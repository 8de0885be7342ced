/*
 * Runs one dial of a phone-book entry line and reports how it ended. It refuses a number with an
 * undialable character, then builds the dial plan from the settings and the providers, opens the
 * journal row and sends the line through a ModemSession. A modal DialWindow is shown while the
 * session dials. The session's finished signal sets the outcome and closes the window, and closing
 * the window by hand cancels the session. A PortLoan borrows the caller-ID monitor's open port
 * when a holder is set and hands it back when dial returns. DialSelectedEntry then finishes the
 * journal row with the outcome mapped to a journal outcome.
 */
#include "ui/dialling/DialController.h"

#include "core/files/TextCodec.h"
#include "core/phonebook/PhoneEntry.h"
#include "dial/CallExplanation.h"
#include "dial/DialableNumber.h"
#include "dial/ModemSession.h"
#include "dial/PortHolder.h"
#include "texts/CarrierTexts.h"
#include "texts/ModemProblemText.h"
#include "texts/NumberMessages.h"
#include "ui/dialling/DialWindow.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/widgets/MessageBox.h"

#include <QDateTime>

namespace tarvok {

namespace {

// First line of the message for a port that could not be opened; reportPortUnavailable may add a
// second line.
QString PortUnavailableText(int port) {
    return QStringLiteral("Der angegebene Anschluß COM") + QString::number(port) +
           QStringLiteral(" ist nicht verfügbar.");
}

// Shown after the dial window has closed when the session ended with PortFailed.
QString PortFailedText(int port) {
    return QStringLiteral("Die Verbindung zum Modem an Anschluß COM") + QString::number(port) +
           QStringLiteral(" ist während der Anwahl abgebrochen.\nDer Anschluß wurde "
                          "geschlossen; bitte prüfen Sie das Modem und wählen Sie erneut.");
}

// Maps the three ways a session can end onto the controller's outcomes.
DialController::Outcome OutcomeOf(ModemSession::End end) {
    switch (end) {
    case ModemSession::End::Answered:
        return DialController::Outcome::Answered;
    case ModemSession::End::Cancelled:
        return DialController::Outcome::Cancelled;
    case ModemSession::End::PortFailed:
        return DialController::Outcome::PortFailed;
    }
    // Reached only for an End value outside the three cases above.
    return DialController::Outcome::Cancelled;
}

// The caller-ID monitor lends its open port for a dial and takes it back when the dial is
// over, however it ended.
class PortLoan {
public:
    // m_shared is true only when a holder exists and shareForDial accepts the port; with a null
    // holder nothing is shared and the destructor does nothing.
    PortLoan(PortHolder* holder, int portNumber)
        : m_holder(holder)
        , m_shared(holder && holder->shareForDial(portNumber)) {}
    // resume is called whenever a holder was given, whether or not shareForDial succeeded. Because
    // the loan is a local in dial, this runs on every return after it is made.
    ~PortLoan() {
        if (m_holder)
            m_holder->resume();
    }
    // Not copyable, so one loan leads to exactly one resume.
    PortLoan(const PortLoan&) = delete;
    PortLoan& operator=(const PortLoan&) = delete;
    bool shared() const { return m_shared; }

private:
    PortHolder* m_holder;
    bool m_shared;
};

// Both port outcomes become PortUnavailable in the journal; Cancelled and NoEntry fall through to
// Cancelled.
CallRecord::Outcome JournalOutcome(DialController::Outcome outcome) {
    switch (outcome) {
    case DialController::Outcome::Answered:
        return CallRecord::Outcome::Dialled;
    case DialController::Outcome::PortUnavailable:
    case DialController::Outcome::PortFailed:
        return CallRecord::Outcome::PortUnavailable;
    case DialController::Outcome::NumberRefused:
        return CallRecord::Outcome::Refused;
    case DialController::Outcome::Cancelled:
    case DialController::Outcome::NoEntry:
        break;
    }
    return CallRecord::Outcome::Cancelled;
}

// The journal's row of a dial: where the entry came from, the line as sent and the carrier.
CallRecord OutgoingCall(const QString& entryLine, int list, const Settings& settings) {
    CallRecord call;
    call.started = QDateTime::currentDateTime();
    // A list outside 1..4 is stored as 0 with no list name; list 3, for example, takes
    // ListNames[2].
    call.list = list >= 1 && list <= 4 ? list : 0;
    if (call.list > 0)
        call.listName = settings.ListNames[size_t(call.list - 1)];
    call.name = EntryName(entryLine);
    call.number = EntryNumber(entryLine);
    return call;
}

void AddPlan(CallRecord& call, const DialExplanation& explained, const ProviderTable& table) {
    QString line = explained.plan.CompleteDialString;
    // Trailing carriage returns are dropped so the journal holds the line without its terminator,
    // e.g. "…\r" becomes "…".
    while (line.endsWith(u'\r'))
        line.chop(1);
    call.dialString = line;
    const int winner = explained.call.winner;
    // The carrier is filled in only when a provider was chosen and winner is a valid row of the
    // table; otherwise the carrier fields keep their defaults.
    if (explained.providerChosen && winner >= 0 && winner < table.rowCount()) {
        call.carrierName = table.row(winner).Name;
        call.carrierCode = table.row(winner).NetworkCode;
    }
}

} // namespace

DialController::DialController(AppState& state, SerialPort& port, QWidget* window,
                               JournalKeeper* journal)
    : m_state(state)
    , m_port(port)
    , m_window(window)
    , m_journal(journal) {}

DialController::Outcome DialController::DialSelectedEntry(const QString& entryLine, int list) {
    if (entryLine.isEmpty())
        return Outcome::NoEntry;
    CallRecord call = OutgoingCall(entryLine, list, m_state.phoneBook.settings);
    // Set by dial only once beginOutgoing has run; it stays empty for a refused number and when
    // there is no journal.
    std::optional<qint64> journalRow;
    const Outcome outcome = dial(entryLine, call, journalRow);
    if (!m_journal)
        return outcome;
    if (journalRow)
        m_journal->finishOutgoing(journalRow, JournalOutcome(outcome));
    else if (outcome == Outcome::NumberRefused) {
        // Refused before anything was sent: the row is written whole.
        call.outcome = CallRecord::Outcome::Running;
        // The row is begun as Running and at once finished as Refused, so it goes through the same
        // two steps as a dialled row.
        m_journal->finishOutgoing(m_journal->beginOutgoing(call), CallRecord::Outcome::Refused);
    }
    return outcome;
}

DialController::Outcome DialController::dial(const QString& entryLine, CallRecord& call,
                                             std::optional<qint64>& journalRow) {
    const QString number = EntryNumber(entryLine);
    // A negative index means every character can be dialled; otherwise it is the position the
    // message points at.
    const qsizetype bad = FirstUndialableCharacter(number);
    if (bad >= 0) {
        MessageBox::exclamation(m_window, MessageBox::kTitle,
                                UndialableNumberText(EntryName(entryLine), number, bad));
        return Outcome::NumberRefused;
    }

    const Settings& settings = m_state.phoneBook.settings;
    // The row's start time also picks the weekday and hour for the plan, so the journal and the
    // carrier choice agree on when the call was made.
    const QDateTime now = call.started;
    const DialExplanation explained = ExplainDial(entryLine, settings, m_state.providers,
                                                  now.date().dayOfWeek(), now.time().hour());
    const DialPlan& plan = explained.plan;
    AddPlan(call, explained, m_state.providers);
    // Written before the line leaves the port: a program killed during the dial leaves it.
    if (m_journal)
        journalRow = m_journal->beginOutgoing(call);

    // The session lives on the stack for this one dial. Each answer is copied into LastModemAnswer
    // as it changes, for ShowLastModemAnswer.
    ModemSession session(m_port);
    connect(&session, &ModemSession::answerChanged, this,
            [this, &session] { m_state.LastModemAnswer = session.answer(); });
    // Declared after the session, so the loan is undone before the session is destroyed.
    const PortLoan loan(m_holder, settings.ComPort);
    // The bytes the data files hold: whatever the user typed reaches the modem unchanged.
    const QByteArray line = EncodeWindows1252(plan.CompleteDialString);
    // With a shared port the line goes out on the port that is already open; otherwise the session
    // opens settings.ComPort itself. A false start leaves the begun journal row to be finished as
    // PortUnavailable by the caller.
    if (!(loan.shared() ? session.startOnOpenPort(line) : session.start(settings.ComPort, line))) {
        reportPortUnavailable(settings.ComPort);
        session.acknowledgeFailure();
        return Outcome::PortUnavailable;
    }

    // Stays Cancelled unless finished arrives before the window closes.
    Outcome outcome = Outcome::Cancelled;
    DialWindow dialWindow(plan.Name, plan.DisplayNumber, m_window);
    dialWindow.showCarrier(CarrierLine(explained, m_state.providers));
    connect(&dialWindow, &DialWindow::cancelRequested, &session, &ModemSession::cancel);
    // The lambda holds references to locals; its context object dialWindow is destroyed in the
    // same scope, which ends the connection.
    connect(&session, &ModemSession::finished, &dialWindow,
            [&outcome, &dialWindow](ModemSession::End end) {
                outcome = OutcomeOf(end);
                dialWindow.finish();
            });
    {
        ModalBusyScope busy(m_state);
        // exec runs only while the session is still Dialling, so a session that already left that
        // state does not leave a window open with no finish to close it.
        if (session.state() == ModemSession::State::Dialling)
            dialWindow.exec();
    }
    // However the window went, the port is closed by the time it is gone.
    session.cancel();

    // The message comes after the window is gone, so it is not stacked on the dial window.
    if (outcome == Outcome::PortFailed) {
        MessageBox::critical(m_window, MessageBox::kTitle, PortFailedText(settings.ComPort));
        session.acknowledgeFailure();
    }
    return outcome;
}

// The first line as ever; the second says what to fix, where the port knows.
void DialController::reportPortUnavailable(int port) {
    QString text = PortUnavailableText(port);
    const QString why = PortOpenFailureText(m_port.lastOpenFailure(), m_port.lastDevice());
    // The second line is added only when the port can name a reason.
    if (!why.isEmpty())
        text += u'\n' + why;
    MessageBox::critical(m_window, MessageBox::kTitle, text);
}

void DialController::ShowLastModemAnswer() {
    // The placeholder is stored in LastModemAnswer itself, so it remains there after being shown.
    if (m_state.LastModemAnswer.isEmpty())
        m_state.LastModemAnswer = QStringLiteral("(keine Rückmeldung)");
    MessageBox::information(
        m_window, MessageBox::kTitle,
        QStringLiteral("Das Modem gab nach der letzten Anwahl folgende Zeichenkette zurück:") +
            QStringLiteral("\n\n") + m_state.LastModemAnswer);
}

} // namespace tarvok
