#pragma once

#include "addressbook/AddressBookLink.h"
#include "platform/ProgramSettings.h"
#include "ui/AppState.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

namespace tarvok {

class PasswordStore;

// The four phone lists' ties to their address books while the program runs: which list is
// connected (Tarvok-Pro.ini), its password (the desktop's Secret Service, or this session),
// the edits the user makes in it, and when a sync changed a list. Needs no window: the
// command line runs it without one.
class AddressBookLinks : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const SyncReport&)>;

    AddressBookLinks(AppState& state, PasswordStore* passwords, QObject* parent = nullptr);
    ~AddressBookLinks() override;

    // After the window is shown: every connected list with a stored password syncs now and
    // every five minutes; for the others passwordNeeded. `begun` is called once every
    // connected list has its password or has asked for it.
    void start(std::function<void()> begun = {});
    // A password the user typed: the list syncs with it, and it is kept in the desktop's
    // keyring once the server has taken it.
    void begin(int list, const QString& password, bool keepWhenTaken = false);

    // Ties the list to `account` (dropping an earlier tie), keeps the account and the
    // password, and syncs; `done` gets the first sync's report. False with `error` in words
    // when the account cannot be kept.
    bool connectList(int list, const AddressBookAccount& account, const QString& password,
                     Done done, QString* error);
    // The list keeps its entries and is no longer synced. False with `error` when the
    // settings could not be written.
    bool disconnectList(int list, QString* error);
    // Syncs now; `done` gets the report. False when the list is not running a tie.
    bool syncNow(int list, Done done = {});

    AddressBookAccount account(int list) const;
    bool isRunning(int list) const { return link(list) != nullptr; }
    QString password(int list) const { return m_passwords[slot(list)]; }
    // The words for the list's last sync, or the one running.
    QString syncStateText(int list) const { return m_stateTexts[slot(list)]; }
    void setDelays(std::chrono::milliseconds afterChange, std::chrono::milliseconds every);
    // False while the lists must not change under the user; a sync's end waits for it.
    void setMayChangeLists(std::function<bool()> mayChange) { m_mayChange = std::move(mayChange); }

    // What the user did to list 1..4, for a connected list's address book.
    void recordAdded(int list, const PhoneEntry& entry);
    void recordChanged(int list, const PhoneEntry& before, const PhoneEntry& after);
    void recordRemoved(int list, const PhoneEntry& entry);

signals:
    void passwordNeeded(int list);
    // The list syncs from now on: its password came from the keyring, a window or the
    // command line.
    void linkRunning(int list);
    void statusText(const QString& text);
    // A sync changed the list: the window shows it anew and Brisel.DAT is written.
    void listChanged(int list);
    void syncStateChanged(int list, const QString& text);

private:
    static size_t slot(int list) { return size_t(list - 1); }
    AddressBookLink* link(int list) const { return m_links[slot(list)].get(); }
    AddressBookLink::Setup setupFor(int list, const AddressBookAccount& account,
                                    const QString& password) const;
    void run(int list, std::unique_ptr<AddressBookLink> link);
    void finished(int list, const SyncReport& report);
    void tell(int list, const SyncReport& report, bool asked);
    void setStateText(int list, const QString& text);
    void forgetPassword(const AddressBookAccount& account);

    AppState& m_state;
    PasswordStore* m_passwordStore;
    std::array<std::unique_ptr<AddressBookLink>, 4> m_links;
    std::array<QString, 4> m_passwords;
    std::array<QString, 4> m_stateTexts;
    std::array<std::vector<Done>, 4> m_waiting; // who asked for the sync that runs
    std::array<bool, 4> m_offline{};
    std::array<bool, 4> m_keepWhenTaken{};
    std::array<SyncReport, 4> m_followed{}; // what syncs another followed at once did
    std::chrono::milliseconds m_afterChange = AddressBookLink::kSyncAfterChange;
    std::chrono::milliseconds m_every = AddressBookLink::kSyncEvery;
    std::function<bool()> m_mayChange = [] { return true; };
};

} // namespace tarvok
