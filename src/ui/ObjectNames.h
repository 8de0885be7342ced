#pragma once

#include <QString>

// The objectName of every named widget, action, menu and timer of the windows, in one
// place: the windows set them, and the tests and benchmarks find the controls by them. A
// name is unique across all windows, so that a test that finds one never finds another
// window's control of the same kind. The names are for code only; a screen reader reads
// the accessible names, which the windows set beside these.
namespace tarvok::ObjectNames {

// The main window, its tab strip and status bar, and the object behind the tray clicks.
inline const QString kMainWindow = QStringLiteral("mainWindow");
inline const QString kTabs = QStringLiteral("tabs");
inline const QString kStatusBar = QStringLiteral("statusBar");
inline const QString kCarrierPreview = QStringLiteral("carrierPreview");
inline const QString kTrayController = QStringLiteral("trayController");
inline const QString kTrayDoubleClickDelay = QStringLiteral("trayDoubleClickDelay");
inline const QString kSearchShortcut = QStringLiteral("searchShortcut");
inline const QString kJournalShortcut = QStringLiteral("journalShortcut");

// The four phone lists, 1 to 4: the tab page and the list view on it.
inline QString phoneListPage(int list) {
    return QStringLiteral("phoneListPage%1").arg(list);
}
inline QString phoneList(int list) {
    return QStringLiteral("phoneList%1").arg(list);
}

// The pop-up menu of a phone list ("Namensliste"), with the contacts' items.
inline const QString kListMenu = QStringLiteral("listMenu");
inline const QString kListMenuAdd = QStringLiteral("listMenuAdd");
inline const QString kListMenuChange = QStringLiteral("listMenuChange");
inline const QString kListMenuDelete = QStringLiteral("listMenuDelete");
inline const QString kListMenuImport = QStringLiteral("listMenuImport");
inline const QString kListMenuExport = QStringLiteral("listMenuExport");
inline const QString kListMenuSearch = QStringLiteral("listMenuSearch");
inline const QString kListMenuJournal = QStringLiteral("listMenuJournal");
inline const QString kListMenuAddressBook = QStringLiteral("listMenuAddressBook");
inline const QString kListMenuCancelSeparator = QStringLiteral("listMenuCancelSeparator");
inline const QString kListMenuCancel = QStringLiteral("listMenuCancel");

// The tray icon's pop-up menu ("Taskleiste").
inline const QString kTrayMenu = QStringLiteral("trayMenu");
inline const QString kTrayMenuShow = QStringLiteral("trayMenuShow");
inline const QString kTrayMenuJournal = QStringLiteral("trayMenuJournal");
inline const QString kTrayMenuInfo = QStringLiteral("trayMenuInfo");
inline const QString kTrayMenuDialSelection = QStringLiteral("trayMenuDialSelection");
inline const QString kTrayMenuQuitSeparator = QStringLiteral("trayMenuQuitSeparator");
inline const QString kTrayMenuQuit = QStringLiteral("trayMenuQuit");
inline const QString kTrayMenuCancelSeparator = QStringLiteral("trayMenuCancelSeparator");
inline const QString kTrayMenuCancel = QStringLiteral("trayMenuCancel");

// The OK and Abbrechen buttons both editors share.
inline const QString kEditorOk = QStringLiteral("editorOk");
inline const QString kEditorCancel = QStringLiteral("editorCancel");

// The entry editor of a phone list.
inline const QString kEntryEditor = QStringLiteral("entryEditor");
inline const QString kEntryEditorFrame = QStringLiteral("entryEditorFrame");
inline const QString kEntryNameLabel = QStringLiteral("entryNameLabel");
inline const QString kEntryName = QStringLiteral("entryName");
inline const QString kEntryNumberLabel = QStringLiteral("entryNumberLabel");
inline const QString kEntryNumber = QStringLiteral("entryNumber");
inline const QString kEntryLeadingZero = QStringLiteral("entryLeadingZero");

// The provider editor: texts, the days (one of three), the distances (any of three) and
// the hours.
inline const QString kProviderEditor = QStringLiteral("providerEditor");
inline const QString kProviderEditorFrame = QStringLiteral("providerEditorFrame");
inline const QString kProviderNameLabel = QStringLiteral("providerNameLabel");
inline const QString kProviderName = QStringLiteral("providerName");
inline const QString kProviderNetworkLabel = QStringLiteral("providerNetworkLabel");
inline const QString kProviderNetwork = QStringLiteral("providerNetwork");
inline const QString kProviderMondayToFriday = QStringLiteral("providerMondayToFriday");
inline const QString kProviderSaturdayToSunday = QStringLiteral("providerSaturdayToSunday");
inline const QString kProviderEveryDay = QStringLiteral("providerEveryDay");
inline const QString kProviderNear = QStringLiteral("providerNear");
inline const QString kProviderFar = QStringLiteral("providerFar");
inline const QString kProviderAbroad = QStringLiteral("providerAbroad");
inline const QString kProviderHoursLabel = QStringLiteral("providerHoursLabel");
inline const QString kProviderHours = QStringLiteral("providerHours");
inline const QString kProviderHoursText = QStringLiteral("providerHoursText");

// The provider table's pop-up menu ("Anbieter"); its items by the menu's item numbers 1 to
// 5 as well, the fourth being the separator.
inline const QString kProviderMenu = QStringLiteral("providerMenu");
inline const QString kProviderMenuAdd = QStringLiteral("providerMenuAdd");
inline const QString kProviderMenuChange = QStringLiteral("providerMenuChange");
inline const QString kProviderMenuDelete = QStringLiteral("providerMenuDelete");
inline const QString kProviderMenuCancelSeparator = QStringLiteral("providerMenuCancelSeparator");
inline const QString kProviderMenuCancel = QStringLiteral("providerMenuCancel");

// The options page, frame by frame as drawn: codes, prefixes, hand-over, modem, entry
// size, list names and the provider table.
inline const QString kOptionsPage = QStringLiteral("optionsPage");
inline const QString kCodesFrame = QStringLiteral("codesFrame");
inline const QString kCountryCodeLabel = QStringLiteral("countryCodeLabel");
inline const QString kCountryCode = QStringLiteral("countryCode");
inline const QString kAreaCodeLabel = QStringLiteral("areaCodeLabel");
inline const QString kAreaCode = QStringLiteral("areaCode");
inline const QString kPrefixFrame = QStringLiteral("prefixFrame");
inline const QString kInternationalPrefixLabel = QStringLiteral("internationalPrefixLabel");
inline const QString kInternationalPrefix = QStringLiteral("internationalPrefix");
inline const QString kOutsideLinePrefixLabel = QStringLiteral("outsideLinePrefixLabel");
inline const QString kOutsideLinePrefix = QStringLiteral("outsideLinePrefix");
inline const QString kHandOverFrame = QStringLiteral("handOverFrame");
inline const QString kHandOverEnabled = QStringLiteral("handOverEnabled");
inline const QString kHandOverNumber = QStringLiteral("handOverNumber");
inline const QString kModemFrame = QStringLiteral("modemFrame");
inline const QString kExtraCommandsLabel = QStringLiteral("extraCommandsLabel");
inline const QString kExtraCommandsAt = QStringLiteral("extraCommandsAt");
inline const QString kExtraCommands = QStringLiteral("extraCommands");
inline const QString kComPortLabel = QStringLiteral("comPortLabel");
inline const QString kComPortList = QStringLiteral("comPortList");
inline const QString kModemDevicesButton = QStringLiteral("modemDevicesButton");
inline const QString kModemTestButton = QStringLiteral("modemTestButton");
inline const QString kDialMethodLabel = QStringLiteral("dialMethodLabel");
inline const QString kDialMethodList = QStringLiteral("dialMethodList");
inline const QString kModemAnswerLabel = QStringLiteral("modemAnswerLabel");
inline const QString kModemAnswerButton = QStringLiteral("modemAnswerButton");
inline const QString kEntrySizeFrame = QStringLiteral("entrySizeFrame");
inline const QString kEntrySizeSlider = QStringLiteral("entrySizeSlider");
inline const QString kEntrySizeLarger = QStringLiteral("entrySizeLarger");
inline const QString kEntrySizeSmaller = QStringLiteral("entrySizeSmaller");
inline const QString kEntrySizeSampleFrame = QStringLiteral("entrySizeSampleFrame");
inline const QString kEntrySizeSample = QStringLiteral("entrySizeSample");
inline const QString kListNamesFrame = QStringLiteral("listNamesFrame");
// The name of phone list 1 to 4.
inline QString listName(int list) {
    return QStringLiteral("listName%1").arg(list);
}
inline const QString kProviderFrame = QStringLiteral("providerFrame");
inline const QString kProviderList = QStringLiteral("providerList");
inline const QString kUpdateLabel = QStringLiteral("updateLabel");
inline const QString kCheckProvidersButton = QStringLiteral("checkProvidersButton");
inline const QString kDownloadButton = QStringLiteral("downloadButton");
inline const QString kUndoUpdateButton = QStringLiteral("undoUpdateButton");

// The window that checks the provider table, with its week chart.
inline const QString kProviderCheckWindow = QStringLiteral("providerCheckWindow");
inline const QString kProviderCheckSaveChart = QStringLiteral("providerCheckSaveChart");
inline const QString kProviderCheckClose = QStringLiteral("providerCheckClose");
inline const QString kProviderCheckFindings = QStringLiteral("providerCheckFindings");
inline const QString kWeekChartDistance = QStringLiteral("weekChartDistance");
inline const QString kWeekChart = QStringLiteral("weekChart");
inline const QString kWeekChartLegend = QStringLiteral("weekChartLegend");

// The dial window ("Anwahl").
inline const QString kDialWindow = QStringLiteral("dialWindow");
inline const QString kDialStatus = QStringLiteral("dialStatus");
inline const QString kDialName = QStringLiteral("dialName");
inline const QString kDialNumber = QStringLiteral("dialNumber");
inline const QString kDialCarrier = QStringLiteral("dialCarrier");
inline const QString kDialCancel = QStringLiteral("dialCancel");

// The window "Modem-Anschlüsse": per port 1 to 4 the device, its test and its note, then
// the address of the tariff list.
inline const QString kModemDevicesWindow = QStringLiteral("modemDevicesWindow");
inline const QString kSettingsDamagedNote = QStringLiteral("settingsDamagedNote");
inline const QString kModemDevicesClose = QStringLiteral("modemDevicesClose");
inline QString portDevice(int port) {
    return QStringLiteral("portDevice%1").arg(port);
}
inline QString portModemTest(int port) {
    return QStringLiteral("portModemTest%1").arg(port);
}
inline QString portDeviceNote(int port) {
    return QStringLiteral("portDeviceNote%1").arg(port);
}
inline const QString kTariffListUrl = QStringLiteral("tariffListUrl");
inline const QString kTariffListUrlNote = QStringLiteral("tariffListUrlNote");

// The modem test's window.
inline const QString kModemTestWindow = QStringLiteral("modemTestWindow");
inline const QString kModemTestStatus = QStringLiteral("modemTestStatus");
inline const QString kModemTestCancel = QStringLiteral("modemTestCancel");

// The import preview and the search over the phone lists.
inline const QString kImportWindow = QStringLiteral("importWindow");
inline const QString kImportList = QStringLiteral("importList");
inline const QString kImportTable = QStringLiteral("importTable");
inline const QString kImportSummary = QStringLiteral("importSummary");
inline const QString kImportAccept = QStringLiteral("importAccept");
inline const QString kImportCancel = QStringLiteral("importCancel");
inline const QString kSearchWindow = QStringLiteral("searchWindow");
inline const QString kSearchText = QStringLiteral("searchText");
inline const QString kSearchResults = QStringLiteral("searchResults");

// The choice among the numbers found in the marked text ("Rufnummer auswählen").
inline const QString kNumberChooser = QStringLiteral("numberChooser");
inline const QString kNumberChooserList = QStringLiteral("numberChooserList");

// The group "Eingehende Anrufe" of the window "Modem-Anschlüsse".
inline const QString kCallsGroup = QStringLiteral("callsGroup");
inline const QString kCallsMonitor = QStringLiteral("callsMonitor");
inline const QString kCallerIdCommand = QStringLiteral("callerIdCommand");

// The call journal ("Anrufliste").
inline const QString kJournalWindow = QStringLiteral("journalWindow");
inline const QString kJournalKept = QStringLiteral("journalKept");
inline const QString kJournalKeepDays = QStringLiteral("journalKeepDays");
inline const QString kJournalDirections = QStringLiteral("journalDirections");
inline const QString kJournalSearch = QStringLiteral("journalSearch");
inline const QString kJournalTable = QStringLiteral("journalTable");
inline const QString kJournalState = QStringLiteral("journalState");
inline const QString kJournalCallBack = QStringLiteral("journalCallBack");
inline const QString kJournalAddToBook = QStringLiteral("journalAddToBook");
inline const QString kJournalDelete = QStringLiteral("journalDelete");
inline const QString kJournalClear = QStringLiteral("journalClear");
inline const QString kJournalExport = QStringLiteral("journalExport");
inline const QString kJournalClose = QStringLiteral("journalClose");

// "Adressbuch verbinden" and "Adressbuch-Passwort".
inline const QString kAddressBookWindow = QStringLiteral("addressBookWindow");
inline const QString kAddressBookServer = QStringLiteral("addressBookServer");
inline const QString kAddressBookUser = QStringLiteral("addressBookUser");
inline const QString kAddressBookPassword = QStringLiteral("addressBookPassword");
inline const QString kAddressBookChoice = QStringLiteral("addressBookChoice");
inline const QString kAddressBookConnect = QStringLiteral("addressBookConnect");
inline const QString kAddressBookMessage = QStringLiteral("addressBookMessage");
inline const QString kAddressBookConnection = QStringLiteral("addressBookConnection");
inline const QString kAddressBookSyncState = QStringLiteral("addressBookSyncState");
inline const QString kAddressBookSync = QStringLiteral("addressBookSync");
inline const QString kAddressBookDisconnect = QStringLiteral("addressBookDisconnect");
inline const QString kAddressBookClose = QStringLiteral("addressBookClose");
inline const QString kAddressBookPasswordWindow = QStringLiteral("addressBookPasswordWindow");
inline const QString kAddressBookPasswordPrompt = QStringLiteral("addressBookPasswordPrompt");
inline const QString kAddressBookPasswordField = QStringLiteral("addressBookPasswordField");

} // namespace tarvok::ObjectNames
