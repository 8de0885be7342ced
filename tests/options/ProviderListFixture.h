/*
 * Before each test, saves three known provider records to the provider file in a temporary folder
 * and keeps those bytes, then shows an OptionsPage and finds the tree view of its provider list.
 * The helpers act through the view's viewport and header with real mouse and context-menu events.
 * Message boxes are recorded; questions are answered with m_answer and everything else with Ok.
 * answerEditor deals with the modal editor from a timer, because the editor's own event loop
 * blocks the test until it closes. verifyFilesAfter then checks the file and its backup against
 * either the saved bytes or the current records.
 */
#pragma once

// What the provider list tests share: an options page over three providers, already saved
// to Provider.DAT in a temporary folder, with helpers that work its list the way a user does.

#include "core/providers/ProviderFile.h"
#include "ui/AppState.h"
#include "ui/ObjectNames.h"
#include "ui/options/OptionsPage.h"
#include "ui/providers/ProviderEditor.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace tarvok;

// Added in this order in init, so before any change the model rows 0, 1 and 2 are Beispiel, Arcor
// and Mobilcom.
inline const ProviderRecord kBeispiel{"Beispiel", "01234", 1, 0, 9, 18, 0, 1, 0};
inline const ProviderRecord kArcor{"Arcor", "01070", 1, 1, 0, 24, 1, 1, 1};
inline const ProviderRecord kMobilcom{"Mobilcom", "01019", 0, 1, 5, 24, 0, 1, 0};

// A file that cannot be opened yields the marker text, so its absence shows up plainly in a failed
// comparison.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the editor showed when it opened, and how the test answered it.
struct EditorVisit {
    // opened stays false if the editor never appeared; modalBusy and newEntryMode copy the
    // AppState flags at the moment the editor was found, so a test can check which mode it opened
    // in.
    bool opened = false;
    QString name;
    QString code;
    ProviderRecord shown;
    int modalBusy = 0;
    bool newEntryMode = false;
};

class ProviderListFixture : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    QString names() const;
    QPoint rowCentre(int row) const;
    void selectRow(int row);
    void doubleClick(QPoint at);
    void openMenuAt(QPoint at, const std::function<void(QMenu*)>& inMenu);
    void clickHeader(int section);
    // Answers the editor once it is open: types the texts (a null string leaves the box
    // alone) and presses OK or Abbrechen.
    void answerEditor(const QString& name, const QString& code, bool ok);
    void verifyFilesAfter(bool saved);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ProviderTableModel> m_model;
    std::unique_ptr<OptionsPage> m_page;
    QTreeView* m_list = nullptr;
    QByteArray m_initialFile;
    QList<MessageBox::Shown> m_boxes;
    MessageBox::Answer m_answer = MessageBox::Answer::No;
    EditorVisit m_visit;
    // Created by answerEditor without a parent and deleted in cleanup.
    QTimer* m_editorWatch = nullptr;
};

inline void ProviderListFixture::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<AppState>();
    m_state->dataDir = m_dir->path();
    m_model = std::make_unique<ProviderTableModel>(m_state->providers);
    // The records go through the model so that the state's provider list is filled before it is
    // saved; m_initialFile keeps those bytes to show later whether the file changed.
    for (const ProviderRecord& record : {kBeispiel, kArcor, kMobilcom})
        m_model->AddProviderRow(record);
    FileError error;
    QVERIFY(SaveProviderFile(m_dir->path(), m_state->providers, &error));
    m_initialFile = ReadFile(m_dir->filePath(QLatin1String(kProviderFileName)));

    m_page = std::make_unique<OptionsPage>(*m_state, *m_model);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->LoadOptionControls();
    m_list = m_page->findChild<QTreeView*>(ObjectNames::kProviderList);
    QVERIFY(m_list);
    m_boxes.clear();
    // Questions are answered No unless a test sets otherwise, and the record of the editor visit
    // starts empty for each test.
    m_answer = MessageBox::Answer::No;
    m_visit = {};
    MessageBox::setHandler([this](const MessageBox::Shown& box) {
        m_boxes.append(box);
        return box.icon == MessageBox::Icon::Question ? m_answer : MessageBox::Answer::Ok;
    });
}

inline void ProviderListFixture::cleanup() {
    // The watch is deleted before the page and state it reads from are destroyed.
    delete m_editorWatch;
    m_editorWatch = nullptr;
    MessageBox::setHandler({});
    m_page.reset();
    m_model.reset();
    m_state.reset();
    m_dir.reset();
}

// Gives "Name|Netz" for each row in model order, joined by ", ", so a single comparison checks
// both content and order.
inline QString ProviderListFixture::names() const {
    QStringList result;
    for (int row = 0; row < m_model->rowCount(); ++row)
        result << m_model->index(row, ColName).data().toString() + u'|' +
                      m_model->index(row, ColNetz).data().toString();
    return result.join(u", ");
}

// The centre of the row's name cell in viewport coordinates; the row must be visible for a click
// there to hit it.
inline QPoint ProviderListFixture::rowCentre(int row) const {
    return m_list->visualRect(m_model->index(row, ColName)).center();
}

inline void ProviderListFixture::selectRow(int row) {
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCentre(row));
}

inline void ProviderListFixture::doubleClick(QPoint at) {
    // The single click first gives the press a real first click would, selecting the row before
    // the double-click.
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, at);
}

inline void ProviderListFixture::openMenuAt(QPoint at, const std::function<void(QMenu*)>& inMenu) {
    bool seen = false;
    // Queued before the event is sent, because the menu's exec blocks; the timer then fires inside
    // the menu's loop. A failing QVERIFY there only leaves the lambda, so seen stays false and the
    // check after sendEvent fails. Closing a menu that is still open ends its loop.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        seen = true;
        inMenu(menu);
        if (menu->isVisible())
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(m_list->viewport(), &event);
    QVERIFY(seen);
}

inline void ProviderListFixture::clickHeader(int section) {
    QHeaderView* header = m_list->header();
    // "Netz" starts one pixel wide; a user widens it before clicking it.
    if (header->sectionSize(section) < 20)
        header->resizeSection(section, 40);
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

inline void ProviderListFixture::answerEditor(const QString& name, const QString& code, bool ok) {
    // Must be called before the action that opens the editor. Every 5 ms the timer looks for an
    // active modal ProviderEditor and stops at the first one found, so the editor is answered
    // once.
    m_editorWatch = new QTimer;
    m_editorWatch->setInterval(5);
    connect(m_editorWatch, &QTimer::timeout, this, [this, name, code, ok] {
        auto* editor = qobject_cast<ProviderEditor*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        m_editorWatch->stop();
        m_visit.opened = true;
        m_visit.name = editor->nameText();
        m_visit.code = editor->networkCodeText();
        m_visit.shown = editor->record();
        m_visit.modalBusy = m_state->ModalBusy;
        m_visit.newEntryMode = m_state->NewEntryMode;
        const auto type = [editor](const QString& box, const QString& text) {
            // A null string leaves the box alone; an empty string selects all and deletes it; any
            // other text replaces the selection as it is typed.
            if (text.isNull())
                return;
            auto* edit = editor->findChild<QLineEdit*>(box);
            edit->selectAll();
            if (text.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
            else
                QTest::keyClicks(edit, text);
        };
        type(ObjectNames::kProviderName, name);
        type(ObjectNames::kProviderNetwork, code);
        auto* button = editor->findChild<QPushButton*>(ok ? ObjectNames::kEditorOk
                                                          : ObjectNames::kEditorCancel);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    m_editorWatch->start();
}

inline void ProviderListFixture::verifyFilesAfter(bool saved) {
    const QByteArray file = ReadFile(m_dir->filePath(QLatin1String(kProviderFileName)));
    const QString backup = m_dir->filePath(QLatin1String(kProviderBackupName));
    // After a save, the file must equal the bytes the current records serialise to, and the backup
    // must hold the initial file. Otherwise, the file must be unchanged and no backup may exist.
    if (saved) {
        QCOMPARE(file, ProviderFileBytes(m_state->providers));
        QCOMPARE(ReadFile(backup), m_initialFile);
    } else {
        QCOMPARE(file, m_initialFile);
        QVERIFY(!QFile::exists(backup));
    }
}
