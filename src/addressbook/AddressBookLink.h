#pragma once

#include "addressbook/AddressBookSync.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace tarvok {

// One phone list tied to its address book while the program runs: the sync state beside
// Brisel.DAT, the client, and when to sync (every few minutes, and a few seconds after a
// change in the list, so that a burst of edits goes out as one sync).
class AddressBookLink : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSyncAfterChange{3000};
    static constexpr std::chrono::milliseconds kSyncEvery{5 * 60 * 1000};

    struct Setup {
        DavAccount account; // its url is the address book's
        QString dataDir;
        int list = 1;
        ImportRules rules;
        ConflictName conflictName;
        // False while the list must not change under the user (a window open over it);
        // the end of a sync waits for it.
        std::function<bool()> mayChangeList = [] { return true; };
    };

    // Reads the list's sync state from the data folder; nothing, with `error`, when the file
    // is there but cannot be read.
    static std::unique_ptr<AddressBookLink> open(Setup setup, PhoneList& list, FileError* error);
    // A list connected just now: entries it had before are merged with the address book's
    // at the first sync (those the book has under the same name and number are tied to
    // it, the others become new cards). Any earlier state of the list is dropped.
    static std::unique_ptr<AddressBookLink> connectNew(Setup setup, PhoneList& list,
                                                       FileError* error);

    // Now, or as soon as the sync that runs has ended.
    void syncNow();
    // Every kSyncEvery from now on.
    void startSchedule();
    void setDelays(std::chrono::milliseconds afterChange, std::chrono::milliseconds every);

    // What the user did to the list; the list has changed already. Kept on disk at once and
    // sent shortly.
    void recordAdded(const PhoneEntry& entry);
    void recordChanged(const PhoneEntry& before, const PhoneEntry& after);
    void recordRemoved(const PhoneEntry& entry);

    // While syncFinished is emitted: another sync follows at once (asked for while this one
    // ran, or the first sync's merged entries to send).
    bool syncFollows() const { return m_follows; }

signals:
    void syncStarted();
    void syncFinished(const tarvok::SyncReport& report);

private:
    AddressBookLink(Setup setup, PhoneList& list);
    void recorded();
    void onFinished(const SyncReport& report);
    void mergeEarlierEntries();

    CardDavClient m_client;
    PhoneList& m_phoneList;
    SyncState m_state;
    QString m_dataDir;
    int m_list;
    std::unique_ptr<AddressBookSync> m_sync;
    QTimer m_soon;
    QTimer m_every;
    bool m_again = false;
    bool m_follows = false;
    std::vector<PhoneEntry> m_earlier; // entries before the list was connected, till merged
};

} // namespace tarvok
