/*
 * Connects to the instance's local socket, writes one encoded request and blocks until one reply
 * line arrives; connecting, writing and reading all draw on one deadline, so a slow step leaves
 * less time for the next.
 */
#include "instance/InstanceClient.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace tarvok {

namespace {

int Remaining(const QDeadlineTimer& deadline) {
    // Clamped at 0 so an expired deadline makes each wait return at once instead of being passed a
    // negative time.
    return int(std::max<qint64>(deadline.remainingTime(), 0));
}

bool Connect(QLocalSocket& socket, const QString& serverName, const QDeadlineTimer& deadline,
             ConnectAttempts attempts) {
    for (;;) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(Remaining(deadline)))
            return true;
        // abort resets the socket so the next connectToServer starts from a clean state.
        socket.abort();
        if (attempts == ConnectAttempts::Once || deadline.hasExpired())
            return false;
        // A short pause keeps the retry loop from spinning while a new instance is still setting
        // up its server.
        QThread::msleep(10);
    }
}

} // namespace

HandOverResult SendInstanceRequest(const QString& serverName, const InstanceRequest& request,
                                   std::chrono::milliseconds timeout, ConnectAttempts attempts) {
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    if (!Connect(socket, serverName, deadline, attempts))
        return {HandOverResult::Status::NoServer, {}};

    socket.write(EncodeInstanceRequest(request));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(Remaining(deadline)))
            return {HandOverResult::Status::NoAnswer, {}};
    while (!socket.canReadLine()) {
        // A peer that sends more than a message's worth without a line end counts as no answer, so
        // the buffer cannot grow without bound.
        if (socket.bytesAvailable() > kMaxInstanceMessage ||
            !socket.waitForReadyRead(Remaining(deadline)))
            return {HandOverResult::Status::NoAnswer, {}};
    }
    // The limit leaves room for a full-size line and its newline; chop drops the last byte, which
    // is the newline for any line within the limit.
    QByteArray line = socket.readLine(kMaxInstanceMessage + 2);
    line.chop(1);
    const std::optional<InstanceReply> reply = DecodeInstanceReply(line);
    if (!reply)
        return {HandOverResult::Status::NoAnswer, {}};
    return {HandOverResult::Status::Answered, *reply};
}

} // namespace tarvok
