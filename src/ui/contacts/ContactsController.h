#pragma once

#include "core/phonebook/PhoneEntry.h"
#include "ui/AppState.h"

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace tarvok {

class PhoneBookEditing;
class PhoneLists;

// Contacts in and out of the phone lists: the import (menu, dropped files, command line)
// through the preview window, the export, and the search box. The main window only
// wires it in.
class ContactsController : public QObject {
    Q_OBJECT
public:
    ContactsController(AppState& state, PhoneLists& lists, PhoneBookEditing& editing,
                       QWidget* window);

    // "&Importieren...", "&Exportieren..." and "&Suchen..." before the separator of the
    // list menu; Ctrl+F opens the search box; files dropped onto a list are imported.
    void addMenuItems(QMenu* listMenu);

    // Reads `path`, shows the preview for `list` (1..4, 0 the list in front) and adds what
    // the user accepts, saving once. False when nothing was added.
    bool ImportFile(const QString& path, int list);
    // Writes the list (1..4, 0 all four) to `path`; a failure is shown. True when written.
    bool ExportFile(const QString& path, int list);

    void ChooseAndImport();
    void ChooseAndExport();
    void OpenSearch();

signals:
    // An entry chosen in the search box, to be dialled the normal way.
    void dialRequested(int list, int row);
    // An entry an import added to list 1..4.
    void entryAdded(int list, const tarvok::PhoneEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& m_state;
    PhoneLists& m_lists;
    PhoneBookEditing& m_editing;
    QWidget* m_window;
};

} // namespace tarvok
