#pragma once

#include "ui/AppState.h"

#include <QWidget>

#include <array>
#include <memory>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;
class QTreeView;

namespace tarvok {

class EntrySizeChooser;
class ProviderListController;
class ProviderTableModel;

// The options page: the settings in editable controls, the list names, the
// entry size with its sample, and the provider table. Edits stay in the controls until
// SaveOptionControls writes them to Settings and the phone book file.
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    OptionsPage(AppState& state, ProviderTableModel& providers, QWidget* parent = nullptr);
    ~OptionsPage() override;

    void LoadOptionControls(); // Settings -> controls
    // Controls -> Settings, then SavePhoneFile. When the file cannot be written, shows a
    // critical box and returns false; Settings and the controls keep the edits all the same.
    bool SaveOptionControls();
    // Whether every text box holds text the phone book file can hold, after asking to
    // replace letters it lacks; on false the page should stay in front.
    bool acceptTexts();
    void focusCountryCode(); // countryCode gets the focus
    QAbstractButton* downloadButton() const;
    void setUpdateUndoable(bool undoable); // "Aktualisierung rückgängig" offered or not

signals:
    void settingsSaved();     // tab captions (ListNames) and list font size (EntrySize) changed
    void debugRequested();    // modemAnswerButton
    void downloadRequested(); // downloadButton
    void devicesRequested();  // "Geräte..."
    void modemTestRequested(int port); // "Modem testen" on comPortList's port
    void undoUpdateRequested();        // "Aktualisierung rückgängig"

private:
    void buildCodesFrame(QBoxLayout* column);
    void buildPrefixFrame(QBoxLayout* column);
    void buildHandOverFrame(QBoxLayout* column);
    void buildModemFrame(QBoxLayout* column);
    void buildSizeFrame(QBoxLayout* column);
    void buildNamesFrame(QBoxLayout* column);
    void buildProviderFrame(QBoxLayout* column);
    void buildProviderTable(QWidget* frame);
    void openProviderCheck(); // "Prüfen": the checker window over the table as it stands

    QString listFontFamily() const;
    QString updateCaption() const;
    void showPortDevices();
    void onDialMethodChanged(); // "Weiterleiten" needs tone dialling
    void onHandOverToggled();

    AppState& m_state;
    ProviderTableModel& m_providers;
    QStyle* m_compactStyle = nullptr; // for the drop-down lists and providerList

    QLineEdit* m_outsideLinePrefix = nullptr;
    QLineEdit* m_internationalPrefix = nullptr;
    QLineEdit* m_countryCode = nullptr;
    QLineEdit* m_areaCode = nullptr;
    std::array<QLineEdit*, 4> m_listNames{};
    QLineEdit* m_extraCommands = nullptr;
    QLineEdit* m_handOverNumber = nullptr;
    QCheckBox* m_handOverCheck = nullptr; // handOverEnabled
    QGroupBox* m_handOverFrame = nullptr;
    QComboBox* m_comList = nullptr;
    QComboBox* m_dialMethodList = nullptr;
    QPushButton* m_debugButton = nullptr; // modemAnswerButton
    QPushButton* m_downloadButton = nullptr;
    QPushButton* m_undoUpdateButton = nullptr;
    std::unique_ptr<EntrySizeChooser> m_entrySize;
    QLabel* m_updateLabel = nullptr;
    QTreeView* m_telcoList = nullptr;
    ProviderListController* m_providerList = nullptr;
};

} // namespace tarvok
