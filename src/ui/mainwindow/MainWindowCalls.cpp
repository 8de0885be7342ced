// The main window's part in the calls in and out: the journal's window and menu items, and
// the incoming calls with their notifications. Wiring only, like the rest of the window.
#include "ui/mainwindow/MainWindow.h"

#include "dial/calls/CallMonitor.h"
#include "ui/calls/IncomingCalls.h"
#include "ui/dialling/DialController.h"
#include "ui/dialling/ModemSetup.h"
#include "ui/journal/JournalController.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/options/OptionsPage.h"
#include "ui/phonebook/PhoneBookEditing.h"
#include "ui/widgets/ChoiceMenu.h"

#include <QTabWidget>

namespace tarvok {

void MainWindow::buildJournal() {
    m_journalWindow = new JournalController(m_state, *m_journal, m_lists, *m_editing, m_tray, this);
    m_journalWindow->addMenuItem(m_listMenu->menu());
    connect(m_journalWindow, &JournalController::dialEntryRequested, this, &MainWindow::dialEntry);
    connect(m_journalWindow, &JournalController::dialNumberRequested, this,
            &MainWindow::dialNumberRequested);
    connect(m_journalWindow, &JournalController::statusText, this, &MainWindow::SetStatusText);
}

void MainWindow::buildCalls(const Parts& parts) {
    if (!parts.serialPort)
        return;
    m_calls = new IncomingCalls(m_state, m_lists,
                                {*parts.serialPort, m_tray, parts.notifier, m_journal}, this);
    if (m_dial)
        m_dial->setPortHolder(&m_calls->monitor());
    m_modemSetup->setPortHolder(&m_calls->monitor());
    connect(m_calls, &IncomingCalls::statusText, this, &MainWindow::SetStatusText);
    connect(m_calls, &IncomingCalls::dialNumberRequested, this, &MainWindow::dialNumberRequested);
    // Queued: the editor opens once the notification service has its answer.
    connect(m_calls, &IncomingCalls::addNumberRequested, this, &MainWindow::addNumberToBook,
            Qt::QueuedConnection);
    connect(m_modemSetup, &ModemSetup::settingsSaved, m_calls, &IncomingCalls::applySettings);
    connect(m_options, &OptionsPage::settingsSaved, m_calls, &IncomingCalls::applySettings);
}

// "Ins Telefonbuch..." of a call's notification: the editor of the list in front, or of
// the first list while the options are in front.
void MainWindow::addNumberToBook(const QString& bookNumber) {
    if (m_state.ModalBusy != 0) {
        Beep();
        return;
    }
    showWindow();
    if (m_state.ListInFront() == 0)
        m_tabs->setCurrentIndex(0);
    if (m_state.ListInFront() != 0)
        m_editing->AddNumber(bookNumber, 1);
}

} // namespace tarvok
