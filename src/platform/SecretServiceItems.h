#pragma once

#include <QString>

namespace tarvok {

// What the Secret Service holds under a key, asked directly over the session bus. Through
// libsecret, QtKeychain reads an item of a locked keyring as missing and "removes" it
// without touching it; this tells those cases apart from a key that is really not there.
struct SecretServiceItems {
    bool answered = false; // false without a Secret Service (KWallet, or none at all)
    int unlocked = 0;
    int locked = 0;

    // The items QtKeychain filed as `key` of `service`.
    static SecretServiceItems find(const QString& service, const QString& key);
};

} // namespace tarvok
