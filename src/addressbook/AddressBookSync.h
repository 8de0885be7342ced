#pragma once

#include "addressbook/CardDavClient.h"
#include "addressbook/LocalChanges.h"
#include "addressbook/PulledCards.h"
#include "addressbook/PushStep.h"
#include "addressbook/SyncCounts.h"

#include <QObject>

#include <functional>
#include <optional>

namespace tarvok {

// One phone list kept in step with one address book. A sync first sends the queued local
// changes, then brings what changed on the server (sync-collection with the stored token;
// a full comparison of ETags where the server refuses it). The list and the state change
// only with complete answers; when the server cannot be reached the queue is kept. The state
// is written to `dataDir` at the end of every sync. Local changes may be recorded in the state
// (LocalChanges.h) while a sync runs.
class AddressBookSync : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QUrl book;
        QString dataDir;
        int list = 1; // 1..4, names the state file
        ImportRules rules;
        ConflictName conflictName;
        // False while the list must not change under the user; the end of a pull waits.
        std::function<bool()> mayChangeList = [] { return true; };
    };
    AddressBookSync(CardDavClient& client, Setup setup, PhoneList& list, SyncState& state,
                    QObject* parent = nullptr);

    bool isRunning() const { return m_running; }
    // Does nothing while a sync runs.
    void start();

signals:
    void finished(const tarvok::SyncReport& report);

private:
    void pushNext();
    void pushAdded(const LocalChange& change);
    void pushToCard(const LocalChange& change, int triesLeft);
    void writeStep(const LocalChange& change, const QString& etag, const PushStep& step,
                   int triesLeft);
    void written(const QString& href, bool deleted);
    void requeueInFlight();
    void pull();
    void compareEtags();
    void fetchChanged(const std::vector<CardVersion>& listed, const QStringList& removed,
                      const QString& token);
    void fetchBatch(QStringList hrefs, PulledCards pulled, const QString& token);
    void applyPulled(PulledCards pulled, const QString& token);
    void end(AddressBookError error);

    CardDavClient& m_client;
    Setup m_setup;
    PhoneList& m_list;
    SyncState& m_state;
    SyncReport m_report;
    bool m_running = false;
    std::optional<LocalChange> m_inFlight;
};

} // namespace tarvok
