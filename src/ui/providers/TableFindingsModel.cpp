/*
 * Lists the checker's findings for a view and builds each finding's German line only when `data`
 * is asked for it. The model keeps a reference to the table, so the table must outlive the model.
 * An empty list still yields one placeholder row.
 */
#include "ui/providers/TableFindingsModel.h"

#include "texts/CarrierTexts.h"

#include <algorithm>
#include <utility>

namespace tarvok {

TableFindingsModel::TableFindingsModel(const ProviderTable& table,
                                       std::vector<TableFinding> findings, QObject* parent)
    : QAbstractListModel(parent)
    , m_table(table)
    , m_findings(std::move(findings)) {}

int TableFindingsModel::rowCount(const QModelIndex& parent) const {
    // With no findings the model still reports one row, so the view shows the placeholder line
    // instead of an empty list.
    return parent.isValid() ? 0 : std::max(1, int(m_findings.size()));
}

QVariant TableFindingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (m_findings.empty()) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QStringLiteral("Keine Auffälligkeiten gefunden.");
        // The placeholder row gives -1 for the row role, so a view can tell there is no table row
        // to jump to.
        return role == kRowRole ? QVariant(-1) : QVariant();
    }
    const TableFinding& finding = m_findings[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // The text is built anew on every call from the finding and the current table; nothing is
        // cached.
        return FindingText(finding, m_table);
    case kRowRole:
        return finding.row;
    default:
        return {};
    }
}

} // namespace tarvok
