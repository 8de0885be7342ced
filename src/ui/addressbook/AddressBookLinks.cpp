/*
 * Keeps one AddressBookLink per phone list (lists 1 to 4) together with the password it runs with,
 * and reports each sync to the status bar and to the list's sync state text. start reads each
 * connected list's password from the store and begins the list, or signals passwordNeeded.
 * connectList and disconnectList first save the account in the program settings, then replace or
 * drop the link and keep or forget the stored password. Each link's syncFinished comes back to
 * finished. finished stores a password once a sync succeeds with it, adds up a sync with the syncs
 * that follow it, and only then calls the callers waiting in m_waiting.
 */
#include "ui/addressbook/AddressBookLinks.h"

#include "platform/PasswordStore.h"
#include "platform/ProgramSettingsCache.h"
#include "texts/AddressBookTexts.h"
#include "texts/ContactKindWord.h"
#include "texts/FileErrorText.h"

#include <QDir>
#include <QFile>
#include <QTime>

namespace tarvok {

namespace {

bool isList(int list) {
    return list >= 1 && list <= 4;
}

bool changedTheList(const SyncReport& report) {
    const SyncCounts& counts = report.counts;
    // Entries added, changed or removed here, or any conflict, mark the list as changed; entries
    // only sent or skipped do not.
    return counts.added + counts.changed + counts.removed > 0 || !report.conflicts.isEmpty();
}

QString settingsNotSaved(const FileError& error) {
    return QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. ") +
           FileErrorText(error);
}

} // namespace

AddressBookLinks::AddressBookLinks(AppState& state, PasswordStore* passwords, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_passwordStore(passwords) {}

void AddressBookLinks::recordAdded(int list, const PhoneEntry& entry) {
    // Local edits reach a list's link only while it runs; edits to a list with no link are passed
    // to no link.
    if (isList(list) && link(list))
        link(list)->recordAdded(entry);
}

void AddressBookLinks::recordChanged(int list, const PhoneEntry& before, const PhoneEntry& after) {
    if (isList(list) && link(list))
        link(list)->recordChanged(before, after);
}

void AddressBookLinks::recordRemoved(int list, const PhoneEntry& entry) {
    if (isList(list) && link(list))
        link(list)->recordRemoved(entry);
}

AddressBookLinks::~AddressBookLinks() = default;

AddressBookAccount AddressBookLinks::account(int list) const {
    // Read anew from the program settings in dataDir on each call rather than held here.
    return CurrentProgramSettings(m_state.dataDir).addressBook(list);
}

void AddressBookLinks::setDelays(std::chrono::milliseconds afterChange,
                                 std::chrono::milliseconds every) {
    // Kept for links made later by run; links already running get them now.
    m_afterChange = afterChange;
    m_every = every;
    for (const auto& running : m_links) {
        if (running)
            running->setDelays(afterChange, every);
    }
}

void AddressBookLinks::start(std::function<void()> begun) {
    const ProgramSettings settings = CurrentProgramSettings(m_state.dataDir);
    // The counter starts at 1 for start itself, so begun cannot fire before the loop has queued
    // every read, even if a read answers at once. With two connected lists it goes 1, 2, 3 as
    // reads are queued, then 2 and 1 as they answer, then 0 at the final answered() below, which
    // calls begun. With none connected it goes from 1 to 0 at once.
    auto waiting = std::make_shared<int>(1);
    const auto answered = [waiting, begun] {
        if (--*waiting == 0 && begun)
            begun();
    };
    for (int list = 1; list <= 4; ++list) {
        const AddressBookAccount account = settings.addressBook(list);
        // A list connected since the program started runs already.
        if (!account.connected() || link(list))
            continue;
        // Without a password store no read is waited for; the user is asked instead.
        if (!m_passwordStore) {
            emit passwordNeeded(list);
            continue;
        }
        ++*waiting;
        m_passwordStore->read(
            AddressBookPasswordKey(account.user, account.book), this,
            [this, list, answered](PasswordStore::Result result, const QString& password) {
                // connectList may have started the list while the read was pending, and the
                // password given there stands.
                const bool connectedMeanwhile = link(list) != nullptr;
                if (!connectedMeanwhile && result == PasswordStore::Result::Done)
                    begin(list, password);
                else if (!connectedMeanwhile)
                    emit passwordNeeded(list);
                answered();
            });
    }
    answered();
}

void AddressBookLinks::begin(int list, const QString& password, bool keepWhenTaken) {
    const AddressBookAccount account = this->account(list);
    if (!isList(list) || !account.connected())
        return;
    FileError error;
    std::unique_ptr<AddressBookLink> opened = AddressBookLink::open(
        setupFor(list, account, password), m_state.phoneBook.lists[slot(list)], &error);
    if (!opened) {
        emit statusText(FileErrorText(error));
        return;
    }
    // Kept so that finished can write it to the store after a successful sync when keepWhenTaken
    // is set.
    m_passwords[slot(list)] = password;
    m_keepWhenTaken[slot(list)] = keepWhenTaken;
    run(list, std::move(opened));
}

bool AddressBookLinks::connectList(int list, const AddressBookAccount& account,
                                   const QString& password, Done done, QString* error) {
    if (!isList(list) || !account.connected())
        return false;
    const AddressBookAccount before = this->account(list);
    ProgramSettings settings = CurrentProgramSettings(m_state.dataDir);
    FileError fileError;
    // Settings are saved before any link changes, so on failure the old link keeps running
    // untouched.
    if (!settings.setAddressBook(list, account) || !settings.save(m_state.dataDir, &fileError)) {
        if (error)
            *error = settingsNotSaved(fileError);
        return false;
    }
    m_links[slot(list)].reset();
    // The previous account's password is forgotten only if the account changed; forgetPassword
    // keeps it while another list still uses it, and since the new account is already saved, this
    // list no longer counts.
    if (before.connected() && before != account)
        forgetPassword(before);
    std::unique_ptr<AddressBookLink> made = AddressBookLink::connectNew(
        setupFor(list, account, password), m_state.phoneBook.lists[slot(list)], &fileError);
    if (!made) {
        if (error)
            *error = FileErrorText(fileError);
        return false;
    }
    m_passwords[slot(list)] = password;
    // `done` once the password is kept and the first sync has ended.
    auto report = std::make_shared<std::optional<SyncReport>>();
    // done needs both the store's answer and the first sync's report, in either order; without a
    // store the password counts as stored from the start. A failed write still counts as answered,
    // after showing kPasswordForSessionText.
    auto stored = std::make_shared<bool>(m_passwordStore == nullptr);
    const auto both = [report, stored, done] {
        if (*report && *stored && done)
            done(**report);
    };
    if (m_passwordStore) {
        m_passwordStore->write(AddressBookPasswordKey(account.user, account.book), password, this,
                               [this, stored, both](PasswordStore::Result result) {
                                   if (result != PasswordStore::Result::Done)
                                       emit statusText(kPasswordForSessionText);
                                   *stored = true;
                                   both();
                               });
    }
    // Queued before run, whose first syncNow ends in finished, which calls and clears the waiting
    // callbacks.
    m_waiting[slot(list)].push_back([report, both](const SyncReport& first) {
        *report = first;
        both();
    });
    run(list, std::move(made));
    return true;
}

bool AddressBookLinks::disconnectList(int list, QString* error) {
    if (!isList(list))
        return false;
    const AddressBookAccount before = this->account(list);
    ProgramSettings settings = CurrentProgramSettings(m_state.dataDir);
    settings.setAddressBook(list, {});
    FileError fileError;
    if (!settings.save(m_state.dataDir, &fileError)) {
        if (error)
            *error = settingsNotSaved(fileError);
        return false;
    }
    m_links[slot(list)].reset();
    m_passwords[slot(list)].clear();
    // Callbacks still waiting for this list are discarded without being called.
    m_waiting[slot(list)].clear();
    // The list's saved sync state file is removed along with the connection.
    QFile::remove(QDir(m_state.dataDir).filePath(SyncStateFileName(list)));
    if (before.connected())
        forgetPassword(before);
    setStateText(list, {});
    return true;
}

bool AddressBookLinks::syncNow(int list, Done done) {
    // false tells the caller the list has no running link (AddressBookController then asks for a
    // password); done is called from finished with the summed report.
    if (!isList(list) || !link(list))
        return false;
    if (done)
        m_waiting[slot(list)].push_back(std::move(done));
    link(list)->syncNow();
    return true;
}

AddressBookLink::Setup AddressBookLinks::setupFor(int list, const AddressBookAccount& account,
                                                  const QString& password) const {
    const Settings& settings = m_state.phoneBook.settings;
    return {DavAccount{account.book, account.user, password, account.pinnedCertificateSha256},
            m_state.dataDir,
            list,
            StandardImportRules(settings.CountryCode, settings.AreaCode, ContactKindWord),
            ConflictEntryName,
            [this] { return m_mayChange(); }};
}

void AddressBookLinks::run(int list, std::unique_ptr<AddressBookLink> running) {
    running->setDelays(m_afterChange, m_every);
    connect(running.get(), &AddressBookLink::syncStarted, this,
            [this, list] { setStateText(list, kSyncRunningText); });
    connect(running.get(), &AddressBookLink::syncFinished, this,
            [this, list](const SyncReport& report) { finished(list, report); });
    // Stored in its slot before the calls below, which reach it through link(list).
    m_links[slot(list)] = std::move(running);
    link(list)->startSchedule();
    link(list)->syncNow();
    // AddressBookController withdraws any password request for this list on this signal.
    emit linkRunning(list);
}

void AddressBookLinks::finished(int list, const SyncReport& done) {
    // std::exchange clears the flag, so the password is written at most once, after the first
    // successful sync of a link begun with keepWhenTaken.
    if (done.ok() && std::exchange(m_keepWhenTaken[slot(list)], false) && m_passwordStore) {
        const AddressBookAccount account = this->account(list);
        m_passwordStore->write(AddressBookPasswordKey(account.user, account.book),
                               m_passwords[slot(list)], this, [](PasswordStore::Result) {});
    }
    if (changedTheList(done))
        emit listChanged(list);
    // Who asked waits for the sync that follows (it sends what was changed meanwhile) and
    // hears what both did.
    SyncReport& earlier = m_followed[slot(list)];
    const auto add = [](SyncReport& sum, const SyncReport& more) {
        sum.counts.added += more.counts.added;
        sum.counts.changed += more.counts.changed;
        sum.counts.removed += more.counts.removed;
        sum.counts.skipped += more.counts.skipped;
        sum.sent += more.sent;
        sum.conflicts += more.conflicts;
    };
    // While another sync is due after a successful one, the counts are held in m_followed and
    // nobody is told yet; a failed sync, or the last of a series, reports the sum. Example: a sync
    // adding 2 entries, followed by one changing 1, tells waiters "added 2, changed 1" once the
    // second ends.
    if (link(list)->syncFollows() && done.ok()) {
        add(earlier, done);
        return;
    }
    SyncReport report = done;
    add(report, std::exchange(earlier, {}));
    tell(list, report, !m_waiting[slot(list)].empty());
    // Waiters are taken out before being called, so a callback that queues a new request lands in
    // the fresh list.
    for (const Done& waiting : std::exchange(m_waiting[slot(list)], {}))
        waiting(report);
}

void AddressBookLinks::tell(int list, const SyncReport& report, bool asked) {
    const QString listName = m_state.phoneBook.settings.ListNames[slot(list)];
    // The state text always shows offline, but the status bar announces it only on the change to
    // offline or when someone asked.
    if (report.offline()) {
        setStateText(list, kAddressBookOfflineText);
        if (!m_offline[slot(list)] || asked)
            emit statusText(kAddressBookOfflineText);
        m_offline[slot(list)] = true;
        return;
    }
    m_offline[slot(list)] = false;
    if (!report.ok()) {
        setStateText(list, AddressBookErrorText(report.error));
        emit statusText(SyncFailedText(listName, report.error));
        return;
    }
    const QString done = SyncDoneText(QTime::currentTime(), report.counts);
    setStateText(list, done);
    // Conflicts are always announced; a plain result is announced only when asked or when the list
    // changed, so a scheduled sync with nothing to do stays quiet.
    if (!report.conflicts.isEmpty())
        emit statusText(ConflictKeptText(report.conflicts));
    else if (asked || changedTheList(report))
        emit statusText(done);
}

void AddressBookLinks::setStateText(int list, const QString& text) {
    // Kept per list as well as emitted to any open window.
    m_stateTexts[slot(list)] = text;
    emit syncStateChanged(list, text);
}

// A password is kept once per account: another list on the same account still needs it.
void AddressBookLinks::forgetPassword(const AddressBookAccount& account) {
    if (!m_passwordStore)
        return;
    const ProgramSettings settings = CurrentProgramSettings(m_state.dataDir);
    const QString key = AddressBookPasswordKey(account.user, account.book);
    // Lists on the same user and book share one key: with lists 1 and 3 on one account, dropping
    // list 1 leaves the password while list 3 stays connected.
    for (int other = 1; other <= 4; ++other) {
        const AddressBookAccount kept = settings.addressBook(other);
        if (kept.connected() && AddressBookPasswordKey(kept.user, kept.book) == key)
            return;
    }
    m_passwordStore->remove(key, this, [](PasswordStore::Result) {});
}

} // namespace tarvok
