#pragma once

#include <QString>

#include <array>

class QListView;
class QObject;
class QWidget;

namespace tarvok {

struct PhoneBook;
class PhoneListModel;

// The four phone lists as the window shows them: a view and a model each, numbered 1 to 4
// as the tabs are. The one place that knows which line of which list is selected.
class PhoneLists {
public:
    static constexpr int kCount = 4;

    // The models show the lists of `book`; `owner` parents the models.
    PhoneLists(PhoneBook& book, QObject* owner);

    // The tab page of list 1..4, with its view; made once.
    QWidget* makePage(int list);

    QListView* view(int list) const { return m_views[slot(list)]; }
    PhoneListModel* model(int list) const { return m_models[slot(list)]; }

    int selectedRow(int list) const;      // -1 without a selection
    QString selectedLine(int list) const; // empty without a selection
    // The list 1..4 whose view or viewport `object` is, 0 for anything else. Asks no view:
    // while a list is being destroyed its viewport still sends events.
    int listOf(const QObject* object) const;

private:
    static size_t slot(int list) { return size_t(list - 1); }

    std::array<PhoneListModel*, kCount> m_models{};
    std::array<QListView*, kCount> m_views{};
    std::array<const QObject*, kCount> m_viewports{};
};

} // namespace tarvok
