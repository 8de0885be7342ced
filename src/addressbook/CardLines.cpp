/*
 * Splits a card into properties that keep their raw bytes, so edits can replace single properties
 * and JoinCardLines can restore the rest exactly. A physical line starting with a blank or a tab
 * is appended to the previous property. Names are worked out only after all folds are joined.
 * unfolded, head and value give the logical view that edits read.
 */
#include "addressbook/CardLines.h"

namespace tarvok {

namespace {

bool isContinuation(const QByteArray& physical) {
    return !physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t');
}

// Colons inside quoted parameter values are passed over: TEL;X="a:b":123 splits at the colon
// before 123. Each '"' toggles the quoted state.
qsizetype colonOutsideQuotes(const QByteArray& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

QByteArray nameOf(const QByteArray& unfolded) {
    qsizetype end = 0;
    // The name ends at the first ':' or ';'. Any group before the last '.' is dropped:
    // "item1.tel;TYPE=CELL:1" gives "TEL".
    while (end < unfolded.size() && unfolded[end] != ':' && unfolded[end] != ';')
        ++end;
    const QByteArray name = unfolded.left(end).trimmed().toUpper();
    return name.mid(name.lastIndexOf('.') + 1);
}

} // namespace

QByteArray CardLine::unfolded() const {
    QByteArray out;
    out.reserve(raw.size());
    qsizetype pos = 0;
    bool first = true;
    while (pos < raw.size()) {
        qsizetype end = raw.indexOf('\n', pos);
        if (end < 0)
            end = raw.size();
        QByteArray physical = raw.mid(pos, end - pos);
        if (physical.endsWith('\r'))
            physical.chop(1);
        // Each continuation line loses its first byte (the fold blank) and its trailing '\r'
        // before it is joined.
        out += first ? physical : physical.mid(1);
        first = false;
        pos = end + 1;
    }
    return out;
}

QByteArray CardLine::lineEnd() const {
    // A line with no line end, as the last line of a card can be, counts as "\r\n".
    return raw.endsWith("\r\n") || !raw.endsWith('\n') ? QByteArray("\r\n") : QByteArray("\n");
}

QByteArray CardLine::head() const {
    const QByteArray line = unfolded();
    const qsizetype colon = colonOutsideQuotes(line);
    return colon < 0 ? line : line.left(colon);
}

QByteArray CardLine::value() const {
    const QByteArray line = unfolded();
    const qsizetype colon = colonOutsideQuotes(line);
    return colon < 0 ? QByteArray() : line.mid(colon + 1);
}

std::vector<CardLine> SplitCardLines(const QByteArray& card) {
    std::vector<CardLine> lines;
    qsizetype pos = 0;
    while (pos < card.size()) {
        qsizetype end = card.indexOf('\n', pos);
        // `end` is moved past the '\n', so `raw` keeps the line end.
        end = end < 0 ? card.size() : end + 1;
        const QByteArray physical = card.mid(pos, end - pos);
        // A continuation line at the very start of the card has no property before it, so it
        // becomes a property of its own.
        if (isContinuation(physical) && !lines.empty())
            lines.back().raw += physical;
        else
            lines.push_back({physical, {}});
        pos = end;
    }
    for (CardLine& line : lines)
        line.name = nameOf(line.unfolded());
    return lines;
}

QByteArray JoinCardLines(const std::vector<CardLine>& lines) {
    QByteArray card;
    for (const CardLine& line : lines)
        card += line.raw;
    return card;
}

std::vector<int> TelLineIndexes(const std::vector<CardLine>& lines) {
    std::vector<int> tels;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].name == "TEL")
            tels.push_back(int(i));
    }
    return tels;
}

} // namespace tarvok
