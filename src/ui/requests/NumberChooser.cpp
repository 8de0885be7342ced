/*
 * A dialog that lists lines for the user to choose from. Each item shows a line's text and keeps
 * its value under Qt::UserRole. Activating an item closes the dialog and then emits chosen with
 * that value.
 */
#include "ui/requests/NumberChooser.h"

#include "texts/SelectionTexts.h"
#include "ui/ObjectNames.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace tarvok {

NumberChooser::NumberChooser(const QList<Line>& lines, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this)) {
    setObjectName(ObjectNames::kNumberChooser);
    setWindowTitle(kChooseNumberTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(ObjectNames::kNumberChooserList);
    m_list->setAccessibleName(kChooseNumberListName);
    for (const Line& line : lines) {
        auto* item = new QListWidgetItem(line.text, m_list);
        item->setData(Qt::UserRole, line.value);
    }
    m_list->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);

    // Enter and, with the common styles, a double-click activate an item.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString value = item->data(Qt::UserRole).toString();
        // The dialog closes before the emit. WA_DeleteOnClose only defers the deletion, so the
        // object still lives while chosen is emitted.
        close();
        emit chosen(value);
    });
}

} // namespace tarvok
