#pragma once

#include "core/journal/CallRecord.h"
#include "ui/AppState.h"

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace tarvok {

class JournalKeeper;
class PhoneBookEditing;
class PhoneLists;
class TrayIcon;

// The call journal in the main window: the list menu's "Anrufliste...", Ctrl+J, the window
// "Anrufliste" and what its choices lead to, and the tray icon's tool tip while incoming
// calls wait to be seen.
class JournalController : public QObject {
    Q_OBJECT
public:
    JournalController(AppState& state, JournalKeeper& keeper, PhoneLists& lists,
                      PhoneBookEditing& editing, TrayIcon& tray, QWidget* window);

    // "Anrufliste..." after "&Suchen..." in the list menu.
    void addMenuItem(QMenu* listMenu);
    // Opens the window; `forSelectedEntry` shows the calls of the entry selected in the
    // list in front, where one is.
    void OpenJournal(bool forSelectedEntry);

signals:
    // A call chosen to be called back: an entry of a list, or a number in no list.
    void dialEntryRequested(int list, int row);
    void dialNumberRequested(const QString& number);
    void statusText(const QString& text);

private:
    void callBack(const CallRecord& call);
    void addToBook(const CallRecord& call);
    void showUnseen(int count);

    AppState& m_state;
    JournalKeeper& m_keeper;
    PhoneLists& m_lists;
    PhoneBookEditing& m_editing;
    TrayIcon& m_tray;
    QWidget* m_window;
};

} // namespace tarvok
