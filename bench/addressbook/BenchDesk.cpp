/*
 * Wraps one AddressBookSync over its own CardDAV client and temporary data folder, and turns the
 * sync's finished signal into a blocking call. The sync works on the public list and state, so a
 * benchmark can read the list after sync(). changeNumber edits the list and records the change in
 * state, so the next sync has it to send.
 */
#include "BenchDesk.h"

#include "texts/AddressBookTexts.h"
#include "texts/ContactKindWord.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace tarvok {

BenchDesk::BenchDesk(const RadicaleServer& server, int limitMs)
    : m_limitMs(limitMs)
    , m_client({server.url(), QString::fromLatin1(RadicaleServer::kUser),
                QString::fromLatin1(RadicaleServer::kPassword)}) {
    // The client gives up after the same limit as the wait in sync().
    m_client.setTimeout(limitMs);
    m_sync = std::make_unique<AddressBookSync>(
        m_client,
        AddressBookSync::Setup{
            server.book(), m_dataDir.path(), 1,
            StandardImportRules(QStringLiteral("49"), QStringLiteral("30"), ContactKindWord),
            ConflictEntryName},
        list, state);
}

SyncReport BenchDesk::sync() {
    std::optional<SyncReport> report;
    QEventLoop loop;
    QObject::connect(m_sync.get(), &AddressBookSync::finished, &loop,
                     [&report, &loop](const SyncReport& done) {
                         report = done;
                         loop.quit();
                     });
    // If finished never comes, the timer ends the loop, report stays empty and a Timeout report is
    // returned.
    QTimer::singleShot(m_limitMs, &loop, &QEventLoop::quit);
    m_sync->start();
    // If finished was already emitted inside start(), the loop is not entered; entering it would
    // then only end at the timer.
    if (!report)
        loop.exec();
    if (!report) {
        report = SyncReport{};
        report->error = AddressBookError::Timeout;
    }
    return *report;
}

bool BenchDesk::changeNumber(const QString& href, const QString& number) {
    const auto link = std::find_if(state.links.cbegin(), state.links.cend(),
                                   [&href](const CardLink& l) { return l.href == href; });
    if (link == state.links.cend())
        return false;
    const PhoneEntry before = link->entry;
    // Name and ZeroPrefix stay; only the number is replaced.
    const PhoneEntry after{before.Name, number, before.ZeroPrefix};
    // Fails when the entry is not in the list; then neither the list nor state is changed.
    if (!RemoveEntry(list, before))
        return false;
    list.insert(after);
    RecordChanged(state, before, after);
    return true;
}

} // namespace tarvok
