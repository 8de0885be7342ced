/*
 * Builds the four phone list models over the lists of a phone book and, one page at a time, the
 * views that show them, then answers which row and line of a list is selected and which list an
 * object belongs to. The constructor runs first, since each page's view takes the model made
 * there. view, selectedRow and selectedLine need the page of their list to have been made. listOf
 * compares only the pointers makePage records.
 */
#include "ui/phonebook/PhoneLists.h"

#include "core/phonebook/PhoneBook.h"
#include "ui/ObjectNames.h"
#include "ui/phonebook/PhoneListModel.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

namespace tarvok {

// List n shows book.lists[n-1]. The models are children of owner, not of this object.
PhoneLists::PhoneLists(PhoneBook& book, QObject* owner) {
    for (int list = 1; list <= kCount; ++list)
        m_models[slot(list)] = new PhoneListModel(book.lists[slot(list)], owner);
}

QWidget* PhoneLists::makePage(int list) {
    auto* page = new QWidget;
    page->setObjectName(ObjectNames::phoneListPage(list));
    page->setAutoFillBackground(true);

    auto* view = new QListView(page);
    view->setObjectName(ObjectNames::phoneList(list));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view);
    view->setModel(m_models[slot(list)]);
    // Names only: the view never lays out the hidden rest of a line, and all rows are
    // equally high, so a full list of 32767 lines scrolls and selects at once.
    view->setUniformItemSizes(true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideNone);

    m_views[slot(list)] = view;
    // Kept apart from the view so that listOf can match it without calling into the view.
    m_viewports[slot(list)] = view->viewport();
    return page;
}

int PhoneLists::selectedRow(int list) const {
    const QModelIndexList selected = view(list)->selectionModel()->selectedIndexes();
    // With SingleSelection at most one index is selected, so the first one is the row.
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString PhoneLists::selectedLine(int list) const {
    const int row = selectedRow(list);
    // Read from the model's list, not the view, so this is the whole entry line rather than the
    // shown name.
    return row < 0 ? QString() : model(list)->list().lineAt(row);
}

int PhoneLists::listOf(const QObject* object) const {
    for (int list = 1; list <= kCount; ++list) {
        if (object == m_views[slot(list)] || object == m_viewports[slot(list)])
            return list;
    }
    // PhoneListInput's filter treats 0 as an object that is none of its lists.
    return 0;
}

} // namespace tarvok
