/*
 * Drives one dial on the modem. start opens the port itself, while startOnOpenPort uses a port
 * already open and marks it shared. After the single write the session waits in Dialling, and
 * readyRead pieces are upper-cased and collected until an OK shows. A cancel sends a carriage
 * return, and a port failure moves the session to Failed. Answer and cancel close the port only
 * when the session opened it.
 */
#include "dial/ModemSession.h"

namespace tarvok {

ModemSession::ModemSession(SerialPort& port, QObject* parent)
    : QObject(parent)
    , m_port(port) {
    connect(&m_port, &SerialPort::readyRead, this, &ModemSession::onReadyRead);
    connect(&m_port, &SerialPort::failed, this, &ModemSession::onPortFailed);
}

bool ModemSession::start(int portNumber, const QByteArray& dialString) {
    // A dial in progress is never restarted; Idle and Failed both allow a new start.
    if (m_state == State::Dialling)
        return false;
    m_shared = false;
    m_state = State::Idle;
    m_answer.clear();
    // Emitted before opening, so a view shows the cleared answer even when the open fails.
    emit answerChanged();

    if (m_port.isOpen())
        m_port.close();
    if (!m_port.open(portNumber)) {
        m_state = State::Failed;
        return false;
    }
    return send(dialString);
}

bool ModemSession::startOnOpenPort(const QByteArray& dialString) {
    if (m_state == State::Dialling)
        return false;
    m_shared = true;
    m_state = State::Idle;
    m_answer.clear();
    emit answerChanged();
    if (!m_port.isOpen()) {
        m_state = State::Failed;
        return false;
    }
    return send(dialString);
}

bool ModemSession::send(const QByteArray& dialString) {
    if (!m_port.write(dialString)) {
        if (m_port.isOpen())
            m_port.close();
        m_state = State::Failed;
        return false;
    }
    m_state = State::Dialling;
    return true;
}

void ModemSession::closeOwnPort() {
    if (!m_shared && m_port.isOpen())
        m_port.close();
}

void ModemSession::cancel() {
    if (m_state != State::Dialling)
        return;
    if (m_port.isOpen()) {
        // The carriage return is written to a shared port as well, which is then left open.
        m_port.write(QByteArrayLiteral("\r"));
        closeOwnPort();
    }
    finish(End::Cancelled);
}

void ModemSession::acknowledgeFailure() {
    if (m_state == State::Failed)
        m_state = State::Idle;
}

void ModemSession::onReadyRead() {
    if (m_state != State::Dialling || !m_port.isOpen())
        return;
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty())
        return;
    const QString piece = QString::fromLatin1(bytes).toUpper();

    // The answer held no "OK" before this piece, so only the piece and the one character
    // in front of it can make one; this also finds an "OK" that the trimming would cut.
    const bool answered =
        piece.contains(QLatin1String("OK")) ||
        (m_answer.endsWith(QLatin1Char('O')) && piece.front() == QLatin1Char('K'));
    appendAnswer(piece);
    emit answerChanged();
    if (answered) {
        closeOwnPort();
        finish(End::Answered);
    }
}

void ModemSession::onPortFailed() {
    if (m_port.isOpen())
        m_port.close();
    // The port is closed on failure whatever the state or sharing; only a running dial reports it.
    if (m_state != State::Dialling)
        return;
    m_state = State::Failed;
    emit finished(End::PortFailed);
}

void ModemSession::appendAnswer(const QString& piece) {
    // A piece at least as long as the limit replaces the whole answer with its own tail.
    if (piece.size() >= kAnswerLimit) {
        m_answer = piece.right(kAnswerLimit);
        return;
    }
    m_answer += piece;
    if (m_answer.size() > kAnswerLimit)
        m_answer.remove(0, m_answer.size() - kAnswerLimit);
}

void ModemSession::finish(End end) {
    m_state = State::Idle;
    emit finished(end);
}

} // namespace tarvok
