#pragma once

#include "instance/InstanceServer.h"

#include <QHash>
#include <QString>

namespace tarvok {

// Hands each request from a later start to the handler registered for its kind. A new
// kind of request is one addKind call where the running instance is put together.
class RequestRouter {
public:
    using Handler = InstanceServer::Handler;
    using DeferredHandler = InstanceServer::DeferredHandler;

    void addKind(const QString& kind, Handler handler);
    // A kind whose answer waits for work that takes a while.
    void addDeferredKind(const QString& kind, DeferredHandler handler);
    // Refuses a kind nobody registered, with a reason the asking process can print.
    void handle(const InstanceRequest& request, const InstanceServer::Answer& answer) const;
    // The same for a kind answered at once; a deferred kind is refused here.
    InstanceReply handle(const InstanceRequest& request) const;

private:
    QHash<QString, Handler> m_handlers;
    QHash<QString, DeferredHandler> m_deferred;
};

// What a refusal's message may show of text from outside: printable, and short.
QString QuotedForMessage(const QString& text);

} // namespace tarvok
