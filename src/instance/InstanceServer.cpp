/*
 * Accepts local connections, gives each one a read timer and at most one request, and passes a
 * decoded request with an answer callback to the deferred handler; the constructor taking an
 * immediate handler wraps it as one that answers at once. A socket's "answered" property and its
 * timer's object name hold its state between signals, and m_clients counts live sockets to cap
 * them.
 */
#include "instance/InstanceServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace tarvok {

InstanceServer::InstanceServer(Handler handler, std::chrono::milliseconds readTimeout,
                               QObject* parent)
    : InstanceServer(DeferredHandler([handler = std::move(handler)](const InstanceRequest& request,
                                                                    const Answer& answer) {
                         answer(handler(request));
                     }),
                     readTimeout, parent) {}

InstanceServer::InstanceServer(DeferredHandler handler, std::chrono::milliseconds readTimeout,
                               QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_readTimeout(readTimeout)
    , m_server(new QLocalServer(this)) {
    // UserAccessOption lets only the current user connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::onNewConnection);
}

bool InstanceServer::listen(const QString& name) {
    // Removing first lets listen succeed where a killed instance left its socket file behind.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

QString InstanceServer::errorString() const {
    return m_server->errorString();
}

void InstanceServer::onNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Every socket, refused or not, is deleted once it disconnects; nothing else here deletes
        // it.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (m_clients >= kMaxClients) {
            socket->abort();
            continue;
        }
        ++m_clients;
        // Decremented when the socket object is destroyed, so the count falls however the
        // connection ended.
        connect(socket, &QObject::destroyed, this, [this] { --m_clients; });
        // A client that does not finish its line in time is dropped.
        auto* readTimer = new QTimer(socket);
        readTimer->setObjectName(QStringLiteral("readTimer"));
        readTimer->setSingleShot(true);
        connect(readTimer, &QTimer::timeout, socket, [socket] { socket->abort(); });
        readTimer->start(m_readTimeout);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Data that came before the readyRead connection would otherwise wait for a signal that
        // may not come again.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void InstanceServer::onReadyRead(QLocalSocket* socket) {
    // Anything a client sends after its request line is ignored.
    if (socket->property("answered").toBool())
        return;
    if (!socket->canReadLine()) {
        // A buffer past the limit with no newline can never become a valid request.
        if (socket->bytesAvailable() > kMaxInstanceMessage)
            socket->abort();
        return;
    }
    QByteArray line = socket->readLine(kMaxInstanceMessage + 2);
    // readLine stopped at its limit without a newline: the line is oversized.
    if (!line.endsWith('\n')) {
        socket->abort();
        return;
    }
    line.chop(1);
    const std::optional<InstanceRequest> request = DecodeInstanceRequest(line);
    if (!request) {
        socket->abort();
        return;
    }
    socket->setProperty("answered", true);
    // The request is in; its answer may take longer than a client may take to write.
    delete socket->findChild<QTimer*>(QStringLiteral("readTimer"));
    // A deferred answer may come after the client is gone; the QPointer is then null and the reply
    // is dropped.
    QPointer<QLocalSocket> client(socket);
    m_handler(*request, [client](const InstanceReply& reply) {
        if (!client)
            return;
        client->write(EncodeInstanceReply(reply));
        // disconnectFromServer waits until pending bytes are written before closing, so the reply
        // is not cut off.
        client->disconnectFromServer();
    });
}

} // namespace tarvok
