#pragma once

#include "addressbook/AddressBookSync.h"
#include "support/RadicaleServer.h"

#include <QTemporaryDir>

#include <memory>

namespace tarvok {

// One connected phone list with its own data folder, as the program keeps it, synced
// against the server's address book and waited for.
class BenchDesk {
public:
    static constexpr int kSyncLimitMs = 60000;

    explicit BenchDesk(const RadicaleServer& server, int limitMs = kSyncLimitMs);

    // Runs one sync to its end, or to the limit.
    SyncReport sync();
    // The user gives the entry of `href`'s first number another number.
    bool changeNumber(const QString& href, const QString& number);

    PhoneList list;
    SyncState state;

private:
    int m_limitMs;
    QTemporaryDir m_dataDir;
    CardDavClient m_client;
    std::unique_ptr<AddressBookSync> m_sync;
};

} // namespace tarvok
