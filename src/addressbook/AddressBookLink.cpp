#include "addressbook/AddressBookLink.h"

#include "addressbook/LocalChanges.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <set>

namespace tarvok {

std::unique_ptr<AddressBookLink> AddressBookLink::open(Setup setup, PhoneList& list,
                                                       FileError* error) {
    std::unique_ptr<AddressBookLink> link(new AddressBookLink(std::move(setup), list));
    if (!ReadSyncState(link->m_dataDir, link->m_list, link->m_state, error))
        return nullptr;
    return link;
}

std::unique_ptr<AddressBookLink> AddressBookLink::connectNew(Setup setup, PhoneList& list,
                                                             FileError* error) {
    std::unique_ptr<AddressBookLink> link(new AddressBookLink(std::move(setup), list));
    if (!WriteSyncState(link->m_dataDir, link->m_list, {}, error))
        return nullptr;
    for (int row = 0; row < list.count(); ++row)
        link->m_earlier.push_back(list.at(row));
    return link;
}

AddressBookLink::AddressBookLink(Setup setup, PhoneList& list)
    : m_client(setup.account)
    , m_phoneList(list)
    , m_dataDir(setup.dataDir)
    , m_list(setup.list) {
    m_sync = std::make_unique<AddressBookSync>(
        m_client,
        AddressBookSync::Setup{setup.account.url, setup.dataDir, setup.list, setup.rules,
                               setup.conflictName, setup.mayChangeList},
        list, m_state);
    connect(m_sync.get(), &AddressBookSync::finished, this, &AddressBookLink::onFinished);
    m_soon.setSingleShot(true);
    m_soon.setInterval(kSyncAfterChange);
    m_every.setInterval(kSyncEvery);
    connect(&m_soon, &QTimer::timeout, this, &AddressBookLink::syncNow);
    connect(&m_every, &QTimer::timeout, this, &AddressBookLink::syncNow);
}

void AddressBookLink::setDelays(std::chrono::milliseconds afterChange,
                                std::chrono::milliseconds every) {
    m_soon.setInterval(afterChange);
    m_every.setInterval(every);
    if (m_every.isActive())
        m_every.start();
}

void AddressBookLink::startSchedule() {
    m_every.start();
}

void AddressBookLink::syncNow() {
    m_soon.stop();
    if (m_sync->isRunning()) {
        m_again = true;
        return;
    }
    emit syncStarted();
    m_sync->start();
}

void AddressBookLink::recordAdded(const PhoneEntry& entry) {
    RecordAdded(m_state, entry);
    recorded();
}

void AddressBookLink::recordChanged(const PhoneEntry& before, const PhoneEntry& after) {
    // An entry from before the first sync is merged there; until then it is the list's alone.
    if (const auto earlier = std::find(m_earlier.begin(), m_earlier.end(), before);
        earlier != m_earlier.end()) {
        *earlier = after;
        return;
    }
    RecordChanged(m_state, before, after);
    recorded();
}

void AddressBookLink::recordRemoved(const PhoneEntry& entry) {
    if (const auto earlier = std::find(m_earlier.begin(), m_earlier.end(), entry);
        earlier != m_earlier.end()) {
        m_earlier.erase(earlier);
        return;
    }
    RecordRemoved(m_state, entry);
    recorded();
}

// The queue goes to disk at once, so that a change made offline survives the program's end;
// should that fail, the end of the next sync writes it again.
void AddressBookLink::recorded() {
    WriteSyncState(m_dataDir, m_list, m_state, nullptr);
    m_soon.start();
}

void AddressBookLink::onFinished(const SyncReport& report) {
    const bool merging = report.ok() && !m_earlier.empty();
    if (merging)
        mergeEarlierEntries();
    m_follows = m_again || (merging && !m_state.queue.empty());
    m_again = false;
    emit syncFinished(report);
    if (std::exchange(m_follows, false))
        syncNow();
}

// The address book has been read once: an earlier entry it holds under the same name and
// number stays once, tied to the card, with its own zero flag; every other one becomes a
// new card.
void AddressBookLink::mergeEarlierEntries() {
    std::set<size_t> tied;
    for (const PhoneEntry& entry : m_earlier) {
        const auto link =
            std::find_if(m_state.links.begin(), m_state.links.end(), [&](const CardLink& l) {
                return !tied.contains(size_t(&l - m_state.links.data())) &&
                       l.entry.Name == entry.Name && l.entry.Number == entry.Number;
            });
        if (link != m_state.links.end()) {
            tied.insert(size_t(link - m_state.links.begin()));
            RemoveEntry(m_phoneList, link->entry);
            link->entry = entry;
        } else {
            RecordAdded(m_state, entry);
        }
    }
    m_earlier.clear();
    WriteSyncState(m_dataDir, m_list, m_state, nullptr);
}

} // namespace tarvok
