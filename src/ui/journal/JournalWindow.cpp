/*
 * Builds the journal dialog over a JournalTableModel fed from the keeper's journal. The direction
 * box and the search box form the query, which the model reloads on every change. The check box
 * and spin box write the keep choice through the keeper and point the model at whatever journal
 * the keeper then holds. Call back and add to book only record the chosen call and accept, and the
 * caller reads choice and chosenCall after exec. Delete, clear and export work on the journal
 * directly, and each change ends in onSelectionChanged, which keeps the buttons in step with the
 * selection.
 */
#include "ui/journal/JournalWindow.h"

#include "platform/ProgramSettings.h"
#include "texts/JournalMessages.h"
#include "texts/JournalTexts.h"
#include "ui/ObjectNames.h"
#include "ui/contacts/FileChooser.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/journal/JournalTableModel.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/ResultTable.h"
#include "ui/widgets/SearchKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvok {

namespace {

const QString kTitle = QStringLiteral("Anrufliste");
const QString kOffText =
    QStringLiteral("Die Anrufliste wird nicht geführt: Anrufe werden erst aufgezeichnet, wenn "
                   "„Anrufliste führen“ eingeschaltet ist.");
const QString kNotOpenText =
    QStringLiteral("Die Anrufliste Anrufliste.db lässt sich nicht öffnen.");
const QString kClearQuestion = QStringLiteral(
    "Sollen alle Einträge der Anrufliste gelöscht werden? Sie lassen sich nicht wiederherstellen.");
const QString kExportFilter = QStringLiteral("CSV (*.csv)");

// The label's mnemonic moves focus to its buddy.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

JournalWindow::JournalWindow(JournalKeeper& keeper, const QString& ownCountryCode,
                             const QString& search, QWidget* parent)
    : QDialog(parent)
    , m_keeper(keeper) {
    setObjectName(ObjectNames::kJournalWindow);
    setWindowTitle(kTitle);
    // Created before buildControls, which hands it to the table.
    m_model = new JournalTableModel(keeper.journal(), ownCountryCode, this);
    buildControls();
    // Set before connectControls, so it fires no onQueryChanged; the explicit call below loads the
    // first query once.
    m_search->setText(search);
    connectControls();
    onQueryChanged();
    showState();
    // All columns in view where the screen has room; a scroll bar where it has not.
    const QMargins margins = layout()->contentsMargins();
    // A table width of 900 with margins of 11 gives 922 by 440. Where the screen offers 800 by
    // 600, the bound makes it 720 by 440, and the minimum size hint can still raise it.
    QSize size(m_tableWidth + margins.left() + margins.right(), 440);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size.expandedTo(minimumSizeHint()));
}

void JournalWindow::buildControls() {
    m_kept = new QCheckBox(QStringLiteral("Anrufliste &führen"), this);
    m_kept->setObjectName(ObjectNames::kJournalKept);
    m_kept->setChecked(m_keeper.enabled());
    m_keepDays = new QSpinBox(this);
    m_keepDays->setObjectName(ObjectNames::kJournalKeepDays);
    // The range matches the keeper's clamp; 0 shows as immer, so no calls expire.
    m_keepDays->setRange(0, ProgramSettings::kMaxKeepDays);
    m_keepDays->setSuffix(QStringLiteral(" Tage"));
    m_keepDays->setSpecialValueText(QStringLiteral("immer"));
    m_keepDays->setValue(m_keeper.keepDays());
    m_keepDays->setAccessibleName(QStringLiteral("Einträge behalten, Tage (0: immer)"));
    m_directions = new QComboBox(this);
    m_directions->setObjectName(ObjectNames::kJournalDirections);
    // The item index becomes the JournalQuery::Directions value in onQueryChanged, so the order
    // here must follow that enum.
    m_directions->addItems(
        {QStringLiteral("Alle"), QStringLiteral("Ankommend"), QStringLiteral("Abgehend")});
    m_directions->setAccessibleName(QStringLiteral("Anzeigen"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(ObjectNames::kJournalSearch);
    m_search->setAccessibleName(QStringLiteral("Name oder Nummer suchen"));
    m_table = MakeResultTable(m_model, ObjectNames::kJournalTable, kTitle, this);
    // Several rows may be selected for deleting; call back and add to book need exactly one.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Also sets m_tableWidth, which the constructor reads for the window size.
    fitColumns();
    m_state = new QLabel(this);
    m_state->setObjectName(ObjectNames::kJournalState);
    m_state->setWordWrap(true);

    auto* choice = new QHBoxLayout;
    choice->addWidget(m_kept);
    choice->addSpacing(24);
    choice->addWidget(BuddyLabel(QStringLiteral("Einträge &behalten:"), m_keepDays, this));
    choice->addWidget(m_keepDays);
    choice->addStretch(1);
    auto* filter = new QHBoxLayout;
    filter->addWidget(BuddyLabel(QStringLiteral("&Anzeigen:"), m_directions, this));
    filter->addWidget(m_directions);
    filter->addSpacing(12);
    filter->addWidget(BuddyLabel(QStringLiteral("&Suchen:"), m_search, this));
    filter->addWidget(m_search, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(filter);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_state);
    layout->addLayout(buildButtons());
}

QLayout* JournalWindow::buildButtons() {
    const auto button = [this](const QString& name, const QString& caption) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(name);
        // No button becomes default on focus, so Enter reaches the event filter's call back
        // instead of a button.
        made->setAutoDefault(false);
        return made;
    };
    m_callBack = button(ObjectNames::kJournalCallBack, QStringLiteral("&Zurückrufen"));
    m_addToBook = button(ObjectNames::kJournalAddToBook, QStringLiteral("Ins &Telefonbuch..."));
    m_delete = button(ObjectNames::kJournalDelete, QStringLiteral("&Löschen"));
    m_clear = button(ObjectNames::kJournalClear, QStringLiteral("Liste l&eeren..."));
    m_export = button(ObjectNames::kJournalExport, QStringLiteral("E&xportieren..."));
    QPushButton* close = button(ObjectNames::kJournalClose, QStringLiteral("S&chließen"));
    // Closing leaves m_chosen empty, so the caller does nothing.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {m_callBack, m_addToBook, m_delete, m_clear, m_export})
        buttons->addWidget(each);
    buttons->addStretch(1);
    buttons->addWidget(close);
    return buttons;
}

void JournalWindow::connectControls() {
    connect(m_kept, &QCheckBox::toggled, this, &JournalWindow::onKeptToggled);
    // Saved when editing ends, not on every step of the spin box.
    connect(m_keepDays, &QSpinBox::editingFinished, this, &JournalWindow::onKeepDaysChosen);
    connect(m_directions, &QComboBox::currentIndexChanged, this, &JournalWindow::onQueryChanged);
    connect(m_search, &QLineEdit::textChanged, this, &JournalWindow::onQueryChanged);
    connect(m_table, &QTableView::doubleClicked, this, [this] { choose(Choice::CallBack); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JournalWindow::onSelectionChanged);
    connect(m_callBack, &QPushButton::clicked, this, [this] { choose(Choice::CallBack); });
    connect(m_addToBook, &QPushButton::clicked, this, [this] { choose(Choice::AddToBook); });
    connect(m_delete, &QPushButton::clicked, this, &JournalWindow::deleteSelected);
    connect(m_clear, &QPushButton::clicked, this, &JournalWindow::clearAll);
    connect(m_export, &QPushButton::clicked, this, &JournalWindow::exportAll);
    // The search box and the table both pass their keys through eventFilter.
    m_search->installEventFilter(this);
    m_table->installEventFilter(this);
}

// Wide enough for the longest of each column's own words at the user's font; names and
// carriers get room for a typical one and show the rest in their tool tip.
void JournalWindow::fitColumns() {
    const QFontMetrics metrics(m_table->font());
    const int padding = 3 * metrics.averageCharWidth();
    const auto fit = [&](int column, const QString& sample) {
        m_table->setColumnWidth(column, metrics.horizontalAdvance(sample) + padding);
    };
    fit(JournalTableModel::TimeColumn, QStringLiteral("00.00.0000 00:00"));
    fit(JournalTableModel::DirectionColumn, QStringLiteral("ankommend"));
    fit(JournalTableModel::NameColumn, QStringLiteral("Mustermann, Hans-Jürgen"));
    fit(JournalTableModel::NumberColumn, QStringLiteral("+41 44 668 18 00"));
    fit(JournalTableModel::CarrierColumn, QStringLiteral("Anbieter Name (01033)"));
    // The outcome column keeps its own width; only its sample counts here, added to the five
    // columns set above.
    int width = metrics.horizontalAdvance(QStringLiteral("12× geklingelt")) + padding;
    for (int column = 0; column < JournalTableModel::OutcomeColumn; ++column)
        width += m_table->columnWidth(column);
    // Frames on both sides and the width of a vertical scroll bar are added, so all columns fit
    // without a horizontal bar.
    m_tableWidth = width + m_table->frameWidth() * 2 +
                   m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void JournalWindow::onQueryChanged() {
    JournalQuery query;
    query.directions = JournalQuery::Directions(m_directions->currentIndex());
    // Leading and trailing spaces do not change the query.
    query.search = m_search->text().trimmed();
    m_model->setQuery(query);
    // The first row becomes current so that Enter and the buttons can act at once.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
    // Runs even with an empty table, so the buttons of a former selection turn off.
    onSelectionChanged();
}

void JournalWindow::onKeptToggled(bool kept) {
    // The keeper may open or close the journal, so the model follows whatever journal it now
    // holds, null when off.
    m_keeper.setChoice(kept, m_keepDays->value());
    m_model->setJournal(m_keeper.journal());
    showState();
    onQueryChanged();
}

void JournalWindow::onKeepDaysChosen() {
    // editingFinished also comes when the box loses focus; an unchanged value saves nothing.
    if (m_keepDays->value() == m_keeper.keepDays())
        return;
    m_keeper.setChoice(m_kept->isChecked(), m_keepDays->value());
    // setChoice may have removed calls beyond the new days, so the rows are read again.
    m_model->reload();
    onSelectionChanged();
}

void JournalWindow::onSelectionChanged() {
    const QList<int> rows = selectedRows();
    const bool one = rows.size() == 1;
    const CallRecord* call = one ? &m_model->callAt(rows.front()) : nullptr;
    // Only a single row whose caller is a number, with a dialled or line number, can be called
    // back.
    const bool hasNumber = call && call->caller == CallRecord::Caller::Number &&
                           !(call->number.isEmpty() && call->lineNumber.isEmpty());
    m_callBack->setEnabled(hasNumber);
    // Adding needs a call from no list, that is list 0.
    m_addToBook->setEnabled(hasNumber && call->list == 0);
    m_delete->setEnabled(!rows.isEmpty());
    const bool any = m_model->rowCount() > 0;
    m_clear->setEnabled(any);
    // Export depends on an open journal, not on the rows the filter shows.
    m_export->setEnabled(m_keeper.journal() != nullptr);
}

QList<int> JournalWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    // Ascending, so rows.front() is the lowest selected row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void JournalWindow::choose(Choice choice) {
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const CallRecord& call = m_model->callAt(rows.front());
    if (call.caller != CallRecord::Caller::Number)
        return;
    if (choice == Choice::AddToBook && call.list != 0)
        return;
    m_choice = choice;
    // A copy, read by the caller after exec has returned.
    m_chosen = call;
    accept();
}

void JournalWindow::deleteSelected() {
    CallJournal* journal = m_keeper.journal();
    QList<qint64> ids;
    // The ids are taken before anything changes, since reload replaces the rows.
    for (int row : selectedRows())
        ids.append(m_model->callAt(row).id);
    if (!journal || ids.isEmpty())
        return;
    if (!journal->remove(ids))
        MessageBox::exclamation(this, kTitle, kJournalNotChangedText);
    // Reloaded even after a failure, so the table shows what the journal now holds.
    m_model->reload();
    onSelectionChanged();
}

void JournalWindow::clearAll() {
    CallJournal* journal = m_keeper.journal();
    // Without a journal nothing is asked; answering no keeps every call.
    if (!journal || !MessageBox::question(this, kTitle, kClearQuestion))
        return;
    if (!journal->clear())
        MessageBox::exclamation(this, kTitle, kJournalNotChangedText);
    m_model->reload();
    onSelectionChanged();
}

void JournalWindow::exportAll() {
    const CallJournal* journal = m_keeper.journal();
    if (!journal)
        return;
    const QString path =
        FileChooser::saveFileName(this, QStringLiteral("Anrufliste exportieren"), kExportFilter);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was; the export uses a default query, not the window's filter.
    if (!file.open(QIODevice::WriteOnly) || file.write(JournalCsv(journal->oldestFirst({}))) < 0 ||
        !file.commit())
        MessageBox::critical(this, kTitle, JournalExportFailedText(path, file.errorString()));
}

void JournalWindow::showState() {
    const bool kept = m_keeper.enabled();
    m_keepDays->setEnabled(kept);
    // Off shows kOffText, on without a journal shows kNotOpenText, and an open journal shows
    // nothing.
    m_state->setText(!kept ? kOffText : m_keeper.journal() ? QString() : kNotOpenText);
    // Hidden when empty, so no blank line stays under the table.
    m_state->setVisible(!m_state->text().isEmpty());
}

// Enter calls back the selected call from the search box as from the table; the arrow keys
// move through the calls without leaving the search box.
bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    // Keys that HandleSearchKeys takes stop here; the rest go on to QDialog.
    return HandleSearchKeys(watched, event, m_search, m_table,
                            [this] { choose(Choice::CallBack); }) ||
           QDialog::eventFilter(watched, event);
}

} // namespace tarvok
