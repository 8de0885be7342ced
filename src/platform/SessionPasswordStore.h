#pragma once

#include "platform/PasswordStore.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace tarvok {

// Keeps in memory, for this session only, the passwords another store could not keep (no
// Secret Service, or one that refused), so that a connected address book still syncs until
// the program ends. Reads answer from memory first. Writes report the inner store's result,
// so that the caller can tell the user the password is kept for this session only.
class SessionPasswordStore : public PasswordStore {
public:
    explicit SessionPasswordStore(std::unique_ptr<PasswordStore> inner);

    void read(const QString& key, QObject* context,
              std::function<void(Result, const QString& password)> done) override;
    void write(const QString& key, const QString& password, QObject* context,
               std::function<void(Result)> done) override;
    // Forgets the password in memory at once and removes it from the inner store.
    void remove(const QString& key, QObject* context, std::function<void(Result)> done) override;

    // The password of `key` lives in memory only and is gone when the program ends.
    bool keptForSessionOnly(const QString& key) const;

private:
    std::unique_ptr<PasswordStore> m_inner;
    QHash<QString, QString> m_sessionPasswords;
    // The inner store answers here rather than to the caller's context, so that a write
    // still lands in memory when its caller has gone; and not at all once this store is gone.
    QObject m_answers;
};

} // namespace tarvok
