#pragma once

#include <QDialog>

class QListWidget;

namespace tarvok {

// "Rufnummer auswählen": the numbers found in the marked text, one a line, for the user to
// pick the one to dial. Enter or a double-click chooses, Escape closes without a dial.
class NumberChooser : public QDialog {
    Q_OBJECT
public:
    struct Line {
        QString text;  // what the user sees
        QString value; // what is dialled when it is chosen
    };

    NumberChooser(const QList<Line>& lines, QWidget* parent);

signals:
    // After the window has closed, so that the dial does not open over it.
    void chosen(const QString& value);

private:
    QListWidget* m_list;
};

} // namespace tarvok
