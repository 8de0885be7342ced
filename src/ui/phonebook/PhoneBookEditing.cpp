/*
 * Adds, changes and deletes entries of the list in front, saving the phone book file after each
 * change. openEditor runs the modal editor, and at OK normaliseNumber rewrites the number.
 * acceptEntry then takes out the old line and inserts the new one. The NewEntryMode flag in
 * AppState carries "new or change" from openEditor to acceptEntry. Each finished edit emits
 * entryAdded, entryChanged or entryRemoved with the list number.
 */
#include "ui/phonebook/PhoneBookEditing.h"

#include "core/numbers/EntryNumber.h"
#include "core/phonebook/PhoneFile.h"
#include "texts/FileErrorText.h"
#include "texts/NumberMessages.h"
#include "ui/ObjectNames.h"
#include "ui/phonebook/EntryEditor.h"
#include "ui/phonebook/PhoneListModel.h"
#include "ui/phonebook/PhoneLists.h"
#include "ui/widgets/MessageBox.h"

#include <QItemSelectionModel>
#include <QListView>

namespace tarvok {

PhoneBookEditing::PhoneBookEditing(AppState& state, PhoneLists& lists, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_lists(lists)
    , m_window(window) {}

int PhoneBookEditing::selectedRow() const {
    const int list = m_state.ListInFront();
    // List 0 means no phone list is in front, so there is no selected row. The phone lists are
    // numbered from 1.
    return list == 0 ? -1 : m_lists.selectedRow(list);
}

void PhoneBookEditing::AddEntry() {
    // Both name and number are empty, so OpenEntryEditor treats this as a new entry. The zero box
    // starts checked.
    OpenEntryEditor({}, {}, 1);
}

void PhoneBookEditing::AddNumber(const QString& number, int zeroFlag) {
    // newEntry is forced to true because a non-empty number would otherwise make it a change,
    // which would remove the selected entry.
    openEditor({}, number, zeroFlag, true);
}

void PhoneBookEditing::ChangeSelectedEntry() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const PhoneEntry& entry = m_lists.model(m_state.ListInFront())->list().at(row);
    OpenEntryEditor(entry.Name, entry.Number, entry.ZeroPrefix);
}

void PhoneBookEditing::AskToRemoveSelectedEntry() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const PhoneEntry& entry = m_lists.model(m_state.ListInFront())->list().at(row);
    const bool yes =
        MessageBox::question(m_window, QStringLiteral("Eintrag löschen"),
                             QStringLiteral("Soll der folgende Eintrag wirklich gelöscht werden?") +
                                 QStringLiteral("\n\n") + entry.Name + QStringLiteral(" (") +
                                 entry.Number + QStringLiteral(")"));
    if (!yes)
        return;
    // The list number is read before the removal so the signal names the list the entry left.
    const int list = m_state.ListInFront();
    const std::optional<PhoneEntry> removed = takeSelectedEntry();
    // Saved right away, since this path never reaches acceptEntry.
    SavePhoneFile();
    if (removed)
        emit entryRemoved(list, *removed);
}

void PhoneBookEditing::Edit(ListKeyAction action) {
    switch (action) {
    case ListKeyAction::Insert:
        AddEntry();
        break;
    case ListKeyAction::Change:
        ChangeSelectedEntry();
        break;
    case ListKeyAction::Delete:
        AskToRemoveSelectedEntry();
        break;
    default:
        break;
    }
}

void PhoneBookEditing::OpenEntryEditor(const QString& name, const QString& number, int zeroFlag) {
    // A new entry is inferred from emptiness. For example, AddEntry passes ("", "") and opens a
    // new entry, while ChangeSelectedEntry passes a stored name and number and opens a change.
    openEditor(name, number, zeroFlag, name.isEmpty() && number.isEmpty());
}

void PhoneBookEditing::openEditor(const QString& name, const QString& number, int zeroFlag,
                                  bool newEntry) {
    if (m_state.ListInFront() == 0)
        return;
    EntryEditor editor(m_window);
    editor.setObjectName(ObjectNames::kEntryEditor);
    editor.setEntry(name, number, zeroFlag);
    // The original number is captured by value as the previous number. The editor reference stays
    // valid because the check runs only inside exec().
    editor.setAcceptCheck([this, &editor, number] { return normaliseNumber(editor, number); });
    // Set before exec() so that acceptEntry, after the dialog closes, knows whether to remove the
    // selected line.
    m_state.NewEntryMode = newEntry;
    bool accepted = false;
    {
        // The scope ends when exec() returns, before acceptEntry runs.
        ModalBusyScope busy(m_state);
        accepted = editor.exec() == QDialog::Accepted;
    }
    if (accepted)
        acceptEntry(editor);
}

// At "&OK": a number typed the way people write it goes into the book's form, so that the
// dial gets digits; one that cannot be read keeps the editor open. An empty name or number
// keeps its meaning (nothing added, or the entry deleted).
bool PhoneBookEditing::normaliseNumber(EntryEditor& editor, const QString& previousNumber) {
    // An empty name or number passes unchanged, so acceptEntry can treat it as "nothing added" or
    // "entry deleted".
    if (editor.nameText().trimmed().isEmpty() || editor.numberText().trimmed().isEmpty())
        return true;
    const Settings& settings = m_state.phoneBook.settings;
    const ExternalNumber number =
        NumberForEntry(editor.numberText(), editor.zeroFlag(), previousNumber, settings.CountryCode,
                       settings.AreaCode);
    if (!number.ok()) {
        MessageBox::exclamation(
            &editor, MessageBox::kTitle,
            EntryNumberRefusedText(editor.numberText().trimmed(), number.error));
        editor.focusNumber();
        return false;
    }
    // The normalised number and zero prefix are written back into the editor, because acceptEntry
    // reads its values from there.
    editor.setEntry(editor.nameText(), number.Number, number.ZeroPrefix);
    return true;
}

// A change is the removal of the old line and the insertion of the new one, so a changed
// entry takes its new sorted place, and clearing its name or number deletes it.
void PhoneBookEditing::acceptEntry(const EntryEditor& editor) {
    const int list = m_state.ListInFront();
    // The old line goes out before the insert, so changing an entry in a list already at kMaxLines
    // still finds room.
    const std::optional<PhoneEntry> before =
        m_state.NewEntryMode ? std::nullopt : takeSelectedEntry();

    const PhoneEntry entry{editor.nameText().trimmed(), editor.numberText().trimmed(),
                           editor.zeroFlag()};
    std::optional<int> row;
    if (!entry.Name.isEmpty() && !entry.Number.isEmpty()) {
        // insert gives the sorted row, or nothing when the list is full.
        row = m_lists.model(list)->insert(entry);
        if (row) {
            m_lists.view(list)->setCurrentIndex(m_lists.model(list)->index(*row));
            m_lists.view(list)->scrollTo(m_lists.model(list)->index(*row));
        } else {
            MessageBox::exclamation(
                m_window, MessageBox::kTitle,
                QStringLiteral("Die Liste „%1“ ist voll: sie kann höchstens %2 Einträge "
                               "aufnehmen.")
                        .arg(m_state.phoneBook.settings.ListNames[size_t(list - 1)])
                        .arg(PhoneList::kMaxLines) +
                    u'\n' +
                    QStringLiteral("Der Eintrag „%1“ wurde daher nicht aufgenommen.")
                        .arg(entry.Name));
        }
    }
    // Saved even when nothing was inserted, because a removal may still have happened.
    SavePhoneFile();
    // The signals follow this rule: removed and inserted emits entryChanged; removed only (name or
    // number cleared, or the list full) emits entryRemoved; inserted only emits entryAdded;
    // neither emits nothing.
    if (before && row)
        emit entryChanged(list, *before, entry);
    else if (before)
        emit entryRemoved(list, *before);
    else if (row)
        emit entryAdded(list, entry);
}

// Unlike AskToRemoveSelectedEntry, this neither asks the user nor saves the file.
void PhoneBookEditing::RemoveSelectedEntry() {
    const int list = m_state.ListInFront();
    if (const std::optional<PhoneEntry> removed = takeSelectedEntry())
        emit entryRemoved(list, *removed);
}

std::optional<PhoneEntry> PhoneBookEditing::takeSelectedEntry() {
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    const int list = m_state.ListInFront();
    // A copy is taken before removeAt, because the list element is gone afterwards.
    const PhoneEntry entry = m_lists.model(list)->list().at(row);
    m_lists.model(list)->removeAt(row);
    // The view selects the next line in its place; a line the user never picked must not
    // be the one "&Löschen" or Enter acts on next.
    m_lists.view(list)->selectionModel()->clearSelection();
    return entry;
}

// On failure it shows a critical box and returns false. The in-memory phone book keeps the change,
// so a later successful save writes it out.
bool PhoneBookEditing::SavePhoneFile() {
    FileError error;
    if (tarvok::SavePhoneFile(m_state.dataDir, m_state.phoneBook, &error))
        return true;
    MessageBox::critical(m_window, MessageBox::kTitle,
                         QStringLiteral("Die Telefonliste konnte nicht gespeichert werden.") +
                             QStringLiteral("\n\n") + FileErrorText(error) + u'\n' +
                             QStringLiteral("Die Änderung bleibt im Programm erhalten und "
                                            "wird beim nächsten Speichern mitgesichert."));
    return false;
}

} // namespace tarvok
