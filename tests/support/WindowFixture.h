/*
 * Builds the program's main window over a test phone book, either written as Brisel.DAT into a
 * temporary folder and loaded through StartUp, or handed in already made as a PhoneBook. Both
 * constructors end in start(), which creates the MainWindow from the fixture's state, its fake
 * tray and the optional port, notifier and password store, then runs FinishStartUp with the chosen
 * next step. The other helpers find the window's widgets by object name and read back lists, the
 * status text and the files in the folder.
 */
#pragma once

#include "core/phonebook/PhoneFile.h"
#include "support/DataFiles.h"
#include "support/FakeTrayIcon.h"
#include "support/MessageBoxRecorder.h"
#include "ui/ObjectNames.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StartUp.h"

#include <QLabel>
#include <QListView>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

// A main window over a phone book in a temporary folder, started the way main() does.
struct WindowFixture {
    explicit WindowFixture(const QStringList& entries, bool trayAvailable = true,
                           tarvok::SerialPort* serialPort = nullptr,
                           tarvok::DesktopNotifier* desktopNotifier = nullptr,
                           tarvok::PasswordStore* passwordStore = nullptr)
        : tray(trayAvailable)
        , port(serialPort)
        , notifier(desktopNotifier)
        , passwords(passwordStore) {
        // The file exists before LoadDataFiles runs, so the window starts over exactly these
        // entries under that version header.
        writeFile(dir.path(), QStringLiteral("Brisel.DAT"),
                  phoneFile(QStringLiteral("[BRISEL VERSION 2.2]"), entries));
        state.dataDir = dir.path();
        start(tarvok::StartUp(state).LoadDataFiles());
    }

    // For a phone book made in memory: the window over `state` as it stands.
    WindowFixture(tarvok::PhoneBook book, bool trayAvailable = true)
        : tray(trayAvailable) {
        // dataDir still points at the temporary folder, so whatever the window saves lands there;
        // loading is skipped and the lists are shown at once.
        state.dataDir = dir.path();
        state.phoneBook = std::move(book);
        start(tarvok::StartUp::Next::ShowLists);
    }

    void start(tarvok::StartUp::Next next) {
        window = std::make_unique<tarvok::MainWindow>(
            state, tarvok::MainWindow::Parts{tray, port, nullptr, std::chrono::milliseconds(20),
                                             notifier, passwords});
        window->FinishStartUp(next);
    }

    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QListView* list(int index) const {
        return find<QListView>(tarvok::ObjectNames::phoneList(index));
    }
    QTabWidget* tabs() const { return find<QTabWidget>(tarvok::ObjectNames::kTabs); }
    QString statusText() const {
        // Reads the first QLabel found anywhere under the status bar.
        return find<QStatusBar>(tarvok::ObjectNames::kStatusBar)->findChild<QLabel*>()->text();
    }
    void select(int index, int row) const {
        list(index)->setCurrentIndex(list(index)->model()->index(row, 0));
    }
    QStringList names(int index) const {
        QStringList result;
        const QAbstractItemModel* model = list(index)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            result << model->index(row, 0).data().toString();
        return result;
    }
    // What Brisel.DAT holds now, read back the way the next start reads it.
    tarvok::PhoneBook bookOnDisk() const {
        tarvok::PhoneBook book;
        // Reads into a fresh book, so nothing from the window's state in memory mixes into the
        // result.
        tarvok::OpenPhoneFile(dir.path(), book);
        return book;
    }
    QByteArray fileBytes(const char* name) const {
        return readFile(dir.path(), QLatin1String(name));
    }

    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    FakeTrayIcon tray;
    tarvok::SerialPort* port = nullptr;
    tarvok::DesktopNotifier* notifier = nullptr;
    tarvok::PasswordStore* passwords = nullptr;
    // The window is declared last, so it is destroyed first, while the state, tray and folder it
    // was built over still exist.
    tarvok::AppState state;
    std::unique_ptr<tarvok::MainWindow> window;
};
