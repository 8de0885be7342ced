#pragma once

#include "ui/AppState.h"
#include "ui/mainwindow/StartUp.h"
#include "ui/mainwindow/TrayController.h"
#include "ui/phonebook/PhoneLists.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QAction;
class QLabel;
class QStatusBar;
class QTabWidget;

namespace tarvok {

class AddressBookLinks;
class CarrierStatus;
class ChoiceMenu;
class ContactsController;
class DialController;
class DesktopNotifier;
class HttpClient;
class IncomingCalls;
class JournalController;
class JournalKeeper;
class ModemSetup;
class OptionsPage;
class PasswordStore;
class PhoneBookEditing;
class ProviderTableModel;
class ProviderUpdate;
class SerialPort;
class TrayIcon;

// The main window: the tab strip with the four phone lists and the options page, the
// status bar, the pop-up menus, the tray icon and what closing the window means. It wires
// the parts together; each part does its own work.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The outside world the window talks to. The port and the HTTP client may be missing
    // (no dialling, no update); the tray icon is always there, available or not.
    struct Parts {
        TrayIcon& tray;
        SerialPort* serialPort = nullptr;
        HttpClient* httpClient = nullptr;
        std::chrono::milliseconds trayClickDelay = TrayController::kDblClkDelay;
        DesktopNotifier* notifier = nullptr; // the desktop's notifications, where there are
        PasswordStore* passwords = nullptr;  // the address books' passwords between starts
    };

    MainWindow(AppState& state, const Parts& parts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // After LoadDataFiles: shows the window, with the options page in front for a new file.
    void FinishStartUp(StartUp::Next next);

    void SetStatusText(const QString& text);
    void StatusListe();
    void ShowOptionsTab();
    // "&Beenden", SIGTERM and the end of the desktop session: options saved when their
    // page is in front, the tray icon removed, then programEnded.
    void QuitProgram();
    // Import, export and search of contacts, for the command line as for the menu.
    ContactsController& contacts() { return *m_contacts; }
    // The lists' ties to their address books, for the command line as for the menu.
    AddressBookLinks& addressBooks() { return *m_addressBooks; }
    // A later start asks to be shown: as the tray menu's "&Einblenden".
    void ShowFromOutside() { onShowRequested(); }
    // The dial of one entry line, as a double-click on it would run it; `list` names the
    // phone list it came from, 0 none.
    void DialEntryLine(const QString& line, int list = 0);

signals:
    void programEnded();
    // A number in no list chosen in the call journal, to be dialled as from outside.
    void dialNumberRequested(const QString& number);
    // The tray menu's "Markierte Nummer wählen"; the requests from outside answer it.
    void dialSelectionRequested();
    void beeped();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QStatusBar* buildStatusBar();
    void buildMenus();
    void buildJournal();
    void buildCalls(const Parts& parts);
    void buildAddressBooks(const Parts& parts);
    void showSyncedList(int list);
    void addNumberToBook(const QString& bookNumber);
    void connectOptions();
    void connectListInput();
    void applySettings();
    void showWindow();
    void Beep();

    void onTabChanged();
    void leaveOptionsTab();
    void onListSelectionChanged(int list);
    void onListMenu(int list, const QPoint& globalPos);
    void onListLeft(int list);
    void onTrayMenu();
    void onShowRequested();
    void dialSelectedEntry();
    void dialEntry(int list, int row);

    AppState& m_state;
    TrayIcon& m_tray;
    PhoneLists m_lists;
    ProviderTableModel* m_providerModel = nullptr;
    QTabWidget* m_tabs = nullptr;
    OptionsPage* m_options = nullptr;
    QLabel* m_status = nullptr;
    CarrierStatus* m_carrier = nullptr; // the status bar's right-hand part
    std::unique_ptr<ChoiceMenu> m_listMenu;
    std::unique_ptr<ChoiceMenu> m_trayMenu;
    QAction* m_changeItem = nullptr; // offered only with a line selected
    QAction* m_deleteItem = nullptr;
    PhoneBookEditing* m_editing = nullptr;
    ContactsController* m_contacts = nullptr;
    JournalKeeper* m_journal = nullptr;
    JournalController* m_journalWindow = nullptr;
    IncomingCalls* m_calls = nullptr; // with a serial port only
    AddressBookLinks* m_addressBooks = nullptr;
    TrayController* m_trayClicks = nullptr;
    ModemSetup* m_modemSetup = nullptr;
    std::unique_ptr<DialController> m_dial;
    std::unique_ptr<ProviderUpdate> m_update;
    bool m_quitting = false;
};

} // namespace tarvok
