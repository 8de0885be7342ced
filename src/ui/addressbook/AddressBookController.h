#pragma once

#include "ui/AppState.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace tarvok {

class AddressBookLinks;
class AddressBookWindow;

// The address books in the main window: the list menu's "Mit Adressbuch verbinden..." (or
// "Adressbuch-Verbindung..." for a connected list), the window "Adressbuch verbinden" over
// the list in front, and the window "Adressbuch-Passwort" for a list whose password this
// desktop does not keep.
class AddressBookController : public QObject {
    Q_OBJECT
public:
    AddressBookController(AppState& state, AddressBookLinks& links, QWidget* window);

    // After "Anrufliste..." in the list menu.
    void addMenuItem(QMenu* listMenu);
    void OpenWindow(int list);
    // False while a window or menu holds a row of a list; the window "Adressbuch verbinden"
    // holds none, so a sync it started shows in the list at once.
    bool mayChangeLists() const;

private:
    void askPassword(int list);
    void askWaitingPasswords();
    void withdrawPasswordQuestion(int list);
    QString listName(int list) const;

    AppState& m_state;
    AddressBookLinks& m_links;
    QWidget* m_window;
    QAction* m_menuItem = nullptr;
    QPointer<AddressBookWindow> m_open;
    int m_openList = 0; // the list m_open is about
    QList<int> m_passwordsWanted;
    int m_askingFor = 0; // the list whose password window is open
};

} // namespace tarvok
