/*
 * Builds new vCards for phone-list entries and edits existing ones line by line. Edits split the
 * card into CardLine properties and rewrite only the TEL, N and FN lines they touch. JoinCardLines
 * then puts the card back, so every untouched byte stays as the server sent it. ChangeCard and
 * RemoveCardNumber pick a TEL by its 0-based position in TelLineIndexes, and they return nothing
 * for a position outside that list.
 */
#include "addressbook/CardEdit.h"

#include "addressbook/CardLines.h"

#include <QStringList>

namespace tarvok {

namespace {

// Backslashes are escaped first, so the backslashes added for "," and ";" are not doubled again:
// "a,b\c" becomes "a\,b\\c".
QString escaped(QString text) {
    text.replace(u'\\', QLatin1String("\\\\"));
    text.replace(u',', QLatin1String("\\,"));
    text.replace(u';', QLatin1String("\\;"));
    return text;
}

// Family and given name of a list name written "Family, Given".
std::pair<QString, QString> splitName(const QString& name) {
    // Only the first ", " splits the name: "Doe, John, Jr" gives family "Doe" and given "John,
    // Jr". A name without ", " is all family name, with an empty given name.
    const qsizetype comma = name.indexOf(QLatin1String(", "));
    if (comma < 0)
        return {name.trimmed(), {}};
    return {name.left(comma).trimmed(), name.mid(comma + 2).trimmed()};
}

// "Doe, John" gives "John Doe"; "Acme" stays "Acme".
QString formattedName(const QString& name) {
    const auto [family, given] = splitName(name);
    return given.isEmpty() ? family : given + u' ' + family;
}

// The raw components of a structured value, split at unescaped ";", escapes kept.
QList<QByteArray> rawComponents(const QByteArray& value) {
    QList<QByteArray> parts;
    qsizetype start = 0;
    // A backslash skips the byte after it, so an escaped ";" stays inside its component: "a\;b;c"
    // gives "a\;b" and "c". An empty value gives one empty component.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\')
            ++i;
        else if (value[i] == ';') {
            parts << value.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << value.mid(start);
    return parts;
}

void setValue(CardLine& line, const QByteArray& value) {
    // The line is rebuilt from its unfolded head, so a folded property comes back as one physical
    // line with the card's line end.
    line.raw = line.head() + ':' + value + line.lineEnd();
}

int findLine(const std::vector<CardLine>& lines, const char* name) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].name == name)
            return int(i);
    }
    return -1;
}

// A card without END:VCARD is cut off; nothing is added to it.
void insertBeforeEnd(std::vector<CardLine>& lines, const QByteArray& text) {
    // The search runs from the back, so the last END line is used. The new line takes END's line
    // end, and its name is the text before the first colon.
    for (size_t at = lines.size(); at-- > 0;) {
        if (lines[at].name == "END") {
            lines.insert(lines.begin() + qsizetype(at),
                         CardLine{text + lines[at].lineEnd(), text.left(text.indexOf(':'))});
            return;
        }
    }
}

// N keeps its other components (additional names, prefixes, suffixes); a card named only
// by FN or ORG keeps that form.
void rename(std::vector<CardLine>& lines, const QString& name) {
    const int n = findLine(lines, "N");
    const int fn = findLine(lines, "FN");
    QList<QByteArray> parts = n < 0 ? QList<QByteArray>{} : rawComponents(lines[size_t(n)].value());
    // The card counts as named by N only when the family or the given component is non-blank.
    // Otherwise N is left alone.
    const bool namedByN = parts.size() > 0 && (!parts[0].trimmed().isEmpty() ||
                                               (parts.size() > 1 && !parts[1].trimmed().isEmpty()));
    if (namedByN) {
        // N is padded to two components so the given name has a slot: "N:Doe" becomes
        // "N:Family;Given".
        while (parts.size() < 2)
            parts << QByteArray();
        const auto [family, given] = splitName(name);
        parts[0] = escaped(family).toUtf8();
        parts[1] = escaped(given).toUtf8();
        setValue(lines[size_t(n)], parts.join(';'));
    }
    // FN gets "Given Family" when N carries the name. Otherwise it gets the list name as written,
    // so "Acme, Inc" stays unsplit.
    const QByteArray formatted = escaped(namedByN ? formattedName(name) : name).toUtf8();
    if (fn >= 0)
        setValue(lines[size_t(fn)], formatted);
    else
        insertBeforeEnd(lines, "FN:" + formatted);
}

void renumber(CardLine& line, const PhoneEntry& entry) {
    QString number = CardNumberOf(entry);
    // A value written as a tel: URI stays one, with its spaces turned to hyphens: "+49 30 1234567"
    // becomes "tel:+49-30-1234567".
    if (line.value().trimmed().toLower().startsWith("tel:"))
        number = QLatin1String("tel:") + number.replace(u' ', u'-');
    setValue(line, number.toUtf8());
}

} // namespace

QString CardNumberOf(const PhoneEntry& entry) {
    // A "+" goes before the trimmed Number.
    return u'+' + entry.Number.trimmed();
}

QByteArray NewCardOf(const PhoneEntry& entry, const QString& uid) {
    const auto [family, given] = splitName(entry.Name);
    // Every line ends in CRLF. N has five components, with the last three empty.
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    card += "UID:" + escaped(uid).toUtf8() + "\r\n";
    card += "N:" + escaped(family).toUtf8() + ';' + escaped(given).toUtf8() + ";;;\r\n";
    card += "FN:" + escaped(formattedName(entry.Name)).toUtf8() + "\r\n";
    card += "TEL;TYPE=VOICE:" + CardNumberOf(entry).toUtf8() + "\r\n";
    card += "END:VCARD\r\n";
    return card;
}

std::optional<QByteArray> ChangeCard(const QByteArray& card, int tel,
                                     const std::optional<QString>& baseName,
                                     const std::optional<PhoneEntry>& number) {
    std::vector<CardLine> lines = SplitCardLines(card);
    const std::vector<int> tels = TelLineIndexes(lines);
    // An out-of-range tel returns before any line is touched.
    if (tel < 0 || size_t(tel) >= tels.size())
        return std::nullopt;
    // Renumbering runs first, while the indexes from TelLineIndexes still match `lines`, because
    // rename can insert an FN line.
    if (number)
        renumber(lines[size_t(tels[size_t(tel)])], *number);
    if (baseName)
        rename(lines, *baseName);
    return JoinCardLines(lines);
}

std::optional<QByteArray> RemoveCardNumber(const QByteArray& card, int tel) {
    std::vector<CardLine> lines = SplitCardLines(card);
    const std::vector<int> tels = TelLineIndexes(lines);
    if (tel < 0 || size_t(tel) >= tels.size() || tels.size() == 1)
        return std::nullopt;
    // Erasing the one property leaves all other lines, folded ones included, exactly as their
    // bytes stand.
    lines.erase(lines.begin() + tels[size_t(tel)]);
    return JoinCardLines(lines);
}

} // namespace tarvok
