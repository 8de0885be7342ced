#pragma once

#include "ui/AppState.h"
#include "ui/widgets/ChoiceMenu.h"

#include <QObject>
#include <QPoint>

#include <memory>

class QAction;
class QMenu;
class QTreeView;
class QWidget;

namespace tarvok {

class ProviderTableModel;

// What the provider list handles: the pop-up menu "Anbieter", the double-click, the
// column-header clicks and the provider editor. Every confirmed change is saved to
// Provider.DAT at once.
class ProviderListController : public QObject {
    Q_OBJECT
public:
    ProviderListController(AppState& state, ProviderTableModel& model, QTreeView* list,
                           QWidget* window);

    // 1-based number of the first selected row in display order, 0 when none.
    int SelectedRow() const;
    void ShowProviderMenu(const QPoint& globalPos);
    void EditProvider(const QString& name, const QString& networkCode, int dayCode, int startHour,
                      int endHour, int nearFlag, int farFlag, int abroadFlag);

    // A double-click: changes the selected row, or adds one when none is selected.
    void onRowActivated();
    void onColumnClicked(int header); // 1-based header index
    void onInsertChosen();            // "&Einfügen"
    void onChangeChosen();            // "&Ändern", on row SelectedProvider
    void onDeleteChosen();            // "&Löschen", on row SelectedProvider

    void selectRow(int row); // 0-based; -1 clears the selection

    int LastSortColumn() const { return m_lastSortColumn; }
    QMenu* menu() const { return m_menu->menu(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    bool selectedRowThere() const;
    void saveProviders();

    AppState& m_state;
    ProviderTableModel& m_model;
    QTreeView* m_list;
    QWidget* m_viewport = nullptr; // m_list's, watched for double-clicks
    QWidget* m_window;
    std::unique_ptr<ChoiceMenu> m_menu; // "Anbieter"
    QAction* m_changeItem = nullptr;    // only with a row selected
    QAction* m_deleteItem = nullptr;    // likewise
    int m_lastSortColumn = 0;
};

} // namespace tarvok
