/*
 * Builds the search dialog. Typing reruns the query and selects the first hit; a double-click, or
 * Enter through HandleSearchKeys, goes to choose, which stores the hit and accepts. The caller
 * reads chosen() after exec, and it stays empty when the window closes any other way.
 */
#include "ui/contacts/SearchWindow.h"

#include "ui/ObjectNames.h"
#include "ui/contacts/SearchResultModel.h"
#include "ui/widgets/ResultTable.h"
#include "ui/widgets/SearchKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvok {

SearchWindow::SearchWindow(const PhoneBook& book, QWidget* parent)
    : QDialog(parent) {
    setObjectName(ObjectNames::kSearchWindow);
    setWindowTitle(QStringLiteral("Suchen"));

    auto* label = new QLabel(QStringLiteral("&Name oder Nummer:"), this);
    m_query = new QLineEdit(this);
    m_query->setObjectName(ObjectNames::kSearchText);
    m_query->setAccessibleName(QStringLiteral("Name oder Nummer suchen"));
    label->setBuddy(m_query);

    m_model = new SearchResultModel(book, this);
    m_table = MakeResultTable(m_model, ObjectNames::kSearchResults,
                              QStringLiteral("Gefundene Einträge"), this);
    m_table->setColumnWidth(SearchResultModel::ListColumn, 90);
    m_table->setColumnWidth(SearchResultModel::NameColumn, 240);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_query);
    layout->addWidget(m_table, 1);
    resize(520, 360);

    // Connected before the initial onQueryChanged call at the end, which fills the table for the
    // empty query.
    connect(m_query, &QLineEdit::textChanged, this, &SearchWindow::onQueryChanged);
    connect(m_table, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    // Both widgets are filtered so keys pressed in either reach HandleSearchKeys.
    m_query->installEventFilter(this);
    m_table->installEventFilter(this);
    onQueryChanged({});
}

void SearchWindow::onQueryChanged(const QString& query) {
    m_model->setQuery(query);
    // Selecting row 0 lets Enter choose the top hit without moving first.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, 0));
}

void SearchWindow::choose(int row) {
    // An invalid row, such as -1 from an invalid index, or an empty table is ignored and the
    // window stays open.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_chosen = m_model->hitAt(row);
    accept();
}

// Enter dials the selected hit from the text box as from the table; the arrow keys move
// through the hits without leaving the text box.
bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto chooseCurrent = [this] {
        // With no current index it falls back to row 0, which choose ignores when there are no
        // hits.
        choose(m_table->currentIndex().isValid() ? m_table->currentIndex().row() : 0);
    };
    // Keys HandleSearchKeys does not take go to the dialog's default handling.
    return HandleSearchKeys(watched, event, m_query, m_table, chooseCurrent) ||
           QDialog::eventFilter(watched, event);
}

} // namespace tarvok
