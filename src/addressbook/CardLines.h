#pragma once

#include <QByteArray>
#include <vector>

namespace tarvok {

// One property of a card as its bytes stand, folded continuation lines and line ends
// included, so that a card can be put back together byte for byte.
struct CardLine {
    QByteArray raw;  // every physical line of the property with its line end
    QByteArray name; // upper case, group removed ("TEL" of "item1.TEL")

    QByteArray unfolded() const; // the logical line without line ends or fold blanks
    QByteArray lineEnd() const;  // "\r\n" or "\n", as the card writes it
    QByteArray head() const;     // group, name and parameters: what stands before the value
    QByteArray value() const;    // after the first colon outside quotes
};

std::vector<CardLine> SplitCardLines(const QByteArray& card);
QByteArray JoinCardLines(const std::vector<CardLine>& lines);

// Indexes into `lines` of the TEL properties, in order.
std::vector<int> TelLineIndexes(const std::vector<CardLine>& lines);

} // namespace tarvok
