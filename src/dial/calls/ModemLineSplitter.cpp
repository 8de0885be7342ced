/*
 * Feeds each incoming byte through one small state machine that builds the current line, hands it
 * out at CR or LF, and skips a line that grew past kMaxLineBytes until its end.
 */
#include "dial/calls/ModemLineSplitter.h"

namespace tarvok {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

QList<QByteArray> ModemLineSplitter::push(QByteArrayView bytes) {
    QList<QByteArray> lines;
    for (char c : bytes)
        take(c, lines);
    return lines;
}

void ModemLineSplitter::take(char c, QList<QByteArray>& lines) {
    if (IsLineEnd(c)) {
        // With CR LF the LF finds the line already empty and adds nothing, so one line end yields
        // one line.
        if (!m_line.isEmpty() && !m_overlong)
            lines.append(m_line);
        m_line.clear();
        m_overlong = false;
        return;
    }
    if (m_overlong || IsControl(c))
        return;
    // Checked before appending, so a line of exactly kMaxLineBytes bytes is still kept; only the
    // byte after that marks it overlong.
    if (m_line.size() == kMaxLineBytes) {
        m_line.clear();
        m_overlong = true;
        return;
    }
    m_line.append(c);
}

} // namespace tarvok
