/*
 * Builds the about box: ShowAboutBox supplies the program's description under the message box's
 * title, and AboutBox appends the team line, a quoted request for suggestions and an e-mail
 * address.
 */
#include "ui/mainwindow/AboutBox.h"

#include "ui/widgets/MessageBox.h"

namespace tarvok {

void ShowAboutBox(QWidget* parent) {
    AboutBox(parent, MessageBox::kTitle,
             QStringLiteral("Die professionelle Wahlhilfe für Windows 95/NT") + u'\n' +
                 QStringLiteral("mit automatischer Provider-Auswahl"));
}

void AboutBox(QWidget* parent, const QString& title, const QString& text) {
    // Blank lines separate the given text, the team line, the quoted request and the address.
    const QString message =
        text + QStringLiteral("\n\n") + QStringLiteral("Tarvok-Pro für Qt – das Tarvok-Pro-Team") +
        QStringLiteral("\n\n") + QStringLiteral("'Verbesserungsvorschläge und konstruktive") +
        u'\n' + QStringLiteral("Kritik sind immer willkommen ...'") + QStringLiteral("\n\n") +
        QStringLiteral("E-Mail: tarvok-pro@example.org");
    MessageBox::information(parent, title, message);
}

} // namespace tarvok
