#pragma once

#include "core/numbers/NumbersInText.h"
#include "instance/InstanceMessage.h"
#include "ui/AppState.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarvok {

class DialFromOutside;
class NumberChooser;

// Dials the number the user has marked in any program (the primary selection, else the
// clipboard). One number goes the way of a number handed in from outside; several are
// offered in a chooser; none, or a text too long to search, is refused with its reason.
class DialSelection : public QObject {
    Q_OBJECT
public:
    DialSelection(AppState& state, DialFromOutside& dial, QWidget* window);

    InstanceReply handle(const InstanceRequest& request);

private:
    void offer(const QList<NumberInText>& numbers, const QString& workingDir);

    AppState& m_state;
    DialFromOutside& m_dial;
    QWidget* m_window;
    QPointer<NumberChooser> m_chooser;
};

// The text the user has marked: the primary selection where the platform has one and it
// holds text, else the clipboard.
QString MarkedText();

} // namespace tarvok
