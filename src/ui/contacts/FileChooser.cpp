/*
 * Routes every open and save question through one process-wide handler: when one is set it answers
 * in place of QFileDialog, otherwise the standard dialogs open with no start directory.
 */
#include "ui/contacts/FileChooser.h"

#include <QFileDialog>

namespace tarvok {

namespace {

FileChooser::Handler& handler() {
    // Built on first use and empty until setHandler is called.
    static FileChooser::Handler instance;
    return instance;
}

} // namespace

void FileChooser::setHandler(Handler h) {
    handler() = std::move(h);
}

QString FileChooser::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return ask(parent, {Purpose::Open, caption, filter});
}

QString FileChooser::saveFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return ask(parent, {Purpose::Save, caption, filter});
}

QString FileChooser::ask(QWidget* parent, const Asked& asked) {
    // An empty std::function tests false, so setHandler({}) brings back the real dialogs.
    if (handler())
        return handler()(asked);
    if (asked.purpose == Purpose::Open)
        return QFileDialog::getOpenFileName(parent, asked.caption, QString(), asked.filter);
    return QFileDialog::getSaveFileName(parent, asked.caption, QString(), asked.filter);
}

} // namespace tarvok
