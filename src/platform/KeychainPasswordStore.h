#pragma once

#include "platform/PasswordStore.h"

namespace tarvok {

// The desktop's Secret Service (or KWallet) through QtKeychain. QtKeychain's plain-file
// fallback stays off: a password is kept by a keyring or not at all.
class KeychainPasswordStore : public PasswordStore {
public:
    // The name the passwords are filed under in the keyring.
    static inline const QString kServiceName = QStringLiteral("Tarvok-Pro");

    void read(const QString& key, QObject* context,
              std::function<void(Result, const QString& password)> done) override;
    void write(const QString& key, const QString& password, QObject* context,
               std::function<void(Result)> done) override;
    void remove(const QString& key, QObject* context, std::function<void(Result)> done) override;
};

} // namespace tarvok
