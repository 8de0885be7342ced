#pragma once

#include "core/phonebook/PhoneEntry.h"
#include "ui/AppState.h"

#include <QObject>
#include <QString>

#include <optional>

#include "ui/phonebook/ListKeys.h"

class QWidget;

namespace tarvok {

class EntryEditor;
class PhoneLists;

// What the "Namensliste" menu does to the list of the current tab: add, change and delete
// entries through the entry editor, saving the phone book after every change.
class PhoneBookEditing : public QObject {
    Q_OBJECT
public:
    PhoneBookEditing(AppState& state, PhoneLists& lists, QWidget* window);

    // The menu's "&Einfügen", "&Ändern" and "&Löschen".
    void AddEntry();
    // The editor of a new entry with `number` (in the book's form) filled in, name empty.
    void AddNumber(const QString& number, int zeroFlag);
    void ChangeSelectedEntry();
    void AskToRemoveSelectedEntry();
    // Insert, F2 and Delete on a list: the same three.
    void Edit(ListKeyAction action);
    void OpenEntryEditor(const QString& name, const QString& number, int zeroFlag);
    void RemoveSelectedEntry();
    // Writes Brisel.DAT; a failure is shown to the user and gives false.
    bool SavePhoneFile();

signals:
    // What the user did to list 1..4, once the list has changed: a list kept in step with an
    // address book sends it on. A changed entry is one change, not a removal and an addition.
    void entryAdded(int list, const tarvok::PhoneEntry& entry);
    void entryChanged(int list, const tarvok::PhoneEntry& before, const tarvok::PhoneEntry& after);
    void entryRemoved(int list, const tarvok::PhoneEntry& entry);

private:
    std::optional<PhoneEntry> takeSelectedEntry();
    void openEditor(const QString& name, const QString& number, int zeroFlag, bool newEntry);
    int selectedRow() const; // in the list in front, -1 without a selection
    bool normaliseNumber(EntryEditor& editor, const QString& previousNumber);
    void acceptEntry(const EntryEditor& editor);

    AppState& m_state;
    PhoneLists& m_lists;
    QWidget* m_window;
};

} // namespace tarvok
