#include "ui/widgets/ChoiceMenu.h"

#include "ui/widgets/PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace tarvok {

ChoiceMenu::ChoiceMenu(QWidget* parent, const QString& objectName, const QString& title)
    : m_menu(new QMenu(title, parent)) {
    m_menu->setObjectName(objectName);
    m_menu->setAccessibleName(title);
}

QAction* ChoiceMenu::addItem(const QString& objectName, const QString& caption,
                             std::function<void()> run) {
    QAction* action = m_menu->addAction(caption);
    action->setObjectName(objectName);
    if (run)
        m_runs.insert(action, std::move(run));
    m_menu->setDefaultAction(action);
    return action;
}

void ChoiceMenu::addSeparator(const QString& objectName) {
    m_menu->addSeparator()->setObjectName(objectName);
}

void ChoiceMenu::popUp(const QPoint& at) {
    const QAction* chosen = ExecPopupMenu(m_menu, at);
    // A copy: the item's work may change the menu.
    if (const std::function<void()> run = m_runs.value(chosen))
        run();
}

} // namespace tarvok
