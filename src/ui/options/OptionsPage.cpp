/*
 * The options page. It builds three columns of framed controls, loads the settings from AppState
 * into them and writes them back into AppState. The constructor calls the build functions, each of
 * which stores the controls it creates for later use. LoadOptionControls fills the controls,
 * acceptTexts checks their texts, and SaveOptionControls stores them and saves the phone file. The
 * device window, modem test, debug, download and undo buttons hand their work to the owner through
 * signals. The provider table is run by a ProviderListController.
 */
#include "ui/options/OptionsPage.h"

#include "core/phonebook/PhoneFile.h"
#include "platform/SerialDevice.h"
#include "platform/TariffListUrl.h"
#include "texts/FileErrorText.h"
#include "ui/ObjectNames.h"
#include "ui/accessibility/ProviderTableAccessible.h"
#include "ui/options/CompactStyle.h"
#include "ui/options/EntrySizeChooser.h"
#include "ui/options/OptionControls.h"
#include "ui/options/OptionValues.h"
#include "ui/providers/ProviderCheckWindow.h"
#include "ui/providers/ProviderListController.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/widgets/FittedSize.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/StorableTextCheck.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace tarvok {

namespace {

// The fixed start of the update caption; updateCaption appends the tariff list's host in brackets.
const QString kUpdateCaption = QStringLiteral("Update der Provider-Liste über das Internet");

// Twips of the six providerList columns, "Name" to "Weite".
constexpr int kColumnTwips[ProviderColumnCount] = {882, 18, 706, 353, 353, 794};

// The digits each text box shows whole: codes and prefixes, the extra modem commands, a
// number to hand the call over to.
constexpr int kCodeDigits = 5;
// The extra commands box shows six characters after the "AT" label.
constexpr int kCommandChars = 6;
constexpr int kHandOverDigits = 20;
// Each of the four list name boxes is at least as wide as eight characters.
constexpr int kListNameChars = 8;

} // namespace

OptionsPage::OptionsPage(AppState& state, ProviderTableModel& providers, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_providers(providers) {
    setObjectName(ObjectNames::kOptionsPage);
    ProviderTableAccessible::install();
    // A single CompactStyle, owned by the page, is shared by both drop-down lists, the modem
    // buttons and the provider table.
    m_compactStyle = new CompactStyle(this);

    // Three columns as drawn; the right one, list names and provider table, takes the room
    // a larger window gives.
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 0, 4, 4);
    columns->setSpacing(3);
    std::array<QVBoxLayout*, 3> column{};
    for (int i = 0; i < 3; ++i) {
        column[size_t(i)] = new QVBoxLayout;
        column[size_t(i)]->setSpacing(3);
        // Only the third column has a stretch of 1, so it takes all extra width.
        columns->addLayout(column[size_t(i)], i == 2 ? 1 : 0);
    }
    buildCodesFrame(column[0]);
    buildPrefixFrame(column[0]);
    buildHandOverFrame(column[0]);
    // The modem frame is built before the provider frame. Its first call to showPortDevices
    // therefore finds no update label yet.
    buildModemFrame(column[1]);
    buildSizeFrame(column[1]);
    buildNamesFrame(column[2]);
    buildProviderFrame(column[2]);
    // The stretches keep the frames of the first two columns at the top.
    column[0]->addStretch();
    column[1]->addStretch();

    // These connections are made only after every frame exists, because the slots touch the
    // hand-over controls.
    connect(m_dialMethodList, &QComboBox::currentIndexChanged, this,
            &OptionsPage::onDialMethodChanged);
    connect(m_handOverCheck, &QCheckBox::toggled, this, &OptionsPage::onHandOverToggled);
    connect(m_debugButton, &QPushButton::clicked, this, &OptionsPage::debugRequested);
    connect(m_downloadButton, &QPushButton::clicked, this, &OptionsPage::downloadRequested);
}

OptionsPage::~OptionsPage() = default;

// Kennzahlen and Präfixzahlen: two rows each of a caption and a text box for digits.
void OptionsPage::buildCodesFrame(QBoxLayout* column) {
    QWidget* frame = addFrame(column, ObjectNames::kCodesFrame, QStringLiteral("Kennzahlen"));
    QGridLayout* grid = addGrid(frame);
    m_countryCode = addCodeRow(grid, 0, ObjectNames::kCountryCodeLabel, QStringLiteral("Land"),
                               ObjectNames::kCountryCode, kCodeDigits, QStringLiteral("Land"));
    m_areaCode = addCodeRow(grid, 1, ObjectNames::kAreaCodeLabel, QStringLiteral("Ort"),
                            ObjectNames::kAreaCode, kCodeDigits, QStringLiteral("Ort"));
}

void OptionsPage::buildPrefixFrame(QBoxLayout* column) {
    QWidget* frame = addFrame(column, ObjectNames::kPrefixFrame, QStringLiteral("Präfixzahlen"));
    QGridLayout* grid = addGrid(frame);
    m_internationalPrefix =
        addCodeRow(grid, 0, ObjectNames::kInternationalPrefixLabel, QStringLiteral("Aus- land"),
                   ObjectNames::kInternationalPrefix, kCodeDigits, QStringLiteral("Ausland"));
    m_outsideLinePrefix =
        addCodeRow(grid, 1, ObjectNames::kOutsideLinePrefixLabel, QStringLiteral("Amt"),
                   ObjectNames::kOutsideLinePrefix, kCodeDigits, QStringLiteral("Amt"));
}

// The number a call is handed over to sits under its check box, where it has the frame's
// whole width for its digits.
void OptionsPage::buildHandOverFrame(QBoxLayout* column) {
    m_handOverFrame = addFrame(column, ObjectNames::kHandOverFrame, QStringLiteral("Weiterleiten"));
    m_handOverCheck = new QCheckBox(QStringLiteral("ja, an"), m_handOverFrame);
    m_handOverCheck->setObjectName(ObjectNames::kHandOverEnabled);
    m_handOverNumber = addText(m_handOverFrame, ObjectNames::kHandOverNumber, kHandOverDigits, 255,
                               QStringLiteral("Weiterleiten an"));
    auto* layout = new QVBoxLayout(m_handOverFrame);
    layout->addWidget(m_handOverCheck);
    layout->addWidget(m_handOverNumber);
}

void OptionsPage::buildModemFrame(QBoxLayout* column) {
    QWidget* frame =
        addFrame(column, ObjectNames::kModemFrame, QStringLiteral("Modemeinstellungen"));
    QGridLayout* grid = addGrid(frame);
    QLabel* extra =
        addLabel(frame, ObjectNames::kExtraCommandsLabel, QStringLiteral("Zusatz- befehle"));
    WrapAtBlanks(extra);
    QLabel* at = addLabel(frame, ObjectNames::kExtraCommandsAt, QStringLiteral("AT"));
    m_extraCommands = addText(frame, ObjectNames::kExtraCommands, kCommandChars, 555,
                              QStringLiteral("Zusatzbefehle"), extra);
    auto* command = new QHBoxLayout;
    command->setSpacing(2);
    command->addWidget(at);
    command->addWidget(m_extraCommands, 1);
    grid->addWidget(extra, 0, 0);
    grid->addLayout(command, 0, 1);
    QLabel* port = addLabel(frame, ObjectNames::kComPortLabel, QStringLiteral("Anschluß"));
    m_comList = addList(frame, ObjectNames::kComPortList, port, m_compactStyle);
    for (int portNumber = 1; portNumber <= 4; ++portNumber)
        m_comList->addItem(QStringLiteral("COM%1").arg(portNumber));
    showPortDevices();
    grid->addWidget(port, 1, 0);
    grid->addWidget(m_comList, 1, 1);
    const ModemButtons modem = addModemButtons(frame, m_compactStyle);
    connect(modem.devices, &QPushButton::clicked, this, [this] {
        emit devicesRequested(); // the window is modal: closed again when this returns
        // The device settings may have changed, so the port tooltips and the update caption are
        // read again.
        showPortDevices();
    });
    connect(modem.test, &QPushButton::clicked, this,
            [this] { emit modemTestRequested(m_comList->currentIndex() + 1); });
    auto* modemRow = new QHBoxLayout;
    modemRow->setSpacing(2);
    modemRow->addWidget(modem.devices);
    modemRow->addWidget(modem.test, 1);
    grid->addLayout(modemRow, 2, 0, 1, 2);
    QLabel* method = addLabel(frame, ObjectNames::kDialMethodLabel, QStringLiteral("Wahlart"));
    m_dialMethodList = addList(frame, ObjectNames::kDialMethodList, method, m_compactStyle);
    m_dialMethodList->addItems({QStringLiteral("Ton"), QStringLiteral("Puls")});
    grid->addWidget(method, 3, 0);
    grid->addWidget(m_dialMethodList, 3, 1);
    QLabel* answer =
        addLabel(frame, ObjectNames::kModemAnswerLabel, QStringLiteral("Modem- antwort"));
    WrapAtBlanks(answer);
    m_debugButton = addButton(frame, ObjectNames::kModemAnswerButton, QStringLiteral("Debug"));
    m_debugButton->setAccessibleDescription(QStringLiteral("Modemantwort"));
    answer->setBuddy(m_debugButton);
    grid->addWidget(answer, 4, 0);
    grid->addWidget(m_debugButton, 4, 1);
}

void OptionsPage::buildSizeFrame(QBoxLayout* column) {
    QWidget* frame =
        addFrame(column, ObjectNames::kEntrySizeFrame, QStringLiteral("Eintragsgröße"));
    // When the page is built it may not yet sit in the main window, so this family can be the
    // default one. LoadOptionControls sets the family again.
    m_entrySize = std::make_unique<EntrySizeChooser>(frame, listFontFamily());
}

void OptionsPage::buildNamesFrame(QBoxLayout* column) {
    QWidget* frame = addFrame(column, ObjectNames::kListNamesFrame, QStringLiteral("Kartennamen"));
    auto* row = new QHBoxLayout(frame);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = addText(frame, ObjectNames::listName(i + 1), kListNameChars, 855,
                                  QStringLiteral("Kartenname %1").arg(i + 1));
        // The four share the frame's width, at least as wide as their names need.
        edit->setMinimumWidth(edit->width());
        edit->setMaximumWidth(QWIDGETSIZE_MAX);
        edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(edit);
        m_listNames[size_t(i)] = edit;
    }
}

void OptionsPage::buildProviderFrame(QBoxLayout* column) {
    QWidget* frame =
        addFrame(column, ObjectNames::kProviderFrame, QStringLiteral("Provider-Liste"), 1);
    buildProviderTable(frame);

    m_updateLabel = addLabel(frame, ObjectNames::kUpdateLabel, updateCaption());
    WrapToFit(m_updateLabel);
    QPushButton* check =
        addButton(frame, ObjectNames::kCheckProvidersButton, QStringLiteral("Prüfen"));
    check->setAccessibleDescription(QStringLiteral("Anbietertabelle prüfen"));
    connect(check, &QPushButton::clicked, this, &OptionsPage::openProviderCheck);
    m_downloadButton = addButton(frame, ObjectNames::kDownloadButton, QStringLiteral("Download"));
    // The caption's shortcut moves the focus to the Download button.
    m_updateLabel->setBuddy(m_downloadButton);
    m_downloadButton->setAccessibleDescription(updateCaption());
    m_undoUpdateButton = addUndoUpdateButton(frame);
    connect(m_undoUpdateButton, &QPushButton::clicked, this, &OptionsPage::undoUpdateRequested);

    // The caption beside both rows of buttons: it wraps to several lines where the window
    // is narrow, and takes no row of its own.
    auto* update = new QGridLayout;
    // The caption spans both button rows in column 0. Column 0 stretches, so the label narrows and
    // wraps before the buttons do.
    update->addWidget(m_updateLabel, 0, 0, 2, 1, Qt::AlignTop);
    update->addWidget(check, 0, 1, Qt::AlignTop);
    update->addWidget(m_downloadButton, 0, 2, Qt::AlignTop);
    update->addWidget(m_undoUpdateButton, 1, 1, 1, 2, Qt::AlignTop);
    update->setColumnStretch(0, 1);
    update->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(m_telcoList, 1);
    layout->addLayout(update);

    // Created once the table has its model; the page owns it as its parent.
    m_providerList = new ProviderListController(m_state, m_providers, m_telcoList, this);
}

// providerList: the provider table in the columns as drawn, the names taking the room.
void OptionsPage::buildProviderTable(QWidget* frame) {
    m_telcoList = new QTreeView(frame);
    m_telcoList->setObjectName(ObjectNames::kProviderList);
    m_telcoList->setMinimumSize(ScaledTwips(frame, 3555, 1455));
    m_telcoList->setAccessibleName(QStringLiteral("Provider-Liste"));
    m_telcoList->setToolTip(QStringLiteral("Änderungen über Kontextmenü (rechte Maustaste)"));
    m_telcoList->setStyle(m_compactStyle);
    m_telcoList->setRootIsDecorated(false);
    m_telcoList->setItemsExpandable(false);
    m_telcoList->setUniformRowHeights(true);
    m_telcoList->setAllColumnsShowFocus(true);
    m_telcoList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_telcoList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is never edited in place.
    m_telcoList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_telcoList->setModel(&m_providers);
    QHeaderView* header = m_telcoList->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1); // "Netz" starts practically hidden
    header->setSectionsMovable(false);
    for (int column = 0; column < ProviderColumnCount; ++column)
        header->resizeSection(column, ScaledTwips(frame, kColumnTwips[column], 0).width());
    // A wider table gives its room to the provider names.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

void OptionsPage::openProviderCheck() {
    ProviderCheckWindow window(m_providers.table(), m_state.dataDir, this);
    // A row chosen in the check window is selected in the table through the controller while the
    // window is still open.
    connect(&window, &ProviderCheckWindow::rowChosen, m_providerList,
            &ProviderListController::selectRow);
    // The busy scope lasts exactly as long as exec blocks.
    ModalBusyScope busy(m_state);
    window.exec();
}

void OptionsPage::LoadOptionControls() {
    const Settings& settings = m_state.phoneBook.settings;
    m_outsideLinePrefix->setText(settings.OutsideLinePrefix);
    m_internationalPrefix->setText(settings.InternationalPrefix);
    m_countryCode->setText(settings.CountryCode);
    m_areaCode->setText(settings.AreaCode);
    // A value an edited file put out of range shows no selection; the save keeps it then.
    const bool portShown = settings.ComPort >= 1 && settings.ComPort <= 4;
    // The index -1 clears the selection. For example, ComPort 7 shows an empty list, and
    // SaveOptionControls then leaves 7 as it is.
    m_comList->setCurrentIndex(portShown ? settings.ComPort - 1 : -1);
    const bool methodShown = settings.DialMethod == 0 || settings.DialMethod == 1;
    m_dialMethodList->setCurrentIndex(methodShown ? settings.DialMethod : -1);
    // setChecked can emit toggled and, through onHandOverToggled, enable the number box even under
    // pulse dialling; the call at the end corrects this.
    m_handOverCheck->setChecked(settings.HandOverEnabled != 0);
    for (size_t i = 0; i < m_listNames.size(); ++i)
        m_listNames[i]->setText(settings.ListNames[i]);
    m_extraCommands->setText(settings.ExtraModemCommands);
    m_handOverNumber->setText(settings.HandOverNumber);
    // Setting the family after the size redraws the sample in every case, even when the slider's
    // value did not change.
    m_entrySize->setEntrySize(settings.EntrySize);
    m_entrySize->setFontFamily(listFontFamily());
    showPortDevices();
    // Called directly, since setCurrentIndex emits no signal when the index stays the same.
    onDialMethodChanged(); // the enabled states follow the values just shown
}

bool OptionsPage::SaveOptionControls() {
    Settings& settings = m_state.phoneBook.settings;
    // Prefixes are only trimmed. Codes keep just their leading digits without zeros, so "0711"
    // becomes "711".
    settings.OutsideLinePrefix = m_outsideLinePrefix->text().trimmed();
    settings.InternationalPrefix = m_internationalPrefix->text().trimmed();
    settings.CountryCode = CodeFromText(m_countryCode->text());
    settings.AreaCode = CodeFromText(m_areaCode->text());
    settings.ExtraModemCommands = m_extraCommands->text();
    settings.HandOverNumber = m_handOverNumber->text();
    settings.HandOverEnabled = m_handOverCheck->isChecked() ? 1 : 0;
    // Without a selection, the stored value is kept, so an out-of-range port survives.
    if (m_comList->currentIndex() >= 0)
        settings.ComPort = m_comList->currentIndex() + 1;
    if (m_dialMethodList->currentIndex() >= 0)
        settings.DialMethod = m_dialMethodList->currentIndex();
    for (size_t i = 0; i < m_listNames.size(); ++i)
        settings.ListNames[i] = m_listNames[i]->text();
    settings.EntrySize = m_entrySize->entrySize();

    FileError error;
    // The settings are saved as part of the phone book file.
    const bool saved = SavePhoneFile(m_state.dataDir, m_state.phoneBook, &error);
    // Like a phone list after a failed save, the settings stay as the user sees them; the
    // next save that succeeds writes them.
    emit settingsSaved();
    // settingsSaved is emitted first in either case, because the settings in memory already
    // changed.
    if (!saved)
        MessageBox::critical(this, MessageBox::kTitle,
                             QStringLiteral("Die Einstellungen konnten nicht gespeichert "
                                            "werden.\n") +
                                 FileErrorText(error) +
                                 QStringLiteral("\nDie Änderungen gelten vorerst nur bis zum "
                                                "Programmende."));
    return saved;
}

bool OptionsPage::acceptTexts() {
    // The check takes in every text box on the page; the drop-down lists are left out.
    QList<QLineEdit*> boxes{m_outsideLinePrefix, m_internationalPrefix, m_countryCode, m_areaCode};
    boxes << QList<QLineEdit*>(m_listNames.begin(), m_listNames.end()) << m_extraCommands
          << m_handOverNumber;
    return AcceptStorableTexts(this, boxes);
}

void OptionsPage::setUpdateUndoable(bool undoable) {
    m_undoUpdateButton->setEnabled(undoable);
}

QString OptionsPage::updateCaption() const {
    // The result is the caption followed by the host in brackets, taken from the URL for this data
    // directory.
    return kUpdateCaption + QStringLiteral(" (") + TariffListUrl(m_state.dataDir).host() +
           QStringLiteral(")");
}

// The port list names the device behind each item, since there is no COM1 here, and the
// update label the tariff service; both follow the settings file.
void OptionsPage::showPortDevices() {
    for (int portNumber = 1; portNumber <= 4; ++portNumber)
        m_comList->setItemData(portNumber - 1, SerialDeviceForPort(portNumber, m_state.dataDir),
                               Qt::ToolTipRole);
    // This is null during the first call from buildModemFrame, because the provider frame is built
    // after the modem frame.
    if (m_updateLabel) {
        m_updateLabel->setText(updateCaption());
        m_downloadButton->setAccessibleDescription(updateCaption());
    }
}

void OptionsPage::focusCountryCode() {
    m_countryCode->setFocus(Qt::OtherFocusReason);
}

QAbstractButton* OptionsPage::downloadButton() const {
    return m_downloadButton;
}

// The sample shows the font of the phone lists; without the main window around the page
// that is the font a list gets by default.
QString OptionsPage::listFontFamily() const {
    // Looks for the first phone list by object name anywhere in the page's top-level window.
    if (const QWidget* list = window()->findChild<QWidget*>(ObjectNames::phoneList(1)))
        return list->font().family();
    return QApplication::font("QListView").family();
}

void OptionsPage::onDialMethodChanged() {
    // Index 0 is "Ton". Pulse, or no selection, disables the whole hand-over frame.
    const bool tone = m_dialMethodList->currentIndex() == 0;
    m_handOverFrame->setEnabled(tone);
    m_handOverCheck->setEnabled(tone);
    // The number box is enabled only with tone dialling and the box checked.
    m_handOverNumber->setEnabled(tone && m_handOverCheck->isChecked());
}

void OptionsPage::onHandOverToggled() {
    // Tone is not checked here, because under pulse the check box itself is disabled.
    m_handOverNumber->setEnabled(m_handOverCheck->isChecked());
}

} // namespace tarvok
