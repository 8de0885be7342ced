#include "ui/phonebook/PhoneListInput.h"

#include "ui/phonebook/PhoneLists.h"

#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>

namespace tarvok {

PhoneListInput::PhoneListInput(const PhoneLists& lists, QObject* parent)
    : QObject(parent)
    , m_lists(lists) {
    for (int list = 1; list <= PhoneLists::kCount; ++list) {
        m_lists.view(list)->installEventFilter(this);
        m_lists.view(list)->viewport()->installEventFilter(this);
    }
}

bool PhoneListInput::eventFilter(QObject* watched, QEvent* event) {
    const int list = m_lists.listOf(watched);
    if (list == 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return onMouse(list, event);
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
            onMenuKey(list);
        return true;
    case QEvent::KeyPress:
        return onKey(list, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
        // A pop-up or another window taking the focus for a while is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == m_lists.view(list) && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            emit listLeft(list);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The right button never selects: the menu works on the line selected before.
bool PhoneListInput::onMouse(int list, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        emit menuRequested(list, mouse->globalPosition().toPoint());
    return true;
}

// The menu key opens the same menu, at the selected line.
void PhoneListInput::onMenuKey(int list) {
    QListView* view = m_lists.view(list);
    const QRect rect = view->visualRect(view->currentIndex());
    emit menuRequested(
        list, view->viewport()->mapToGlobal(rect.isValid() ? rect.center() : QPoint(0, 0)));
}

// Enter and Space dial, and the list gets the key as well; the editing keys are the
// list menu's.
bool PhoneListInput::onKey(int list, const QKeyEvent& event) {
    const ListKeyAction action = ListKeyActionFor(event);
    if (action == ListKeyAction::Dial) {
        emit dialRequested();
    } else if (action != ListKeyAction::None) {
        emit editRequested(action);
        return true;
    }
    const int key = event.key();
    return (key == Qt::Key_Down || key == Qt::Key_Up) && selectCurrentLine(list);
}

// A list that got the focus by keyboard has a current line that is not selected; the first
// arrow key selects it instead of moving past it, so a one-line list can be dialled from
// the keyboard alone.
bool PhoneListInput::selectCurrentLine(int list) {
    QListView* view = m_lists.view(list);
    if (view->selectionModel()->hasSelection() || !view->currentIndex().isValid())
        return false;
    view->setCurrentIndex(view->currentIndex());
    return true;
}

} // namespace tarvok
