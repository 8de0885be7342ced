#include "ui/widgets/ChoiceMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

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
    // A screen reader chooses an item through its "Press" action, which only triggers the
    // item and leaves the menu open; such a choice closes the menu here and counts like a
    // click.
    QPointer<QAction> triggered;
    const QMetaObject::Connection connection =
        QObject::connect(m_menu, &QMenu::triggered, m_menu, [this, &triggered](QAction* action) {
            triggered = action;
            m_menu->hide(); // ends exec() when the menu was not the one to trigger the item
        });
    const QAction* chosen = m_menu->exec(at);
    QObject::disconnect(connection);
    if (!chosen)
        chosen = triggered.data();
    // A copy: the item's work may change the menu.
    if (const std::function<void()> run = m_runs.value(chosen))
        run();
}

} // namespace tarvok
