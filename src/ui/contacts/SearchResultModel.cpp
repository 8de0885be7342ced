/*
 * Adapts PhoneBookSearch to a three-column table. setQuery reruns the search inside a model reset,
 * and each row maps back through its hit to an entry in the book.
 */
#include "ui/contacts/SearchResultModel.h"

namespace tarvok {

SearchResultModel::SearchResultModel(const PhoneBook& book, QObject* parent)
    : QAbstractTableModel(parent)
    , m_book(book)
    , m_search(book) {}

void SearchResultModel::setQuery(const QString& query) {
    beginResetModel();
    // The reset wraps the query so views never pair the old hits with the new row count.
    m_search.setQuery(query);
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_search.hits().size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const PhoneBookSearch::Hit hit = hitAt(index.row());
    // hit.list counts from 1; the entry is read from the book on every call rather than kept.
    const PhoneEntry& entry = m_book.lists[size_t(hit.list - 1)].at(hit.row);
    switch (index.column()) {
    case ListColumn:
        return m_book.settings.ListNames[size_t(hit.list - 1)];
    case NameColumn:
        return entry.Name;
    case NumberColumn:
        return entry.Number;
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ListColumn:
        return QStringLiteral("Liste");
    case NameColumn:
        return QStringLiteral("Name");
    case NumberColumn:
        return QStringLiteral("Nummer");
    default:
        return {};
    }
}

} // namespace tarvok
