/*
 * Connects the phone lists to contact files and the search box. The constructor makes each list's
 * viewport a drop target watched by this object and binds Ctrl+F, and addMenuItems adds three menu
 * actions that run queued. Every import path (menu, drop, direct call) ends in ImportFile: it
 * reads the file, runs the ImportWindow preview, applies the accepted plan to the chosen list,
 * reloads that list's model, saves once and emits entryAdded for each added row. Drops and the
 * search are refused while m_state.ModalBusy is nonzero, while the menu choices only need a list
 * in front.
 */
#include "ui/contacts/ContactsController.h"

#include "core/contacts/ContactExport.h"
#include "core/contacts/ContactFile.h"
#include "texts/ContactKindWord.h"
#include "texts/ContactReadErrorText.h"
#include "texts/FileErrorText.h"
#include "ui/ObjectNames.h"
#include "ui/contacts/FileChooser.h"
#include "ui/contacts/ImportWindow.h"
#include "ui/contacts/SearchWindow.h"
#include "ui/phonebook/PhoneBookEditing.h"
#include "ui/phonebook/PhoneListModel.h"
#include "ui/phonebook/PhoneLists.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

namespace tarvok {

namespace {

// The filter the open dialog shows; only files matching these extensions are listed.
const QString kImportFilter = QStringLiteral("Kontakte (*.vcf *.vcard *.csv)");
// Two choices separated by ";;"; only the chosen path is passed on to ExportFile, not which filter
// was picked.
const QString kExportFilter = QStringLiteral("vCard (*.vcf);;CSV (*.csv)");

// The contact files among dropped URLs; empty when any is something else.
QStringList droppedContactFiles(const QMimeData* mime) {
    QStringList paths;
    // A null mime object or one without URLs gives the empty list, which callers treat the same as
    // a refusal.
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        // One bad URL rejects the whole drop: a .vcf and a .txt dropped together import nothing.
        if (!url.isLocalFile() || !IsContactFileName(url.toLocalFile()))
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

ContactsController::ContactsController(AppState& state, PhoneLists& lists,
                                       PhoneBookEditing& editing, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_lists(lists)
    , m_editing(editing)
    , m_window(window) {
    // Lists are numbered 1..kCount. Drops arrive at the viewport, not the view, so the filter sits
    // on the viewport and eventFilter maps it back to its list through listOf.
    for (int list = 1; list <= PhoneLists::kCount; ++list) {
        QListView* view = m_lists.view(list);
        view->setAcceptDrops(true);
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
    }
    // Parented to the window, so Ctrl+F works wherever the focus is inside it; OpenSearch itself
    // refuses while a modal window is busy.
    auto* search = new QShortcut(QKeySequence::Find, window);
    search->setObjectName(ObjectNames::kSearchShortcut);
    connect(search, &QShortcut::activated, this, &ContactsController::OpenSearch);
}

void ContactsController::addMenuItems(QMenu* listMenu) {
    // Before the separator that precedes "&Abbrechen", which stays the default item.
    QAction* separator = nullptr;
    // Keeps the last separator found; with none, separator stays null and insertAction appends the
    // items at the end.
    for (QAction* action : listMenu->actions()) {
        if (action->isSeparator())
            separator = action;
    }
    const auto add = [&](const QString& name, const QString& caption,
                         void (ContactsController::*run)()) {
        auto* action = new QAction(caption, listMenu);
        action->setObjectName(name);
        listMenu->insertAction(separator, action);
        // Queued: the work runs once the pop-up has closed, not inside its event loop.
        connect(action, &QAction::triggered, this, run, Qt::QueuedConnection);
    };
    add(ObjectNames::kListMenuImport, QStringLiteral("&Importieren..."),
        &ContactsController::ChooseAndImport);
    add(ObjectNames::kListMenuExport, QStringLiteral("&Exportieren..."),
        &ContactsController::ChooseAndExport);
    add(ObjectNames::kListMenuSearch, QStringLiteral("&Suchen..."),
        &ContactsController::OpenSearch);
}

void ContactsController::ChooseAndImport() {
    // 0 means no list is in front, so there is nothing to import into.
    if (m_state.ListInFront() == 0)
        return;
    const QString path =
        FileChooser::openFileName(m_window, QStringLiteral("Kontakte importieren"), kImportFilter);
    if (!path.isEmpty())
        ImportFile(path, m_state.ListInFront());
}

void ContactsController::ChooseAndExport() {
    if (m_state.ListInFront() == 0)
        return;
    const QString path =
        FileChooser::saveFileName(m_window, QStringLiteral("Kontakte exportieren"), kExportFilter);
    if (!path.isEmpty())
        ExportFile(path, m_state.ListInFront());
}

bool ContactsController::ImportFile(const QString& path, int list) {
    const ContactFileContent content = ReadContactFile(path);
    if (!content.ok()) {
        MessageBox::exclamation(m_window, MessageBox::kTitle,
                                ContactReadErrorText(QFileInfo(path).fileName(), content));
        return false;
    }
    const Settings& settings = m_state.phoneBook.settings;
    // A positive list is used as given; 0 falls back to the list in front, and to list 1 when none
    // is: a drop on list 3 gives 3, a call with 0 and no list in front gives 1.
    ImportWindow preview(
        m_state.phoneBook, content.numbers, list > 0 ? list : std::max(1, m_state.ListInFront()),
        StandardImportRules(settings.CountryCode, settings.AreaCode, ContactKindWord),
        content.withoutNumber, m_window);
    bool accepted = false;
    {
        ModalBusyScope busy(m_state);
        accepted = preview.exec() == QDialog::Accepted;
    }
    // A cancelled preview, or one with no new rows, changes nothing and skips the save.
    if (!accepted || preview.plan().newCount == 0)
        return false;
    // chosenList() counts from 1, the lists array from 0.
    const int target = preview.chosenList() - 1;
    // One save for the whole import: Brisel.BAK then holds the file from before it.
    int added = ApplyImportPlan(preview.plan(), m_state.phoneBook.lists[size_t(target)]);
    // The model is reloaded before the save so the view shows the new rows.
    m_lists.model(target + 1)->reload();
    m_editing.SavePhoneFile();
    // The rows go in the plan's order until the list is full.
    for (const ImportRow& row : preview.plan().rows) {
        // added counts down, so only the first `added` New rows are announced: with 5 New rows and
        // 3 actually added, the first three emit entryAdded.
        if (row.state == ImportState::New && added-- > 0)
            emit entryAdded(target + 1, {row.name, row.number, row.zeroPrefix});
    }
    return true;
}

bool ContactsController::ExportFile(const QString& path, int list) {
    FileError error;
    // The list number goes through unchanged; `error` is only read when the export fails.
    if (ExportContacts(path, m_state.phoneBook, list, &error))
        return true;
    MessageBox::critical(m_window, MessageBox::kTitle,
                         QStringLiteral("Die Kontakte konnten nicht exportiert werden.") +
                             QStringLiteral("\n\n") + FileErrorText(error));
    return false;
}

void ContactsController::OpenSearch() {
    // Refuses to open while another modal window is running.
    if (m_state.ModalBusy != 0)
        return;
    SearchWindow search(m_state.phoneBook, m_window);
    {
        ModalBusyScope busy(m_state);
        search.exec();
    }
    // Empty unless the user picked a hit; Escape or closing the window dials nothing.
    if (const auto hit = search.chosen())
        emit dialRequested(hit->list, hit->row);
}

// Contact files dropped onto a list go into that list, one preview per file.
bool ContactsController::eventFilter(QObject* watched, QEvent* event) {
    // listOf gives 0 for anything that is not a list viewport; such objects get the default
    // handling.
    const int list = m_lists.listOf(watched);
    if (list == 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Returning false without accepting leaves the drag refused; checking again on DragMove
        // keeps refusing once a modal window opens mid-drag.
        if (droppedContactFiles(drag->mimeData()).isEmpty() || m_state.ModalBusy != 0)
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = droppedContactFiles(drop->mimeData());
        if (paths.isEmpty() || m_state.ModalBusy != 0)
            return false;
        drop->setDropAction(Qt::CopyAction);
        // The paths are captured by value because the lambda runs after this event and its mime
        // data are gone.
        drop->accept();
        // After the drop has returned: the source's drag loop must not wait on a preview.
        QMetaObject::invokeMethod(
            this,
            [this, paths, list] {
                // Each file gets its own preview, in drop order; their results are not collected.
                for (const QString& path : paths)
                    ImportFile(path, list);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace tarvok
