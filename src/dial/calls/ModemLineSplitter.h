#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace tarvok {

// Cuts the bytes a modem sends into lines. A line ends at CR, LF or CR LF; empty lines are
// not reported. NUL and the other control bytes are dropped, so line noise cannot hide a
// keyword. Memory stays bounded: a line longer than kMaxLineBytes is thrown away up to its
// end, whatever arrives.
class ModemLineSplitter {
public:
    static constexpr qsizetype kMaxLineBytes = 512;

    // The lines completed by these bytes, in order; an unfinished line waits for more.
    QList<QByteArray> push(QByteArrayView bytes);

private:
    void take(char c, QList<QByteArray>& lines);

    QByteArray m_line;
    bool m_overlong = false; // the current line passed the limit; skip to its end
};

} // namespace tarvok
