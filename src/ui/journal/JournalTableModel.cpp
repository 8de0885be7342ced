/*
 * Fills the journal table from CallJournal::newestFirstStep, which returns up to a page of
 * matching calls and a cursor where the scan goes on. reload starts again from the newest call,
 * and fetchMore, driven by the view's scrolling, adds the next step. When a step brings fewer than
 * a page while a cursor remains, a single-shot timer with zero interval keeps stepping until a
 * page is full or the cursor ends.
 */
#include "ui/journal/JournalTableModel.h"

#include "core/numbers/ShownNumber.h"
#include "texts/JournalTexts.h"

namespace tarvok {

JournalTableModel::JournalTableModel(const CallJournal* journal, const QString& ownCountryCode,
                                     QObject* parent)
    : QAbstractTableModel(parent)
    , m_journal(journal)
    , m_ownCountryCode(ownCountryCode) {
    m_goOn.setSingleShot(true);
    connect(&m_goOn, &QTimer::timeout, this, &JournalTableModel::goOnSearching);
    reload();
}

void JournalTableModel::setJournal(const CallJournal* journal) {
    m_journal = journal;
    reload();
}

void JournalTableModel::setQuery(const JournalQuery& query) {
    m_query = query;
    reload();
}

void JournalTableModel::reload() {
    // Stopped first, so no queued step goes on from the cursor of the old query.
    m_goOn.stop();
    beginResetModel();
    m_calls.clear();
    m_next.reset();
    if (m_journal) {
        const CallJournal::Step first =
            m_journal->newestFirstStep(m_query, std::nullopt, kPageSize, m_scanStep);
        m_calls = first.calls;
        m_next = first.next;
    }
    endResetModel();
    // For a rare name, the first step scans 25000 calls and finds 3; with 3 under 200 and a cursor
    // left, the timer takes over.
    if (m_next && m_calls.size() < kPageSize)
        m_goOn.start(0);
}

bool JournalTableModel::step() {
    if (!m_journal || !m_next)
        return false;
    const CallJournal::Step next =
        m_journal->newestFirstStep(m_query, m_next, kPageSize, m_scanStep);
    // The cursor advances even when a step found nothing, so the next step scans further.
    m_next = next.next;
    if (next.calls.isEmpty())
        return false;
    // With 200 rows and 50 new calls, rows 200 to 249 are inserted.
    beginInsertRows({}, int(m_calls.size()), int(m_calls.size() + next.calls.size() - 1));
    m_calls.append(next.calls);
    endInsertRows();
    return true;
}

// Until a page is full or the file is done, one step per turn of the event loop.
void JournalTableModel::goOnSearching() {
    step();
    if (m_next && m_calls.size() < kPageSize)
        m_goOn.start(0);
}

bool JournalTableModel::canFetchMore(const QModelIndex& parent) const {
    // Held back while the timer runs, so the view and the timer never take the same step twice.
    return !parent.isValid() && m_next.has_value() && !m_goOn.isActive();
}

void JournalTableModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        step();
}

int JournalTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_calls.size());
}

int JournalTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString JournalTableModel::text(const CallRecord& call, int column) const {
    switch (column) {
    case TimeColumn:
        return call.started.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case DirectionColumn:
        return JournalDirectionWord(call.direction);
    case NameColumn:
        return call.name.isEmpty() ? call.place : call.name;
    case NumberColumn:
        if (call.caller != CallRecord::Caller::Number)
            return JournalCallerWord(call.caller);
        // Numbers are shown through ShownNumber with the own country code; a call without a
        // dialled number shows its line number.
        return ShownNumber(call.number.isEmpty() ? call.lineNumber : call.number, m_ownCountryCode);
    case CarrierColumn:
        return JournalCarrierText(call);
    case OutcomeColumn:
        return JournalOutcomeText(call);
    }
    return {};
}

QVariant JournalTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_calls.size())
        return {};
    // The tool tip carries the same text, so names and carriers cut short by their column can
    // still be read in full.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return text(m_calls[index.row()], index.column());
    return {};
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString kHeaders[ColumnCount] = {
        QStringLiteral("Zeit"),      QStringLiteral("Richtung"), QStringLiteral("Name"),
        QStringLiteral("Rufnummer"), QStringLiteral("Anbieter"), QStringLiteral("Ergebnis")};
    return section >= 0 && section < ColumnCount ? kHeaders[section] : QVariant();
}

} // namespace tarvok
