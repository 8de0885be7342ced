/*
 * Finds phone numbers in the text the user has marked and hands them to `DialFromOutside`. A
 * single number is passed on at once. Several numbers open a chooser, and each choice there is
 * sent on as its own dial request.
 */
#include "ui/requests/DialSelection.h"

#include "texts/SelectionTexts.h"
#include "ui/requests/DialFromOutside.h"
#include "ui/requests/NumberChooser.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace tarvok {

DialSelection::DialSelection(AppState& state, DialFromOutside& dial, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_dial(dial)
    , m_window(window) {}

InstanceReply DialSelection::handle(const InstanceRequest& request) {
    const NumbersInText found =
        FindNumbersInText(MarkedText(), m_state.phoneBook.settings.CountryCode);
    if (found.tooLong)
        return m_dial.refuse(kSelectionTooLongText);
    if (found.numbers.isEmpty())
        return m_dial.refuse(kNoNumberInSelectionText);
    // A single number becomes an ordinary dial request, and `DialFromOutside::handle` does its own
    // busy check.
    if (found.numbers.size() == 1)
        return m_dial.handle({QStringLiteral("dial"), {found.numbers[0].text}, request.workingDir});
    // The chooser would open over a window the user still has to answer, so a busy program refuses
    // before offering.
    if (m_dial.busy())
        return m_dial.refuseBusy();
    offer(found.numbers, request.workingDir);
    return {true, {}};
}

void DialSelection::offer(const QList<NumberInText>& numbers, const QString& workingDir) {
    // A later request replaces the choice still open from an earlier one.
    if (m_chooser)
        m_chooser->close();
    QList<NumberChooser::Line> lines;
    for (const NumberInText& number : numbers)
        lines.append({ChooserLineText(number.shown, m_dial.nameInBook(number.text)), number.text});
    m_chooser = new NumberChooser(lines, m_window);
    // Every choice dials through `handle` with the first request's working directory. Its reply is
    // dropped, and a refusal still shows its message box.
    connect(m_chooser, &NumberChooser::chosen, this, [this, workingDir](const QString& text) {
        m_dial.handle({QStringLiteral("dial"), {text}, workingDir});
    });
    m_chooser->show();
    m_chooser->raise();
    m_chooser->activateWindow();
}

QString MarkedText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // A selection holding only blanks falls through to the clipboard. Platforms without a primary
    // selection always read the clipboard.
    if (clipboard->supportsSelection()) {
        const QString marked = clipboard->text(QClipboard::Selection);
        if (!marked.trimmed().isEmpty())
            return marked;
    }
    return clipboard->text(QClipboard::Clipboard);
}

} // namespace tarvok
