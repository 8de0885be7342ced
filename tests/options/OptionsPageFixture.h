/*
 * Builds, before each test function, a temporary data folder, an AppState pointing at it, a
 * provider model over the state's providers and an OptionsPage over both, shown on screen and
 * filled from the settings. Message boxes go to a handler that records them and answers Ok, so no
 * dialog blocks a test. cleanup removes the handler first and then destroys the page, model, state
 * and folder in that order. Derived tests find controls by object name, change the live settings,
 * and use readBack to see what actually reached the file.
 */
#pragma once

// What the options page tests share: a page over fresh settings in a temporary folder,
// shown and filled, with message boxes recorded instead of shown.

#include "core/phonebook/PhoneFile.h"
#include "ui/AppState.h"
#include "ui/options/OptionsPage.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/widgets/MessageBox.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tarvok;

class OptionsPageFixture : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    // qFatal ends the whole run rather than failing one test, so a renamed or missing object name
    // is caught at once instead of crashing later on a null pointer.
    template <typename T> T* control(const QString& name) {
        auto* widget = m_page->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    Settings& settings() { return m_state->phoneBook.settings; }
    // Reads the file from the temporary folder into a fresh PhoneBook, independent of the live
    // state. A failed read only warns and returns that book's settings, so the caller's comparison
    // is what fails.
    Settings readBack() {
        PhoneBook book;
        const PhoneFileOpening opening = OpenPhoneFile(m_dir->path(), book);
        if (opening.outcome != PhoneFileOpening::Outcome::Read)
            qWarning("Brisel.DAT did not read back");
        return book.settings;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ProviderTableModel> m_model;
    std::unique_ptr<OptionsPage> m_page;
    QList<MessageBox::Shown> m_boxes;
};

inline void OptionsPageFixture::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<AppState>();
    m_state->dataDir = m_dir->path();
    m_state->CurrentTab = 5;
    m_model = std::make_unique<ProviderTableModel>(m_state->providers);
    m_page = std::make_unique<OptionsPage>(*m_state, *m_model);
    m_boxes.clear();
    // The handler captures this; cleanup clears it before the fixture's members go away.
    MessageBox::setHandler([this](const MessageBox::Shown& box) {
        m_boxes.append(box);
        return MessageBox::Answer::Ok;
    });
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Loaded after the window is exposed, so every test starts with the controls holding the
    // current settings.
    m_page->LoadOptionControls();
}

inline void OptionsPageFixture::cleanup() {
    MessageBox::setHandler({});
    // The page goes before the model and state because it was built over references to both.
    m_page.reset();
    m_model.reset();
    m_state.reset();
    m_dir.reset();
}
