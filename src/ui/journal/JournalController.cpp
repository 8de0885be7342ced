/*
 * Brings the call journal into the main window. The constructor ties Ctrl+J and the keeper's
 * signals to the window, and addMenuItem puts the journal's item into the list menu. OpenJournal
 * runs JournalWindow modally, marks incoming calls seen, and turns the window's choice into a dial
 * request or a phone book addition.
 */
#include "ui/journal/JournalController.h"

#include "platform/TrayIcon.h"
#include "ui/ObjectNames.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/journal/JournalWindow.h"
#include "ui/phonebook/PhoneBookEditing.h"
#include "ui/phonebook/PhoneListModel.h"
#include "ui/phonebook/PhoneLists.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace tarvok {

JournalController::JournalController(AppState& state, JournalKeeper& keeper, PhoneLists& lists,
                                     PhoneBookEditing& editing, TrayIcon& tray, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_keeper(keeper)
    , m_lists(lists)
    , m_editing(editing)
    , m_tray(tray)
    , m_window(window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), window);
    shortcut->setObjectName(ObjectNames::kJournalShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { OpenJournal(false); });
    connect(&keeper, &JournalKeeper::problem, this, &JournalController::statusText);
    connect(&keeper, &JournalKeeper::damagedFileReplaced, this, [this](const QString& text) {
        MessageBox::information(m_window, MessageBox::kTitle, text);
    });
    connect(&keeper, &JournalKeeper::unseenIncomingChanged, this, &JournalController::showUnseen);
}

void JournalController::addMenuItem(QMenu* listMenu) {
    QAction* after = listMenu->findChild<QAction*>(ObjectNames::kListMenuSearch);
    const QList<QAction*> actions = listMenu->actions();
    const qsizetype at = actions.indexOf(after);
    // The new item goes before the action that follows the search item; with the search item last
    // or missing, before is null and insertAction appends. For [A, Search, B], at is 1 and the
    // item lands between Search and B.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    auto* action = new QAction(QStringLiteral("An&rufliste..."), listMenu);
    action->setObjectName(ObjectNames::kListMenuJournal);
    listMenu->insertAction(before, action);
    // Queued: the window opens once the pop-up has closed, not inside its event loop.
    connect(
        action, &QAction::triggered, this, [this] { OpenJournal(true); }, Qt::QueuedConnection);
}

void JournalController::OpenJournal(bool forSelectedEntry) {
    if (m_state.ModalBusy != 0)
        return;
    QString search;
    const int list = m_state.ListInFront();
    // The search box starts with the selected entry's number only from the menu item, and only
    // with a list in front and a row selected; otherwise it starts empty.
    if (forSelectedEntry && list > 0) {
        const int row = m_lists.selectedRow(list);
        if (row >= 0)
            search = m_lists.model(list)->list().at(row).Number;
    }
    m_keeper.removeExpired();
    JournalWindow window(m_keeper, m_state.phoneBook.settings.CountryCode, search, m_window);
    {
        ModalBusyScope busy(m_state);
        window.exec();
    }
    // Runs however the window closed, so the tray tool tip drops its count.
    m_keeper.markSeen();
    // Nothing is chosen when the window closed by Close or Escape.
    if (!window.chosenCall())
        return;
    if (window.choice() == JournalWindow::Choice::CallBack)
        callBack(*window.chosenCall());
    else if (window.choice() == JournalWindow::Choice::AddToBook)
        addToBook(*window.chosenCall());
}

// The entry the call came from where it is still there, with its own zero flag; else the
// number as a dial from outside would take it.
void JournalController::callBack(const CallRecord& call) {
    // A call without a dialled number falls back to its line number.
    const QString number = call.number.isEmpty() ? call.lineNumber : call.number;
    if (call.list >= 1 && call.list <= PhoneLists::kCount) {
        const PhoneList& entries = m_lists.model(call.list)->list();
        for (int row = 0; row < entries.count(); ++row) {
            // Number and name must both match and the first such row wins; a renamed or moved
            // entry falls through to a plain number dial.
            if (entries.at(row).Number == number && entries.at(row).Name == call.name) {
                emit dialEntryRequested(call.list, row);
                return;
            }
        }
    }
    // A dialled number gets a leading '+', while a line number is dialled as it is: number 1234
    // becomes +1234, and an empty number with line number 0123 stays 0123.
    emit dialNumberRequested(call.number.isEmpty() ? number : u'+' + number);
}

void JournalController::addToBook(const CallRecord& call) {
    // Nothing is added without a list in front or without a dialled number, so a call known only
    // by its line number is not added.
    if (m_state.ListInFront() == 0 || call.number.isEmpty())
        return;
    m_editing.AddNumber(call.number, 1);
}

void JournalController::showUnseen(int count) {
    const QString tip = count > 0 ? QStringLiteral("Tarvok-Pro: %1 neue Anrufe").arg(count)
                                  : QStringLiteral("Tarvok-Pro");
    if (m_tray.isAvailable())
        m_tray.showIcon(m_window->windowIcon(), tip);
}

} // namespace tarvok
