/*
 * Looks a request's kind up first among deferred handlers, then among immediate ones, and refuses
 * an unknown kind with a reason that quotes it in a printable, shortened form.
 */
#include "instance/RequestRouter.h"

#include "texts/InstanceTexts.h"

namespace tarvok {

void RequestRouter::addKind(const QString& kind, Handler handler) {
    // QHash::insert replaces an earlier handler of the same kind.
    m_handlers.insert(kind, std::move(handler));
}

void RequestRouter::addDeferredKind(const QString& kind, DeferredHandler handler) {
    m_deferred.insert(kind, std::move(handler));
}

void RequestRouter::handle(const InstanceRequest& request,
                           const InstanceServer::Answer& answer) const {
    const auto deferred = m_deferred.constFind(request.kind);
    // A kind registered both ways is answered by its deferred handler here, by its immediate one
    // in the other overload.
    if (deferred != m_deferred.constEnd())
        (*deferred)(request, answer);
    else
        answer(handle(request));
}

InstanceReply RequestRouter::handle(const InstanceRequest& request) const {
    const auto handler = m_handlers.constFind(request.kind);
    if (handler == m_handlers.constEnd())
        return {false, UnknownRequestText(QuotedForMessage(request.kind))};
    return (*handler)(request);
}

QString QuotedForMessage(const QString& text) {
    constexpr qsizetype kShown = 60;
    QString shown;
    // Unprintable characters such as a newline become '?'; a 70-character kind shows its first 60
    // characters and an ellipsis.
    for (const QChar c : text.left(kShown))
        shown += c.isPrint() ? c : QChar(u'?');
    if (text.size() > kShown)
        shown += u'…';
    return QStringLiteral("„%1“").arg(shown);
}

} // namespace tarvok
