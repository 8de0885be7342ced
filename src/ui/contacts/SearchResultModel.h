/*
 * Declares a read-only table model over the hits of a PhoneBookSearch; it holds a reference to the
 * book and its own search object built from it.
 */
#pragma once

#include "core/phonebook/PhoneBookSearch.h"

#include <QAbstractTableModel>

namespace tarvok {

// The search box's table: list name, name and number of every hit.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ListColumn, NameColumn, NumberColumn, ColumnCount };

    // The book is held by reference and must outlive the model.
    explicit SearchResultModel(const PhoneBook& book, QObject* parent = nullptr);

    void setQuery(const QString& query);
    // No bounds check: callers keep row below rowCount(), as SearchWindow::choose does.
    PhoneBookSearch::Hit hitAt(int row) const { return m_search.hits()[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const PhoneBook& m_book;
    PhoneBookSearch m_search;
};

} // namespace tarvok
