/*
 * An event filter that turns Enter on chosen widgets into either a focus move to the next widget
 * or a click of the button. installOnEditor wires one editor's two text boxes and both buttons in
 * one call, using a single filter.
 */
#include "ui/widgets/EnterKeyFilter.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace tarvok {

namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

EnterKeyFilter::EnterKeyFilter(QObject* parent)
    : QObject(parent) {}

void EnterKeyFilter::installOnEditor(QObject* owner, QWidget* first, QWidget* second,
                                     QAbstractButton* ok, QAbstractButton* cancel) {
    // The filter is parented to owner, so it is destroyed along with the dialog.
    auto* filter = new EnterKeyFilter(owner);
    filter->moveFocusOnEnter(first, second);
    filter->moveFocusOnEnter(second, ok);
    filter->clickOnEnter(ok);
    filter->clickOnEnter(cancel);
}

void EnterKeyFilter::moveFocusOnEnter(QWidget* from, QWidget* to) {
    m_nextFocus.insert(from, to);
    from->installEventFilter(this);
}

void EnterKeyFilter::clickOnEnter(QAbstractButton* button) {
    m_buttons.insert(button, button);
    button->installEventFilter(this);
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnter(event))
        return QObject::eventFilter(watched, event);
    // Targets are held by QPointer. A destroyed target reads as null, and the key then goes on to
    // normal handling.
    if (const auto next = m_nextFocus.value(watched)) {
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (const auto button = m_buttons.value(watched)) {
        // A held Enter stays swallowed on the button but clicks it only once.
        if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat())
            button->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvok
