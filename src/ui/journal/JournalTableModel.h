#pragma once

#include "core/journal/CallJournal.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTimer>

#include <optional>

namespace tarvok {

// The table of the window "Anrufliste": the calls of a query, newest first, fetched a page
// at a time as the view scrolls, so that a journal of a million calls opens at once. A
// search looks at kScanStep calls at a time: a rare name fills the table step by step from
// the event loop, and a keystroke never waits for the whole file.
class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        TimeColumn,
        DirectionColumn,
        NameColumn,
        NumberColumn,
        CarrierColumn,
        OutcomeColumn,
        ColumnCount
    };
    static constexpr int kPageSize = 200;
    static constexpr int kScanStep = 25000;

    // `journal` may be null (no journal kept): the table is empty then.
    JournalTableModel(const CallJournal* journal, const QString& ownCountryCode,
                      QObject* parent = nullptr);

    void setJournal(const CallJournal* journal);
    void setQuery(const JournalQuery& query);
    const JournalQuery& query() const { return m_query; }
    // Reads the first page again, after rows were removed or added.
    void reload();

    const CallRecord& callAt(int row) const { return m_calls[row]; }
    // For tests: fewer calls a step, so that a small journal takes several.
    void setScanStep(int calls) { m_scanStep = calls; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString text(const CallRecord& call, int column) const;
    // One step of the search; true when it added calls.
    bool step();
    void goOnSearching();

    const CallJournal* m_journal;
    QString m_ownCountryCode;
    JournalQuery m_query;
    QList<CallRecord> m_calls;
    std::optional<CallJournal::Cursor> m_next; // where the search goes on, if it does
    int m_scanStep = kScanStep;
    QTimer m_goOn; // the next step of a search that has not filled a page yet
};

} // namespace tarvok
