/*
 * Makes the read-only, single-row-selection table that result windows place over their models.
 */
#include "ui/widgets/ResultTable.h"

#include <QHeaderView>
#include <QTableView>

namespace tarvok {

QTableView* MakeResultTable(QAbstractItemModel* model, const QString& objectName,
                            const QString& accessibleName, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between its cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height of the font height plus 6 pixels, so no row is measured from its
    // contents.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace tarvok
