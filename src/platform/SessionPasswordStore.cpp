/*
 * Wraps another PasswordStore with an in-memory map of the passwords it could not keep. Reads
 * answer from the map when the key is there and otherwise pass to the inner store. Writes always
 * go to the inner store and update the map from its result. Removes clear the map and pass on.
 */
#include "platform/SessionPasswordStore.h"

#include <QPointer>

namespace tarvok {

SessionPasswordStore::SessionPasswordStore(std::unique_ptr<PasswordStore> inner)
    : m_inner(std::move(inner)) {}

void SessionPasswordStore::read(const QString& key, QObject* context,
                                std::function<void(Result, const QString&)> done) {
    const auto remembered = m_sessionPasswords.constFind(key);
    if (remembered == m_sessionPasswords.cend()) {
        m_inner->read(key, context, std::move(done));
        return;
    }
    // Queued, so done runs after read returns, as an asynchronous inner answer would; the call is
    // dropped if context is destroyed first.
    QMetaObject::invokeMethod(
        context, [done = std::move(done), password = *remembered] { done(Result::Done, password); },
        Qt::QueuedConnection);
}

void SessionPasswordStore::write(const QString& key, const QString& password, QObject* context,
                                 std::function<void(Result)> done) {
    const QPointer<QObject> caller(context);
    m_inner->write(key, password, &m_answers,
                   [this, key, password, caller, done = std::move(done)](Result result) {
                       // Only NoService and Failed keep the password in memory; any other result
                       // drops the memory copy, so it never shadows what the inner store now
                       // holds.
                       if (result == Result::NoService || result == Result::Failed)
                           m_sessionPasswords.insert(key, password);
                       else
                           m_sessionPasswords.remove(key);
                       // The QPointer turns null once the caller is destroyed: the map is still
                       // updated, but done is not called.
                       if (caller)
                           done(result);
                   });
}

void SessionPasswordStore::remove(const QString& key, QObject* context,
                                  std::function<void(Result)> done) {
    m_sessionPasswords.remove(key);
    m_inner->remove(key, context, std::move(done));
}

bool SessionPasswordStore::keptForSessionOnly(const QString& key) const {
    return m_sessionPasswords.contains(key);
}

} // namespace tarvok
