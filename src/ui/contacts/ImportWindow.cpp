/*
 * Builds the preview dialog and keeps its plan in step with the list box. Each change of list
 * reruns BuildImportPlan over the same numbers and rules against that list, then refreshes the
 * summary and the accept button. The dialog only reads the book; ContactsController applies plan()
 * to chosenList() after exec returns Accepted.
 */
#include "ui/contacts/ImportWindow.h"

#include "ui/ObjectNames.h"
#include "ui/contacts/ImportPlanModel.h"
#include "ui/widgets/ResultTable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvok {

ImportWindow::ImportWindow(const PhoneBook& book, std::vector<ContactNumber> numbers, int list,
                           ImportRules rules, int withoutNumber, QWidget* parent)
    : QDialog(parent)
    , m_book(book)
    , m_numbers(std::move(numbers))
    , m_rules(std::move(rules))
    , m_withoutNumber(withoutNumber) {
    setObjectName(ObjectNames::kImportWindow);
    setWindowTitle(QStringLiteral("Kontakte importieren"));

    auto* listLabel = new QLabel(QStringLiteral("&Liste:"), this);
    m_list = new QComboBox(this);
    m_list->setObjectName(ObjectNames::kImportList);
    // Named by the chosen list, labelled by "Liste:"; the description says what for.
    m_list->setAccessibleDescription(QStringLiteral("Liste, in die importiert wird"));
    // One item per list name, so item index i stands for list i + 1.
    for (const QString& name : book.settings.ListNames)
        m_list->addItem(name);
    // Clamping keeps any value in range: 0 selects the first list, 7 the fourth.
    m_list->setCurrentIndex(std::clamp(list, 1, 4) - 1);
    listLabel->setBuddy(m_list);

    m_model = new ImportPlanModel(this);
    m_table = MakeResultTable(m_model, ObjectNames::kImportTable,
                              QStringLiteral("Gefundene Nummern"), this);
    m_table->setColumnWidth(ImportPlanModel::NameColumn, 220);
    m_table->setColumnWidth(ImportPlanModel::NumberColumn, 150);
    // The zero column is just as wide as its header "Null voranstellen" needs.
    m_table->setColumnWidth(
        ImportPlanModel::ZeroColumn,
        m_table->horizontalHeader()->sectionSizeHint(ImportPlanModel::ZeroColumn));

    m_summary = new QLabel(this);
    m_summary->setObjectName(ObjectNames::kImportSummary);

    auto* buttons = new QDialogButtonBox(this);
    m_accept = buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    m_accept->setObjectName(ObjectNames::kImportAccept);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(ObjectNames::kImportCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(listLabel);
    top->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    resize(820, 440);

    // The list was set before this connect, so no signal fired for it; the call below builds the
    // plan for the initial list.
    connect(m_list, &QComboBox::currentIndexChanged, this, &ImportWindow::rebuildPlan);
    rebuildPlan();
}

int ImportWindow::chosenList() const {
    return m_list->currentIndex() + 1;
}

const ImportPlan& ImportWindow::plan() const {
    return m_model->plan();
}

void ImportWindow::rebuildPlan() {
    const PhoneList& target = m_book.lists[size_t(chosenList() - 1)];
    m_model->setPlan(BuildImportPlan(m_numbers, target, m_rules));
    // rows counts every number found, present and skipped ones included: "3 von 10 Nummern werden
    // übernommen."
    const int rows = int(m_numbers.size());
    const int added = plan().newCount;
    QString summary =
        added == 1 ? QStringLiteral("1 von %1 Nummern wird übernommen.").arg(rows)
                   : QStringLiteral("%1 von %2 Nummern werden übernommen.").arg(added).arg(rows);
    // Contacts without a number have no row; they are counted once here.
    if (m_withoutNumber == 1)
        summary += QStringLiteral(" 1 Kontakt ohne Rufnummer.");
    else if (m_withoutNumber > 1)
        summary += QStringLiteral(" %1 Kontakte ohne Rufnummer.").arg(m_withoutNumber);
    m_summary->setText(summary);
    // The accessible name is set to the same text so screen readers announce the current summary.
    m_summary->setAccessibleName(m_summary->text());
    // With nothing new, "Übernehmen" is disabled and the window can only be cancelled.
    m_accept->setEnabled(added > 0);
}

} // namespace tarvok
