#include "ui/mainwindow/MainWindow.h"

#include "platform/TrayIcon.h"
#include "texts/SelectionTexts.h"
#include "ui/ObjectNames.h"
#include "ui/addressbook/AddressBookLinks.h"
#include "ui/calls/IncomingCalls.h"
#include "ui/contacts/ContactsController.h"
#include "ui/dialling/DialController.h"
#include "ui/dialling/ModemSetup.h"
#include "ui/journal/JournalController.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/mainwindow/AboutBox.h"
#include "ui/mainwindow/CarrierStatus.h"
#include "ui/mainwindow/ProgramIcon.h"
#include "ui/options/OptionsPage.h"
#include "ui/phonebook/PhoneBookEditing.h"
#include "ui/phonebook/PhoneListInput.h"
#include "ui/phonebook/PhoneListModel.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/providers/ProviderUpdate.h"
#include "ui/widgets/ChoiceMenu.h"
#include "ui/widgets/KeyRepeat.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarvok {

namespace {

// The window as drawn, in pixels at 96 dpi: the size it opens at unless the user's font
// needs more.
constexpr QSize kDrawnSize(7395 / 15, 4170 / 15);
constexpr int kOptionsTab = 4; // the tab widget's index of the options page

const QString kStatusListe =
    QStringLiteral("Doppelklick für Anwahl oder rechte Maustaste für Menü");

} // namespace

MainWindow::MainWindow(AppState& state, const Parts& parts, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_tray(parts.tray)
    , m_lists(state.phoneBook, this) {
    m_providerModel = new ProviderTableModel(state.providers, this);
    m_journal = new JournalKeeper(state.dataDir, this);
    if (parts.serialPort)
        m_dial = std::make_unique<DialController>(state, *parts.serialPort, this, m_journal);
    if (parts.httpClient)
        m_update =
            std::make_unique<ProviderUpdate>(state, *m_providerModel, *parts.httpClient, this);
    m_modemSetup = new ModemSetup(state, parts.serialPort, this);
    m_trayClicks = new TrayController(state, m_tray, parts.trayClickDelay, this);
    m_trayClicks->setObjectName(ObjectNames::kTrayController);
    buildWindow();
    buildCalls(parts);
    buildAddressBooks(parts);
}

MainWindow::~MainWindow() {
    // The icon leaves the notification area with the window.
    m_tray.removeIcon();
}

void MainWindow::buildWindow() {
    setObjectName(ObjectNames::kMainWindow);
    setWindowTitle(QStringLiteral("Tarvok-Pro"));
    setWindowIcon(programIcon());

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(ObjectNames::kTabs);
    for (int list = 1; list <= PhoneLists::kCount; ++list)
        m_tabs->addTab(m_lists.makePage(list), QString());
    m_options = new OptionsPage(m_state, *m_providerModel);
    m_options->setAutoFillBackground(true);
    m_tabs->addTab(m_options, QStringLiteral("Optionen"));

    // The window grows; the tab strip and with it the lists take the room.
    auto* layout = new QVBoxLayout(this);
    // A little room under the status bar, so that its bottom edge is never taken for the
    // window's border (or a window manager's bottom handle).
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(3);
    layout->addWidget(m_tabs, 1);
    QStatusBar* statusBar = buildStatusBar();
    layout->addWidget(statusBar);
    resize(kDrawnSize.expandedTo(minimumSizeHint()));
    // Its right-hand part joins once the window has its drawn size.
    m_carrier = new CarrierStatus(m_state, *m_providerModel, statusBar);
    connect(m_carrier, &CarrierStatus::orderChanged, this, &MainWindow::SetStatusText);

    buildMenus();
    KeyRepeat::watch(); // before the first key is held down on a list
    connectListInput();
    m_editing = new PhoneBookEditing(m_state, m_lists, this);
    m_contacts = new ContactsController(m_state, m_lists, *m_editing, this);
    m_contacts->addMenuItems(m_listMenu->menu());
    connect(m_contacts, &ContactsController::dialRequested, this, &MainWindow::dialEntry);
    buildJournal();
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);
    connectOptions();
    connect(m_trayClicks, &TrayController::showWindowRequested, this, &MainWindow::showWindow);
    connect(m_trayClicks, &TrayController::menuRequested, this, &MainWindow::onTrayMenu);
    connect(m_trayClicks, &TrayController::beepRequested, this, &MainWindow::Beep);

    m_tray.showIcon(windowIcon(), QStringLiteral("Tarvok-Pro"));
    applySettings();
}

QStatusBar* MainWindow::buildStatusBar() {
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(ObjectNames::kStatusBar);
    statusBar->setSizeGripEnabled(false);
    statusBar->setAccessibleName(QStringLiteral("Statuszeile"));
    m_status = new QLabel(kStatusListe, statusBar);
    // Wide enough for the longest of its own texts; a long number never widens the window.
    m_status->setMinimumWidth(m_status->sizeHint().width());
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar->addWidget(m_status, 1);
    return statusBar;
}

// The list menu "Namensliste" and the tray menu "Taskleiste"; "&Abbrechen", the last item
// of each, is the default.
void MainWindow::buildMenus() {
    m_listMenu =
        std::make_unique<ChoiceMenu>(this, ObjectNames::kListMenu, QStringLiteral("Namensliste"));
    m_listMenu->addItem(ObjectNames::kListMenuAdd, QStringLiteral("&Einfügen"),
                        [this] { m_editing->AddEntry(); });
    m_changeItem = m_listMenu->addItem(ObjectNames::kListMenuChange, QStringLiteral("&Ändern"),
                                       [this] { m_editing->ChangeSelectedEntry(); });
    m_deleteItem = m_listMenu->addItem(ObjectNames::kListMenuDelete, QStringLiteral("&Löschen"),
                                       [this] { m_editing->AskToRemoveSelectedEntry(); });
    m_listMenu->addSeparator(ObjectNames::kListMenuCancelSeparator);
    m_listMenu->addItem(ObjectNames::kListMenuCancel, QStringLiteral("&Abbrechen"));

    m_trayMenu =
        std::make_unique<ChoiceMenu>(this, ObjectNames::kTrayMenu, QStringLiteral("Taskleiste"));
    m_trayMenu->addItem(ObjectNames::kTrayMenuShow, QStringLiteral("&Einblenden"),
                        [this] { onShowRequested(); });
    m_trayMenu->addItem(ObjectNames::kTrayMenuJournal, QStringLiteral("Anruf&liste"), [this] {
        if (m_state.ModalBusy != 0)
            Beep();
        else
            m_journalWindow->OpenJournal(false);
    });
    m_trayMenu->addItem(ObjectNames::kTrayMenuInfo, QStringLiteral("&Info"),
                        [this] { ShowAboutBox(this); });
    m_trayMenu->addItem(ObjectNames::kTrayMenuDialSelection, kDialSelectionCaption,
                        [this] { emit dialSelectionRequested(); });
    m_trayMenu->addSeparator(ObjectNames::kTrayMenuQuitSeparator);
    m_trayMenu->addItem(ObjectNames::kTrayMenuQuit, QStringLiteral("&Beenden"),
                        [this] { QuitProgram(); });
    m_trayMenu->addSeparator(ObjectNames::kTrayMenuCancelSeparator);
    m_trayMenu->addItem(ObjectNames::kTrayMenuCancel, QStringLiteral("&Abbrechen"));
}

void MainWindow::connectOptions() {
    connect(m_options, &OptionsPage::settingsSaved, this, &MainWindow::applySettings);
    connect(m_options, &OptionsPage::settingsSaved, m_carrier, &CarrierStatus::refresh);
    connect(m_options, &OptionsPage::debugRequested, this, [this] {
        if (m_dial)
            m_dial->ShowLastModemAnswer();
    });
    connect(m_options, &OptionsPage::downloadRequested, this, [this] {
        if (m_update)
            m_update->DownloadUpdateFile(m_options->downloadButton());
    });
    connect(m_options, &OptionsPage::devicesRequested, m_modemSetup,
            [this] { m_modemSetup->ShowDevices(m_options); });
    connect(m_options, &OptionsPage::modemTestRequested, m_modemSetup,
            [this](int port) { m_modemSetup->TestModem(port, m_options); });
    if (!m_update)
        return;
    connect(m_options, &OptionsPage::undoUpdateRequested, m_update.get(),
            &ProviderUpdate::UndoUpdate);
    connect(m_update.get(), &ProviderUpdate::undoAvailable, m_options,
            &OptionsPage::setUpdateUndoable);
    connect(m_update.get(), &ProviderUpdate::statusText, this, &MainWindow::SetStatusText);
}

void MainWindow::connectListInput() {
    for (int list = 1; list <= PhoneLists::kCount; ++list) {
        QListView* view = m_lists.view(list);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list] { onListSelectionChanged(list); });
        connect(view, &QListView::doubleClicked, this, &MainWindow::dialSelectedEntry);
    }
    auto* input = new PhoneListInput(m_lists, this);
    connect(input, &PhoneListInput::menuRequested, this, &MainWindow::onListMenu);
    connect(input, &PhoneListInput::dialRequested, this, &MainWindow::dialSelectedEntry);
    connect(input, &PhoneListInput::editRequested, this, [this](ListKeyAction action) {
        m_editing->Edit(action);
        StatusListe();
    });
    connect(input, &PhoneListInput::listLeft, this, &MainWindow::onListLeft);
}

// The list names become the tab captions and the entry size the lists' font.
void MainWindow::applySettings() {
    const Settings& settings = m_state.phoneBook.settings;
    QFont font(QStringLiteral("Arial"));
    const int size = std::clamp(int(std::nearbyint(settings.EntrySize)), 6, 24);
    font.setPointSize(size);
    for (int list = 1; list <= PhoneLists::kCount; ++list) {
        const QString& name = settings.ListNames[size_t(list - 1)];
        m_tabs->setTabText(list - 1, QString(name).replace(u'&', QStringLiteral("&&")));
        m_lists.view(list)->setAccessibleName(name);
        m_lists.view(list)->setFont(font);
    }
}

void MainWindow::FinishStartUp(StartUp::Next next) {
    if (next == StartUp::Next::ShowOptions)
        ShowOptionsTab();
    else
        showWindow();
    // The journal's file, the number index and the port are taken once the window is on
    // screen, not in its way.
    QTimer::singleShot(0, m_journal, &JournalKeeper::start);
    if (m_calls)
        QTimer::singleShot(0, m_calls, &IncomingCalls::start);
    QTimer::singleShot(0, m_addressBooks, [this] { m_addressBooks->start(); });
}

void MainWindow::SetStatusText(const QString& text) {
    m_status->setText(text);
}

void MainWindow::StatusListe() {
    SetStatusText(kStatusListe);
}

// Selects the options tab as a click would; selecting the tab in front runs the tab
// handling too, since Qt reports no change then.
void MainWindow::ShowOptionsTab() {
    if (m_tabs->currentIndex() == kOptionsTab)
        onTabChanged();
    else
        m_tabs->setCurrentIndex(kOptionsTab);
}

void MainWindow::showWindow() {
    show();
    raise();
    activateWindow();
}

void MainWindow::Beep() {
    QApplication::beep();
    emit beeped();
}

// CurrentTab still names the page being left while this runs: the options are saved when
// they are left for a list.
void MainWindow::onTabChanged() {
    showWindow();
    const int tab = m_tabs->currentIndex() + 1;
    if (tab <= PhoneLists::kCount) {
        if (m_state.CurrentTab == 5) {
            if (!m_options->acceptTexts()) {
                m_tabs->setCurrentIndex(kOptionsTab); // stays until its texts can be stored
                return;
            }
            leaveOptionsTab();
        }
        m_lists.view(tab)->setFocus();
        m_carrier->setEntryLine(m_lists.selectedLine(tab));
    } else if (m_state.CurrentTab != 5) {
        m_options->LoadOptionControls();
        SetStatusText(QStringLiteral("Bitte gewünschte Änderungen vornehmen"));
        m_options->focusCountryCode();
    }
    m_state.CurrentTab = tab;
}

void MainWindow::leaveOptionsTab() {
    m_options->SaveOptionControls();
    applySettings();
    StatusListe();
}

void MainWindow::onListSelectionChanged(int list) {
    const int row = m_lists.selectedRow(list);
    if (row >= 0)
        SetStatusText(m_lists.model(list)->list().at(row).Number);
    if (m_carrier)
        m_carrier->setEntryLine(m_lists.selectedLine(list));
}

void MainWindow::onListMenu(int list, const QPoint& globalPos) {
    const bool selected = m_lists.selectedRow(list) >= 0;
    m_changeItem->setEnabled(selected);
    m_deleteItem->setEnabled(selected);
    m_listMenu->popUp(globalPos);
    StatusListe();
}

void MainWindow::onListLeft(int) {
    if (m_state.ModalBusy == 0)
        m_tabs->tabBar()->setFocus();
}

// The dial always takes the list the user sees, the one of the current tab.
void MainWindow::dialSelectedEntry() {
    const int list = m_state.ListInFront();
    if (!m_dial || list == 0)
        return;
    const QString line = m_lists.selectedLine(list);
    if (!line.isEmpty())
        DialEntryLine(line, list);
}

void MainWindow::DialEntryLine(const QString& line, int list) {
    if (m_dial && m_dial->DialSelectedEntry(line, list) == DialController::Outcome::PortUnavailable)
        ShowOptionsTab();
}

// An entry found elsewhere is dialled as if chosen in its list.
void MainWindow::dialEntry(int list, int row) {
    m_tabs->setCurrentIndex(list - 1);
    QListView* view = m_lists.view(list);
    view->setCurrentIndex(m_lists.model(list)->index(row));
    view->scrollTo(view->currentIndex());
    dialSelectedEntry();
}

void MainWindow::onTrayMenu() {
    m_trayMenu->popUp(QCursor::pos());
}

void MainWindow::onShowRequested() {
    if (m_state.ModalBusy == 0)
        showWindow();
    else
        Beep();
}

void MainWindow::QuitProgram() {
    if (m_quitting)
        return;
    m_quitting = true;
    // Saved once: a second save would leave the backup equal to the file.
    if (m_state.CurrentTab == 5) {
        if (!m_options->acceptTexts()) {
            m_quitting = false; // ending now would lose the edits or store them as "?"
            showWindow();
            return;
        }
        m_options->SaveOptionControls();
    }
    m_tray.removeIcon();
    hide();
    emit programEnded();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without a notification area the hidden window could never come back: the close box
    // then ends the program.
    if (m_quitting || !m_tray.isAvailable()) {
        QuitProgram();
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

} // namespace tarvok
