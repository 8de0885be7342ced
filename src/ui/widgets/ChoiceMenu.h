#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace tarvok {

// A pop-up menu whose items each run their own function once the menu has closed, so that
// a window opened by an item never opens over the menu. Items and separators carry object
// names for tests; the last item added is the default, which Qt shows in bold.
class ChoiceMenu {
public:
    ChoiceMenu(QWidget* parent, const QString& objectName, const QString& title);

    QAction* addItem(const QString& objectName, const QString& caption,
                     std::function<void()> run = {});
    void addSeparator(const QString& objectName);

    QMenu* menu() const { return m_menu; }

    // Shows the menu at `at`, waits for a choice, then runs the chosen item's function.
    void popUp(const QPoint& at);

private:
    QMenu* m_menu;
    QHash<const QAction*, std::function<void()>> m_runs;
};

} // namespace tarvok
