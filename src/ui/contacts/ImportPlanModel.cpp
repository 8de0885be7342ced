/*
 * Shows an ImportPlan read-only as a four-column table. setPlan replaces the whole plan inside a
 * model reset so views re-read every row. Cell texts come from stateText and reasonText, and the
 * status column's tooltip repeats the full state text.
 */
#include "ui/contacts/ImportPlanModel.h"

#include "texts/RegionName.h"

namespace tarvok {

namespace {

QString quoted(const QString& text) {
    // German quotation marks around text taken from the file, so its spaces and punctuation stay
    // visible.
    return QStringLiteral("„%1“").arg(text);
}

QString reasonText(const ImportRow& row) {
    switch (row.reason) {
    case SkipReason::None:
        return {};
    case SkipReason::NoName:
        return QStringLiteral("kein Name");
    case SkipReason::NoNumber:
        return QStringLiteral("keine Nummer");
    case SkipReason::BadNumber:
        // BadNumber and Unstorable quote the offending text from the row, so the user sees what in
        // the file could not be taken.
        return QStringLiteral("Nummer %1 nicht lesbar").arg(quoted(row.fileNumber));
    case SkipReason::ListFull:
        return QStringLiteral("Liste voll");
    case SkipReason::Unstorable:
        return QStringLiteral("Zeichen %1 nicht speicherbar").arg(quoted(row.unstorable));
    case SkipReason::DuplicateInFile:
        return QStringLiteral("doppelt in der Datei");
    }
    return {};
}

} // namespace

ImportPlanModel::ImportPlanModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void ImportPlanModel::setPlan(ImportPlan plan) {
    beginResetModel();
    m_plan = std::move(plan);
    endResetModel();
}

int ImportPlanModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_plan.rows.size());
}

int ImportPlanModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString ImportPlanModel::stateText(const ImportRow& row) {
    switch (row.state) {
    case ImportState::New: {
        QString text = QStringLiteral("neu");
        // `replaced` holds the characters stored without accent, giving for example "neu, „é“ ohne
        // Akzent gespeichert".
        if (!row.replaced.isEmpty())
            text += QStringLiteral(", %1 ohne Akzent gespeichert").arg(quoted(row.replaced));
        // A number read in the region of the contact's address, not the own: seen before it
        // is taken.
        if (!row.readAs.isEmpty())
            text += QStringLiteral(", gelesen als ") + RegionName(row.readAs);
        return text;
    }
    case ImportState::Present:
        return QStringLiteral("vorhanden");
    case ImportState::Skipped:
        return QStringLiteral("übersprungen: ") + reasonText(row);
    }
    return {};
}

QVariant ImportPlanModel::data(const QModelIndex& index, int role) const {
    // rowCount() with its default invalid parent is the number of plan rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ImportRow& row = m_plan.rows[size_t(index.row())];
    // A long reason is cut off in a narrow column; its tooltip holds it whole.
    if (role == Qt::ToolTipRole && index.column() == StateColumn)
        return stateText(row);
    // Other roles, such as decoration or alignment, give nothing.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return row.name;
    case NumberColumn:
        // A row with no stored number, for example one skipped as unreadable, shows the number as
        // written in the file.
        return row.number.isEmpty() ? row.fileNumber : row.number;
    case ZeroColumn:
        // The zero flag stays blank when there is no number it could be put before.
        return row.number.isEmpty()
                   ? QString()
                   : (row.zeroPrefix ? QStringLiteral("ja") : QStringLiteral("nein"));
    case StateColumn:
        return stateText(row);
    default:
        return {};
    }
}

QVariant ImportPlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case NumberColumn:
        return QStringLiteral("Nummer");
    case ZeroColumn:
        return QStringLiteral("Null voranstellen");
    case StateColumn:
        return QStringLiteral("Status");
    default:
        return {};
    }
}

} // namespace tarvok
