/*
 * Maps a key press on a phone list to an action. Return, Enter or Space dial whatever modifiers
 * are held. Insert, F2 and Delete act only when no modifier other than the keypad flag is held.
 */
#include "ui/phonebook/ListKeys.h"
#include "ui/widgets/KeyRepeat.h"

#include <QKeyEvent>

namespace tarvok {

ListKeyAction ListKeyActionFor(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress || KeyRepeat::isRepeat(event))
        return ListKeyAction::None;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return ListKeyAction::Dial;
    default:
        break;
    }
    // With a modifier these keys mean something else (Shift+Delete cuts, Ctrl+Insert copies).
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return ListKeyAction::None;
    switch (event.key()) {
    case Qt::Key_Insert:
        return ListKeyAction::Insert;
    case Qt::Key_F2:
        return ListKeyAction::Change;
    case Qt::Key_Delete:
        return ListKeyAction::Delete;
    default:
        return ListKeyAction::None;
    }
}

} // namespace tarvok
