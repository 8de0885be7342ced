#pragma once

#include "ui/phonebook/ListKeys.h"

#include <QObject>
#include <QPoint>

namespace tarvok {

class PhoneLists;

// What the mouse and the keyboard ask of the four phone lists, as signals: the right
// button and the menu key open the list menu, Enter and Space dial, Insert, F2 and Delete
// edit, and leaving a list hands the focus back to the tab strip.
class PhoneListInput : public QObject {
    Q_OBJECT
public:
    // Watches every view of `lists` once its pages are made.
    PhoneListInput(const PhoneLists& lists, QObject* parent);

signals:
    void menuRequested(int list, const QPoint& globalPos);
    void dialRequested();
    void editRequested(ListKeyAction action);
    void listLeft(int list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onMouse(int list, QEvent* event);
    void onMenuKey(int list);
    bool onKey(int list, const QKeyEvent& event);
    bool selectCurrentLine(int list);

    const PhoneLists& m_lists;
};

} // namespace tarvok
