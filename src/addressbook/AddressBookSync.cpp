#include "addressbook/AddressBookSync.h"

#include "addressbook/CardEdit.h"
#include "addressbook/PushStep.h"

#include <QSet>
#include <QTimer>
#include <QUuid>

namespace tarvok {

namespace {

// Cards per addressbook-multiget: large enough to be quick, small enough to stay far below
// the answer limit with ordinary cards.
constexpr qsizetype kCardsPerFetch = 100;
constexpr int kTriesOnPrecondition = 3;
// How often a pull that waits for the list looks again.
constexpr std::chrono::milliseconds kWaitForList{250};

// The cards a full listing no longer names: they were deleted on the server.
QStringList knownButNotListed(const SyncState& state, const std::vector<CardVersion>& listed) {
    QSet<QString> hrefs;
    for (const CardVersion& card : listed)
        hrefs.insert(card.href);
    QStringList gone;
    for (auto it = state.etags.cbegin(); it != state.etags.cend(); ++it) {
        if (!hrefs.contains(it.key()))
            gone << it.key();
    }
    return gone;
}

} // namespace

AddressBookSync::AddressBookSync(CardDavClient& client, Setup setup, PhoneList& list,
                                 SyncState& state, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_setup(std::move(setup))
    , m_list(list)
    , m_state(state) {}

void AddressBookSync::start() {
    if (m_running)
        return;
    m_running = true;
    m_report = {};
    pushNext();
}

void AddressBookSync::pushNext() {
    if (m_state.queue.empty()) {
        pull();
        return;
    }
    // The change on its way leaves the queue, so that what the user records meanwhile
    // queues behind it instead of editing it.
    const LocalChange change = m_state.queue.front();
    m_state.queue.erase(m_state.queue.begin());
    m_inFlight = change;
    if (change.kind == LocalChange::Kind::Added)
        pushAdded(change);
    else
        pushToCard(change, kTriesOnPrecondition);
}

void AddressBookSync::pushAdded(const LocalChange& change) {
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString href = HrefInside(m_setup.book, uid + QLatin1String(".vcf"));
    // Tied before it is sent, so that a change to the entry meanwhile goes to this card.
    m_inFlight->href = href;
    m_state.links.push_back({href, 0, change.after});
    m_client.putCard(m_setup.book, href, NewCardOf(change.after, uid), {}, this,
                     [this, href](const WriteAnswer& answer) {
                         if (answer.error != AddressBookError::None)
                             return end(answer.error);
                         written(href, false);
                     });
}

// The card is read fresh before every change, so that a change made on the server since
// the last sync is seen; a 412 (changed in between) reads it again.
void AddressBookSync::pushToCard(const LocalChange& change, int triesLeft) {
    m_client.fetchCards(
        m_setup.book, {change.href}, this, [this, change, triesLeft](const CardsAnswer& answer) {
            if (answer.error != AddressBookError::None)
                return end(answer.error);
            const RemoteCard* remote = answer.cards.empty() ? nullptr : &answer.cards.front();
            const PushStep step = PlanPush(change, remote ? &remote->data : nullptr, m_setup.rules);
            if (step.action == PushStep::Action::Put || step.action == PushStep::Action::Delete)
                return writeStep(change, remote->etag, step, triesLeft);
            if (step.action == PushStep::Action::Conflict) {
                KeepAsConflict(change, m_setup.conflictName, m_list, m_state);
                m_report.conflicts << m_setup.conflictName(change.after.Name);
            }
            m_inFlight.reset();
            pushNext();
        });
}

void AddressBookSync::writeStep(const LocalChange& change, const QString& etag,
                                const PushStep& step, int triesLeft) {
    const bool deleting = step.action == PushStep::Action::Delete;
    auto done = [this, change, triesLeft, deleting](const WriteAnswer& answer) {
        if (answer.preconditionFailed() && triesLeft > 1)
            return pushToCard(change, triesLeft - 1);
        if (answer.error != AddressBookError::None)
            return end(answer.error);
        written(change.href, deleting);
    };
    if (deleting)
        m_client.deleteCard(m_setup.book, change.href, etag, this, done);
    else
        m_client.putCard(m_setup.book, change.href, step.card, etag, this, done);
}

// The card written is read back on the pull, since a new name changes every entry of the card
// and the server may write the card in its own way.
void AddressBookSync::written(const QString& href, bool deleted) {
    if (deleted) {
        std::erase_if(m_state.links, [&href](const CardLink& link) { return link.href == href; });
        m_state.etags.remove(href);
    } else {
        m_state.etags.insert(href, QString());
    }
    m_inFlight.reset();
    ++m_report.sent;
    pushNext();
}

// A change that did not reach the server goes back to the front of the queue; a new card
// that was not made is tied to nothing.
void AddressBookSync::requeueInFlight() {
    if (!m_inFlight)
        return;
    if (m_inFlight->kind == LocalChange::Kind::Added) {
        const QString href = m_inFlight->href;
        std::erase_if(m_state.links, [&href](const CardLink& link) { return link.href == href; });
        m_inFlight->href.clear();
    }
    m_state.queue.insert(m_state.queue.begin(), *m_inFlight);
    m_inFlight.reset();
}

void AddressBookSync::pull() {
    const QString token = m_state.syncToken;
    m_client.syncCollection(
        m_setup.book, token, this, [this, token](const SyncCollectionAnswer& answer) {
            if (answer.refused)
                return compareEtags();
            if (answer.error != AddressBookError::None)
                return end(answer.error);
            if (!token.isEmpty())
                return fetchChanged(answer.changed, answer.removed, answer.token);
            // Without a token the answer lists every card: those missing are gone.
            fetchChanged(answer.changed, knownButNotListed(m_state, answer.changed), answer.token);
        });
}

void AddressBookSync::compareEtags() {
    m_client.listEtags(m_setup.book, this, [this](const EtagAnswer& answer) {
        if (answer.error != AddressBookError::None)
            return end(answer.error);
        fetchChanged(answer.cards, knownButNotListed(m_state, answer.cards), QString());
    });
}

void AddressBookSync::fetchChanged(const std::vector<CardVersion>& listed,
                                   const QStringList& removed, const QString& token) {
    QStringList hrefs;
    for (const CardVersion& card : listed) {
        const auto known = m_state.etags.constFind(card.href);
        if (known == m_state.etags.cend() || known->isEmpty() || *known != card.etag)
            hrefs << card.href;
    }
    PulledCards pulled;
    for (const QString& href : removed) {
        if (m_state.etags.contains(href))
            pulled.removed << href;
    }
    fetchBatch(hrefs, std::move(pulled), token);
}

void AddressBookSync::fetchBatch(QStringList hrefs, PulledCards pulled, const QString& token) {
    if (hrefs.isEmpty())
        return applyPulled(std::move(pulled), token);
    const QStringList batch = hrefs.mid(0, kCardsPerFetch);
    hrefs.remove(0, batch.size());
    m_client.fetchCards(
        m_setup.book, batch, this,
        [this, batch, hrefs, pulled = std::move(pulled), token](const CardsAnswer& answer) mutable {
            if (answer.error != AddressBookError::None)
                return end(answer.error);
            QSet<QString> fetched;
            for (const RemoteCard& card : answer.cards) {
                fetched.insert(card.href);
                pulled.cards.push_back(card);
            }
            // Read now, a batch at a time, so that the end of a large pull does not hold
            // the window.
            MapPulledCards(pulled, m_setup.rules);
            // Gone between the listing and the fetch.
            for (const QString& href : batch) {
                if (!fetched.contains(href) && m_state.etags.contains(href))
                    pulled.removed << href;
            }
            fetchBatch(hrefs, std::move(pulled), token);
        });
}

void AddressBookSync::applyPulled(PulledCards pulled, const QString& token) {
    if (!m_setup.mayChangeList()) {
        QTimer::singleShot(kWaitForList, this, [this, pulled = std::move(pulled), token]() mutable {
            applyPulled(std::move(pulled), token);
        });
        return;
    }
    // Cards changed in the list while the pull ran keep the list's version until it is
    // sent; the next pull lists them again from the old token.
    const bool deferred = DeferQueuedCards(pulled, m_state);
    const AddressBookError error =
        ApplyPulledCards(pulled, m_setup.rules, m_list, m_state, m_report.counts);
    if (error == AddressBookError::None && !deferred)
        m_state.syncToken = token;
    end(error);
}

void AddressBookSync::end(AddressBookError error) {
    requeueInFlight();
    m_report.error = error;
    m_report.pending = int(m_state.queue.size());
    FileError fileError;
    if (!m_setup.dataDir.isEmpty() &&
        !WriteSyncState(m_setup.dataDir, m_setup.list, m_state, &fileError) &&
        error == AddressBookError::None)
        m_report.error = AddressBookError::WriteFailed;
    m_running = false;
    emit finished(m_report);
}

} // namespace tarvok
