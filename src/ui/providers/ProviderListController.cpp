/*
 * Connects the provider list view to its table model through a custom context menu, left
 * double-clicks caught on the viewport, and header clicks that change or flip the sort. Menu
 * actions and double-clicks first store the 1-based selected row in SelectedProvider of the shared
 * state, and the change and delete handlers read it back from there, so that value must be set
 * before they run. Each confirmed insert, change or delete updates the model, selects the affected
 * row or clears the selection, and rewrites the whole provider file at once, with a box when
 * saving fails.
 */
#include "ui/providers/ProviderListController.h"

#include "core/phonebook/PhoneEntry.h"
#include "core/providers/ProviderFile.h"
#include "texts/FileErrorText.h"
#include "ui/ObjectNames.h"
#include "ui/providers/ProviderEditor.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/widgets/ChoiceMenu.h"
#include "ui/widgets/MessageBox.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTreeView>

namespace tarvok {

ProviderListController::ProviderListController(AppState& state, ProviderTableModel& model,
                                               QTreeView* list, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_model(model)
    , m_list(list)
    , m_window(window) {
    // The menu is built before the signal that shows it is connected, because ShowProviderMenu
    // enables and disables its change and delete items.
    buildMenu();
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a tree view the requested position comes in viewport coordinates, so the viewport maps
    // it to the screen.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowProviderMenu(m_list->viewport()->mapToGlobal(pos)); });
    QHeaderView* header = m_list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The indicator starts from the sort the table already has, not from the header's default.
    header->setSortIndicator(m_model.table().sortColumn(), m_model.table().sortOrder());
    // Header sections count from 0 but onColumnClicked takes 1-based numbers, so section 2 arrives
    // as 3.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { onColumnClicked(section + 1); });
    m_viewport = m_list->viewport();
    // The viewport, not the view itself, receives the mouse events, so the filter is installed
    // there.
    m_viewport->installEventFilter(this);
}

// "&Abbrechen" only closes the menu and is its default item.
void ProviderListController::buildMenu() {
    m_menu = std::make_unique<ChoiceMenu>(m_window, ObjectNames::kProviderMenu,
                                          QStringLiteral("Anbieter"));
    m_menu->addItem(ObjectNames::kProviderMenuAdd, QStringLiteral("&Einfügen"),
                    [this] { onInsertChosen(); });
    m_changeItem = m_menu->addItem(ObjectNames::kProviderMenuChange, QStringLiteral("&Ändern"),
                                   [this] { onChangeChosen(); });
    m_deleteItem = m_menu->addItem(ObjectNames::kProviderMenuDelete, QStringLiteral("&Löschen"),
                                   [this] { onDeleteChosen(); });
    m_menu->addSeparator(ObjectNames::kProviderMenuCancelSeparator);
    m_menu->addItem(ObjectNames::kProviderMenuCancel, QStringLiteral("&Abbrechen"));
}

bool ProviderListController::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the pointer kept at the start: while the view is being destroyed its
    // viewport still gets events, and the view can no longer be asked for it.
    if (watched != m_viewport)
        return false;
    // Watched here rather than through doubleClicked(), which stays silent below the last
    // row: a double-click there adds a provider.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Returning true swallows the double-click, so the view does not handle it as well.
        onRowActivated();
        return true;
    }
    return false;
}

// Scans rows from the top, so with rows 1 and 3 selected it returns 2; counting from 1 leaves 0
// free to mean no selection.
int ProviderListController::SelectedRow() const {
    const QItemSelectionModel* selection = m_list->selectionModel();
    for (int row = 0; row < m_model.rowCount(); ++row)
        if (selection->isRowSelected(row, {}))
            return row + 1;
    return 0;
}

void ProviderListController::ShowProviderMenu(const QPoint& globalPos) {
    // Kept in the shared state because the menu actions run later and read the row from there, not
    // from the view.
    m_state.SelectedProvider = SelectedRow();
    const bool selected = m_state.SelectedProvider != 0;
    m_changeItem->setEnabled(selected);
    m_deleteItem->setEnabled(selected);
    m_menu->popUp(globalPos);
}

void ProviderListController::onRowActivated() {
    m_state.SelectedProvider = SelectedRow();
    if (m_state.SelectedProvider != 0)
        onChangeChosen();
    else
        onInsertChosen();
}

void ProviderListController::onColumnClicked(int header) {
    const ProviderTable& table = m_model.table();
    // m_lastSortColumn starts at 0, which no 1-based header matches, so the first click on any
    // header takes the else branch; clicking header 2 twice sorts column 1 in the current order,
    // then reverses it.
    if (header == m_lastSortColumn) {
        const Qt::SortOrder reversed =
            table.sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_model.setSort(table.sortColumn(), reversed);
    } else {
        m_lastSortColumn = header;
        m_model.setSort(header - 1, table.sortOrder());
    }
    // Read after setSort: table refers to the model's table, which now holds the new column and
    // order.
    m_list->header()->setSortIndicator(table.sortColumn(), table.sortOrder());
    // The model moves persistent indexes with their rows, so the current index still points at the
    // same entry and only needs scrolling into view.
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid())
        m_list->scrollTo(current);
}

bool ProviderListController::selectedRowThere() const {
    const int selected = m_state.SelectedProvider;
    // Rejects 0 for no selection and any number left over from a larger table, e.g. 5 after the
    // table shrank to 4 rows.
    return selected >= 1 && selected <= m_model.rowCount();
}

void ProviderListController::onInsertChosen() {
    // Empty name and network code make EditProvider treat this as a new entry; the form starts
    // with day code 1, hours 9 to 18 and only the second distance flag set.
    EditProvider({}, {}, 1, 9, 18, 0, 1, 0);
}

void ProviderListController::onChangeChosen() {
    if (!selectedRowThere())
        return;
    // A copy: the editor's "&OK" removes the row before it adds the changed one.
    const ProviderRecord r = m_model.table().row(m_state.SelectedProvider - 1);
    EditProvider(r.Name, r.NetworkCode, DayCode(r.MoFr, r.SaSo), r.StartHour, r.EndHour, r.Near,
                 r.Far, r.Abroad);
}

void ProviderListController::EditProvider(const QString& name, const QString& networkCode,
                                          int dayCode, int startHour, int endHour, int nearFlag,
                                          int farFlag, int abroadFlag) {
    ProviderEditor editor(m_window);
    editor.setValues(name, networkCode, dayCode, startHour, endHour, nearFlag, farFlag, abroadFlag);
    // An edited entry is passed with its texts, so two empty texts mean the dialog was opened for
    // a new row.
    m_state.NewEntryMode = name.isEmpty() && networkCode.isEmpty();
    int result = QDialog::Rejected;
    {
        // The busy scope covers only the modal run of the dialog and ends before the table is
        // touched.
        ModalBusyScope busy(m_state);
        result = editor.exec();
    }
    if (result != QDialog::Accepted)
        return;

    // A change is a removal followed by an insert, so AddProviderRow places the edited row where
    // the current sort puts it.
    if (!m_state.NewEntryMode)
        m_model.RemoveProvider(m_state.SelectedProvider - 1);
    int row = -1;
    // With either text left empty nothing is added back, so emptying an existing entry's name
    // removes it and row stays -1, which clears the selection.
    if (!editor.nameText().isEmpty() && !editor.networkCodeText().isEmpty()) {
        ProviderRecord record = editor.record();
        // The file has no escape for a double quote; it would break the row on reading.
        ReplaceQuotes(record.Name);
        ReplaceQuotes(record.NetworkCode);
        row = m_model.AddProviderRow(record);
    }
    // AddProviderRow returns the 0-based row the sort placed the record in, so exactly that row is
    // selected.
    selectRow(row);
    saveProviders();
}

void ProviderListController::onDeleteChosen() {
    if (!selectedRowThere())
        return;
    // The reference is used only to build the question, before RemoveProvider takes the row away.
    const ProviderRecord& row = m_model.table().row(m_state.SelectedProvider - 1);
    const QString text = QStringLiteral("Soll der folgende Eintrag wirklich gelöscht werden?") +
                         QStringLiteral("\n\n") + row.Name + QStringLiteral(" (") +
                         row.NetworkCode + QStringLiteral(")");
    if (!MessageBox::question(m_window, QStringLiteral("Eintrag löschen"), text))
        return;
    m_model.RemoveProvider(m_state.SelectedProvider - 1);
    // After a delete no row is selected, so a following double-click inserts.
    selectRow(-1);
    saveProviders();
}

void ProviderListController::saveProviders() {
    FileError error;
    // The whole table is rewritten on every change; on failure the model keeps the change and the
    // box says it is only on screen.
    if (SaveProviderFile(m_state.dataDir, m_model.table(), &error))
        return;
    MessageBox::critical(m_window, MessageBox::kTitle,
                         QStringLiteral("Die Anbieterliste konnte nicht gespeichert werden.\n") +
                             FileErrorText(error) +
                             QStringLiteral("\nDie Änderung steht nur in der Liste auf dem "
                                            "Bildschirm."));
}

void ProviderListController::selectRow(int row) {
    QItemSelectionModel* selection = m_list->selectionModel();
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_model.index(row, 0);
    // Setting the current index with the Rows flag selects the whole row, which SelectedRow then
    // finds.
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

} // namespace tarvok
