/*
 * Runs the address book dialogs over the main window on top of AddressBookLinks: it adds the
 * list-menu item, opens the connect window for one list, and asks for passwords that the links say
 * they need. Password requests wait in m_passwordsWanted and are asked one at a time. They are
 * asked only while no modal window, pop-up or ModalBusy holder is up, and are retried every second
 * otherwise. A link that starts running withdraws its list's request, and closes the password
 * window if that window is asking for the same list. Sync state text reaches the connect window
 * only while it is open for that very list.
 */
#include "ui/addressbook/AddressBookController.h"

#include "texts/AddressBookTexts.h"
#include "ui/ObjectNames.h"
#include "ui/addressbook/AddressBookLinks.h"
#include "ui/addressbook/AddressBookWindow.h"
#include "ui/addressbook/PasswordWindow.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace tarvok {

namespace {

// How often a password question waits for another window to close.
constexpr int kAskAgainMs = 1000;

} // namespace

AddressBookController::AddressBookController(AppState& state, AddressBookLinks& links,
                                             QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_links(links)
    , m_window(window) {
    // Links signal passwordNeeded for a connected list whose password could not be read or is kept
    // nowhere.
    connect(&links, &AddressBookLinks::passwordNeeded, this, &AddressBookController::askPassword);
    connect(&links, &AddressBookLinks::linkRunning, this,
            &AddressBookController::withdrawPasswordQuestion);
    connect(&links, &AddressBookLinks::syncStateChanged, this,
            [this](int list, const QString& text) {
                // m_open is a QPointer, so once the window has closed it is null and the text is
                // dropped; the list check keeps another list's progress out of the window.
                if (m_open && m_openList == list)
                    m_open->setSyncState(text);
            });
}

void AddressBookController::addMenuItem(QMenu* listMenu) {
    QAction* after = listMenu->findChild<QAction*>(ObjectNames::kListMenuJournal);
    const QList<QAction*> actions = listMenu->actions();
    const qsizetype at = actions.indexOf(after);
    // The item goes right after the journal entry, before the action that follows it, or at the
    // menu's end (nullptr) when the journal entry is last or missing.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    m_menuItem = new QAction(listMenu);
    m_menuItem->setObjectName(ObjectNames::kListMenuAddressBook);
    listMenu->insertAction(before, m_menuItem);
    // Recomputed each time the menu is about to show, because the list in front and its connection
    // can change between openings; a list number of 0 or less gets the connect caption.
    const auto caption = [this] {
        const int list = m_state.ListInFront();
        m_menuItem->setText(list > 0 && m_links.account(list).connected()
                                ? QStringLiteral("A&dressbuch-Verbindung...")
                                : QStringLiteral("Mit A&dressbuch verbinden..."));
    };
    caption();
    connect(listMenu, &QMenu::aboutToShow, this, caption);
    // Queued: the window opens once the pop-up has closed, not inside its event loop.
    connect(
        m_menuItem, &QAction::triggered, this, [this] { OpenWindow(m_state.ListInFront()); },
        Qt::QueuedConnection);
}

void AddressBookController::OpenWindow(int list) {
    if (list < 1 || list > 4 || m_state.ModalBusy != 0)
        return;
    // The window lives on this stack frame for exec(); the lambdas below capture it by reference,
    // which holds because the window is their sender and its connections end when it is destroyed
    // at the end of this function.
    AddressBookWindow window(listName(list), m_links.account(list), m_links.password(list),
                             m_window);
    window.setSyncState(m_links.syncStateText(list));
    connect(&window, &AddressBookWindow::connectRequested, this,
            [this, list, &window](const AddressBookAccount& account, const QString& password) {
                QString error;
                if (m_links.connectList(list, account, password, {}, &error))
                    window.setConnected(account);
                else
                    MessageBox::exclamation(&window, MessageBox::kTitle, error);
            });
    connect(&window, &AddressBookWindow::syncRequested, this, [this, list] {
        // syncNow fails only when the list has no running link, which for a saved connection means
        // its password is still missing, so the user is asked for it.
        if (!m_links.syncNow(list))
            askPassword(list);
    });
    connect(&window, &AddressBookWindow::disconnectRequested, this, [this, list, &window] {
        QString error;
        if (m_links.disconnectList(list, &error))
            window.setConnected({});
        else
            MessageBox::exclamation(&window, MessageBox::kTitle, error);
    });
    m_open = &window;
    m_openList = list;
    {
        ModalBusyScope busy(m_state);
        window.exec();
    }
    // Requests raised while the window was open waited for it to close; they are asked now.
    askWaitingPasswords();
}

bool AddressBookController::mayChangeLists() const {
    if (QApplication::activePopupWidget())
        return false;
    // With the connect window itself as the modal widget, m_open matches and lists may change; any
    // other modal widget forbids it.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return m_state.ModalBusy == 0;
    return m_open && modal == m_open.data();
}

// Asked once the window is free; a list whose password is not given is not synced in this
// session.
void AddressBookController::askPassword(int list) {
    // The keyring's answer can come after the command line connected the list anew.
    if (m_links.isRunning(list))
        return;
    // A list is queued once, however often its password is wanted.
    if (!m_passwordsWanted.contains(list))
        m_passwordsWanted << list;
    askWaitingPasswords();
}

void AddressBookController::askWaitingPasswords() {
    if (m_passwordsWanted.isEmpty())
        return;
    if (m_state.ModalBusy != 0 || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        QTimer::singleShot(kAskAgainMs, this, &AddressBookController::askWaitingPasswords);
        return;
    }
    const int list = m_passwordsWanted.takeFirst();
    // A list that started running or was disconnected while queued needs no question; the next one
    // is tried at once.
    if (m_links.isRunning(list) || !m_links.account(list).connected())
        return askWaitingPasswords();
    std::optional<QString> password;
    {
        ModalBusyScope busy(m_state);
        // m_askingFor lets withdrawPasswordQuestion find this dialog while its event loop runs.
        m_askingFor = list;
        password = AskAddressBookPassword(m_window, listName(list), m_links.account(list));
        m_askingFor = 0;
    }
    // Checked again, because the list may have started another way while the dialog was open; true
    // makes the links keep the password once a sync succeeds with it.
    if (password && !m_links.isRunning(list))
        m_links.begin(list, *password, true);
    // The next question is scheduled rather than asked in this call, so each dialog opens from the
    // event loop after the previous one has returned.
    QTimer::singleShot(0, this, &AddressBookController::askWaitingPasswords);
}

// The list got its password another way, such as `tarvok-pro --connect-addressbook` while
// the window asked: the question is moot, and an open window would hold that very sync's end
// (and the command line's answer) until someone closed it.
void AddressBookController::withdrawPasswordQuestion(int list) {
    m_passwordsWanted.removeAll(list);
    // A queued request is just dropped; only a dialog already asking for this list is closed, and
    // begin above is skipped anyway since the list now runs.
    if (m_askingFor != list)
        return;
    if (auto* asking = m_window->findChild<QDialog*>(ObjectNames::kAddressBookPasswordWindow))
        asking->reject();
}

QString AddressBookController::listName(int list) const {
    // Lists are numbered 1 to 4 but stored from index 0, so list 3 reads ListNames[2]; callers
    // keep list in that range.
    return m_state.phoneBook.settings.ListNames[size_t(list - 1)];
}

} // namespace tarvok
