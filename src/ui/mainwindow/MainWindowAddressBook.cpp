// The main window's part in the address books: the list menu's item and its windows, the
// edits of a connected list go to its address book, and what a sync brought shows in the
// list and goes into Brisel.DAT.
#include "ui/mainwindow/MainWindow.h"

#include "ui/addressbook/AddressBookController.h"
#include "ui/addressbook/AddressBookLinks.h"
#include "ui/contacts/ContactsController.h"
#include "ui/phonebook/PhoneBookEditing.h"
#include "ui/phonebook/PhoneListModel.h"
#include "ui/widgets/ChoiceMenu.h"

#include <QListView>

namespace tarvok {

void MainWindow::buildAddressBooks(const Parts& parts) {
    m_addressBooks = new AddressBookLinks(m_state, parts.passwords, this);
    auto* windows = new AddressBookController(m_state, *m_addressBooks, this);
    windows->addMenuItem(m_listMenu->menu());
    m_addressBooks->setMayChangeLists([windows] { return windows->mayChangeLists(); });
    connect(m_editing, &PhoneBookEditing::entryAdded, m_addressBooks,
            &AddressBookLinks::recordAdded);
    connect(m_editing, &PhoneBookEditing::entryChanged, m_addressBooks,
            &AddressBookLinks::recordChanged);
    connect(m_editing, &PhoneBookEditing::entryRemoved, m_addressBooks,
            &AddressBookLinks::recordRemoved);
    connect(m_contacts, &ContactsController::entryAdded, m_addressBooks,
            &AddressBookLinks::recordAdded);
    connect(m_addressBooks, &AddressBookLinks::listChanged, this, &MainWindow::showSyncedList);
    connect(m_addressBooks, &AddressBookLinks::statusText, this, &MainWindow::SetStatusText);
}

// The list shows what the sync brought; the selected entry stays selected.
void MainWindow::showSyncedList(int list) {
    const PhoneList& phoneList = m_lists.model(list)->list();
    const int row = m_lists.selectedRow(list);
    const std::optional<PhoneEntry> selected =
        row >= 0 && row < phoneList.count() ? std::optional(phoneList.at(row)) : std::nullopt;
    m_lists.model(list)->reload();
    for (int at = 0; selected && at < phoneList.count(); ++at) {
        if (phoneList.at(at) == *selected) {
            m_lists.view(list)->setCurrentIndex(m_lists.model(list)->index(at));
            break;
        }
    }
    m_editing->SavePhoneFile();
}

} // namespace tarvok
