#include "ui/journal/JournalTableModel.h"

#include "core/numbers/ShownNumber.h"
#include "texts/JournalTexts.h"

namespace tarvok {

JournalTableModel::JournalTableModel(const CallJournal* journal, const QString& ownCountryCode,
                                     QObject* parent)
    : QAbstractTableModel(parent)
    , m_journal(journal)
    , m_ownCountryCode(ownCountryCode) {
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
    beginResetModel();
    m_calls = m_journal ? m_journal->newestFirst(m_query, 0, kPageSize) : QList<CallRecord>();
    m_more = m_calls.size() == kPageSize;
    endResetModel();
}

bool JournalTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_more;
}

void JournalTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    const QList<CallRecord> page = m_journal->newestFirst(m_query, int(m_calls.size()), kPageSize);
    m_more = page.size() == kPageSize;
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_calls.size()), int(m_calls.size() + page.size() - 1));
    m_calls.append(page);
    endInsertRows();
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
