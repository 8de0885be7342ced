#pragma once

#include "core/journal/CallRecord.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tarvok {

class JournalKeeper;
class JournalTableModel;

// "Anrufliste": the calls in and out, newest first, with a filter, a search box and the
// choice whether and how long they are kept. Enter, a double-click or "Zurückrufen" choose
// a call to dial back; "Ins Telefonbuch..." a number to add. The window closes then, and
// the caller does the rest, as for the search box.
class JournalWindow : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, CallBack, AddToBook };

    // `search` starts the search box, e.g. with the selected entry's number.
    JournalWindow(JournalKeeper& keeper, const QString& ownCountryCode, const QString& search,
                  QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }
    const std::optional<CallRecord>& chosenCall() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fitColumns();
    QLayout* buildButtons();
    void connectControls();
    void onQueryChanged();
    void onKeptToggled(bool kept);
    void onKeepDaysChosen();
    void onSelectionChanged();
    void choose(Choice choice);
    void deleteSelected();
    void clearAll();
    void exportAll();
    void showState();
    QList<int> selectedRows() const;

    JournalKeeper& m_keeper;
    JournalTableModel* m_model = nullptr;
    QCheckBox* m_kept = nullptr;
    QSpinBox* m_keepDays = nullptr;
    QComboBox* m_directions = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_state = nullptr;
    QPushButton* m_callBack = nullptr;
    QPushButton* m_addToBook = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_export = nullptr;
    int m_tableWidth = 0; // every column in view
    Choice m_choice = Choice::None;
    std::optional<CallRecord> m_chosen;
};

} // namespace tarvok
